// The editor's list file on disk: finding a typed name, reading within a size
// limit, the check that no other program changed the file before it is
// replaced, the save, and the rescue file of a visit ended by a signal.

#include "tools/list_file.h"

#include <cstdio>
#include <new>
#include <utility>

#include "formats/file_names.h"
#include "shared/safe_text.h"
#include "shared/screen_conventions.h"
#include "shared/time_text.h"
#include "tools/list_screen.h"
#include "tools/step_references.h"

namespace tools {

std::string TypedFileName(platform::Files& files, std::string_view typed) {
  return formats::FindAsTypedOrUpper(files, std::string(typed))
      .value_or(shared::UppercaseText(typed));
}

platform::ReadResult ReadListWithin(platform::Files& files, const std::string& fileName,
                                    const std::string& listName, formats::EventList& list, int step,
                                    std::optional<platform::FileStamp>* stamp) {
  if (stamp) *stamp = files.StampIfPresent(fileName, step);
  return formats::ReadEventListFile(files, fileName, listName, list, step);
}

namespace {

// Removes the rescue file when it is still the one offered: a rescue file
// written since (another editor's, ended while this one ran) is left alone.
void RemoveRescueFile(Editor& editor, const RescueClaim& claim) {
  // A rescue file that cannot be removed is offered again at the next
  // opening, where declining tries again; the list itself is safe.
  try {
    if (editor.files().StampIfPresent(claim.name, STEP_REMOVE_RESCUE) != claim.stamp) return;
    platform::RemoveIfPresent(editor.files(), claim.name, STEP_REMOVE_RESCUE,
                              platform::NameOrigin::Picked);
  } catch (const platform::Failure&) {
  }
}

// The rescue file of an earlier visit, offered over the list as loaded. Y
// makes its entries the list, unsaved until the next save, which then
// removes the rescue file. N asks whether to discard it: Y removes it, N
// keeps it for a later visit. True when it was loaded.
bool OfferRescue(Editor& editor) {
  platform::Files& files = editor.files();
  const std::string rescue = formats::RescueFileName(editor.file.name);
  if (!files.Exists(rescue)) return false;
  // The rescue as offered; one whose stamp cannot be read is never removed.
  RescueClaim claim{rescue, std::nullopt};
  try {
    claim.stamp = files.StampIfPresent(rescue, STEP_READ_RESCUE);
  } catch (const platform::Failure&) {
  }
  DrawListScreen(editor);
  // Escape answers neither: the rescue file stays for a later visit.
  const Choice load = AskYesNoBackOnHintRow(
      editor, rescue + " HOLDS UNSAVED CHANGES OF THIS LIST - LOAD THEM (Y/N)",
      "<Y> LOAD    <N> DO NOT LOAD    <ESC> OFFER THEM AGAIN NEXT TIME");
  if (load != Choice::Yes) {
    if (load == Choice::No &&
        AskYesNoBackOnHintRow(editor, "DISCARD THE RESCUED CHANGES (Y/N)",
                              "<Y> DISCARD    <N> OR <ESC> KEEP THE RESCUE FILE") == Choice::Yes) {
      RemoveRescueFile(editor, claim);
    }
    DrawListScreen(editor);
    return false;
  }
  formats::EventList rescued;
  rescued.listKind = editor.list.listKind;
  std::string refusal;
  try {
    std::optional<platform::FileStamp> readStamp;
    const platform::ReadResult result = ReadListWithin(files, rescue, editor.session.editFileName,
                                                       rescued, STEP_READ_RESCUE, &readStamp);
    if (result.IsRead()) {
      editor.list = std::move(rescued);
      claim.stamp = readStamp;
      editor.rescueClaim = claim;
      DrawListScreen(editor);
      return true;
    }
    refusal = result.IsMissing() ? rescue + " NOT FOUND"
                                 : rescue + " CANNOT BE READ - " + platform::RefusalWords(result);
  } catch (const platform::Failure& failure) {
    refusal = rescue + " CANNOT BE READ - " + platform::FailureWords(failure);
  }
  // The rescue file stays for another try; the list stays as loaded.
  DrawListScreen(editor);
  ShowOnHintRow(editor, refusal);
  return false;
}

// What the editor now knows to be in its file.
void TakeAsSaved(Editor& editor, std::optional<platform::FileStamp> stamp) {
  editor.file.stamp = stamp;
  editor.file.savedEntries = editor.list.entries;
  editor.file.saved = true;
}

}  // namespace

ListOpening OpenListFile(Editor& editor, std::string_view typedName) {
  platform::Files& files = editor.files();
  ListFile& file = editor.file;
  file.name = TypedFileName(files, typedName);
  std::optional<platform::FileStamp> stamp;
  const platform::ReadResult result = ReadListWithin(files, file.name, editor.session.editFileName,
                                                     editor.list, STEP_READ_LIST, &stamp);
  if (result.IsTooLarge() || result.IsOutOfMemory()) {
    platform::Screen& screen = editor.screen();
    shared::AlarmColours(screen);
    screen.Locate(12, 1);
    shared::PrintCentred(screen,
                         file.name + " CANNOT BE EDITED - " + platform::RefusalWords(result));
    shared::ValueColours(screen);
    screen.Locate(14, 1);
    shared::PrintCentred(screen, "PRESS ANY KEY TO RETURN TO THE MENU");
    shared::NormalColours(screen);
    editor.console().ReadKey();
    return ListOpening::Refused;
  }
  if (result.IsRead()) TakeAsSaved(editor, stamp);
  if (OfferRescue(editor)) return ListOpening::Loaded;
  return result.IsRead() ? ListOpening::Loaded : ListOpening::Missing;
}

Choice ConfirmOverwrite(Editor& editor) {
  const std::optional<platform::FileStamp> now =
      editor.files().StampIfPresent(editor.file.name, STEP_CHECK_LIST);
  if (now == editor.file.stamp) return Choice::Yes;
  const char* what = now ? " WAS CHANGED BY ANOTHER PROGRAM - OVERWRITE IT (Y/N)"
                         : " WAS REMOVED BY ANOTHER PROGRAM - WRITE IT AGAIN (Y/N)";
  return AskYesNoBackOnHintRow(editor, editor.file.name + what);
}

bool WriteListFile(Editor& editor, int step) {
  const std::string bytes = formats::EventFileBytes(editor.list);
  // The stamp of the file as this save left it: a later change by another
  // program shows against it, and the user's own save never does. Should the
  // layer give none, none is kept: the file then differs from it, so the next
  // save asks.
  const platform::SaveResult saved = editor.files().Replace(editor.file.name, bytes, step);
  TakeAsSaved(editor, saved.stamp);
  // The rescued changes loaded at the opening are now in the file.
  if (editor.rescueClaim) {
    RemoveRescueFile(editor, *editor.rescueClaim);
    editor.rescueClaim.reset();
  }
  return saved.directoryFlushed;
}

void ShowSavedUnconfirmed(Editor& editor) {
  ShowOnHintRow(editor, editor.file.name + " SAVED, BUT THE DISK REPORTED AN ERROR - CHECK IT");
}

void ShowSaveFailure(Editor& editor, const platform::Failure& failure,
                     std::string_view fallbackName, std::string_view retry) {
  const std::string name = failure.fileName.empty() ? std::string(fallbackName) : failure.fileName;
  std::string message = name + " NOT SAVED - " + platform::FailureWords(failure) + " - ";
  message += retry;
  ShowOnHintRow(editor, message);
}

bool HasUnsavedChanges(const Editor& editor) {
  if (!editor.settled) return false;
  return !editor.file.saved || editor.settled->entries != editor.file.savedEntries;
}

namespace {

// Says on standard error that the rescue file was not written and why. The
// terminal is restored by then; the name is made safe to print there.
void ReportLostRescue(const std::string& rescue, const char* reason) noexcept {
  try {
    const std::string line = "VTXUTILS: UNSAVED CHANGES NOT RESCUED - " + shared::SafeText(rescue) +
                             " NOT WRITTEN - " + reason + "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
  } catch (...) {
    std::fputs("VTXUTILS: UNSAVED CHANGES NOT RESCUED\n", stderr);
  }
}

}  // namespace

void RescueUnsavedList(Editor& editor) noexcept {
  std::string rescue;
  try {
    if (!HasUnsavedChanges(editor)) return;
    rescue = formats::RescueFileName(editor.file.name);
    editor.files().Replace(rescue, formats::EventFileBytes(*editor.settled), STEP_WRITE_RESCUE,
                           platform::NameOrigin::Picked);
  } catch (const platform::Failure& failure) {
    ReportLostRescue(rescue, platform::FailureWords(failure).c_str());
  } catch (const std::bad_alloc&) {
    ReportLostRescue(rescue, platform::OUT_OF_MEMORY_WORDS);
  } catch (...) {
    ReportLostRescue(rescue, "UNEXPECTED ERROR");
  }
}

}  // namespace tools
