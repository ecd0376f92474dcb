// The synchronize: keeps the list file as "OLD.TXT", puts the list into time
// order and writes it.

#include "tools/synchronize.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

#include "formats/file_limits.h"
#include "formats/file_names.h"
#include "formats/time_form.h"
#include "platform/failure.h"
#include "shared/screen_conventions.h"
#include "shared/time_text.h"
#include "tools/editor_session.h"
#include "tools/list_file.h"
#include "tools/list_screen.h"
#include "tools/step_references.h"

namespace tools {
namespace {

const std::string OLD_LIST = formats::OLD_LIST_FILE_NAME;

// The shortest text whose first 10 and last 8 characters do not overlap.
constexpr std::size_t MIN_DATE_TIME_LENGTH = 18;

struct SortKey {
  int group = 0;  // 1 for a time text that is neither an MET nor a date: after all others
  double number = 0;
  std::string text;
};

// Makes "OLD.TXT" a copy of the list file as it stands on disk. The copy is
// complete (the file layer replaces atomically) before the list file itself is
// replaced, so at every moment the list is on disk whole under its own name: a
// failure at any step leaves the old or the new list in place, never the list
// only as "OLD.TXT". A list never written yet has nothing to keep, and then an
// earlier "OLD.TXT" is left as it is.
void KeepOldList(Editor& editor) {
  platform::Files& files = editor.files();
  const std::string& name = editor.file.name;
  if (name == OLD_LIST || files.SameFile(name, OLD_LIST)) return;
  std::string bytes;
  const platform::ReadResult read =
      platform::ReadFile(files, name, formats::EVENT_LIST_LIMIT, bytes, STEP_READ_FOR_BACKUP);
  if (read.IsMissing()) return;
  if (!read.IsRead()) throw platform::FailureOf(read, STEP_READ_FOR_BACKUP, name);
  files.Replace(OLD_LIST, bytes, STEP_WRITE_OLD_LIST, platform::NameOrigin::Picked);
}

}  // namespace

std::string SortableDateText(std::string_view dateTimeText) {
  std::string text(shared::Characters(dateTimeText, 7, 10));
  text += '/';
  text += shared::Characters(dateTimeText, 1, 5);
  text += "  ";
  text += shared::LastCharacters(dateTimeText, 8);
  return text;
}

std::string DateTextFromSortable(std::string_view sortableText) {
  std::string text(shared::Characters(sortableText, 6, 10));
  text += '/';
  text += shared::Characters(sortableText, 1, 4);
  text += "  ";
  text += shared::LastCharacters(sortableText, 8);
  return text;
}

double MetSortKey(std::string_view metText) {
  std::string digits;
  digits.reserve(metText.size());
  for (char c : metText) {
    if (c != '/' && c != ':') digits += c;
  }
  return shared::FieldValue(digits);
}

void SortEntries(formats::EventList& list) {
  std::vector<formats::EventEntry>& entries = list.entries;
  if (list.listKind == formats::ListKind::Hold) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const formats::EventEntry& a, const formats::EventEntry& b) {
                       return a.eventText < b.eventText;
                     });
    return;
  }
  const bool byNumber =
      !entries.empty() && formats::TimeFormOf(entries.front().timeText) == formats::TimeForm::Met;
  std::vector<SortKey> keys(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::string& time = entries[i].timeText;
    const formats::TimeForm form = formats::TimeFormOf(time);
    if (form == formats::TimeForm::Met) {
      keys[i].number = MetSortKey(time);
      if (!byNumber) keys[i].text = time;
    } else if (form == formats::TimeForm::DateTime) {
      const std::string sortable = SortableDateText(time);
      if (!byNumber) keys[i].text = sortable;
      // A date comes back from its sortable form as "MM/DD/YYYY  HH:MM:SS".
      // A text too short to hold a date and a time would come back garbled:
      // it is kept as it is.
      if (time.size() >= MIN_DATE_TIME_LENGTH) time = DateTextFromSortable(sortable);
    } else {
      keys[i].group = 1;
    }
  }
  std::vector<std::size_t> order(entries.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (keys[a].group != keys[b].group) return keys[a].group < keys[b].group;
    return byNumber ? keys[a].number < keys[b].number : keys[a].text < keys[b].text;
  });
  std::vector<formats::EventEntry> sorted;
  sorted.reserve(entries.size());
  for (std::size_t i : order) sorted.push_back(std::move(entries[i]));
  entries = std::move(sorted);
}

void SynchronizeList(Editor& editor) {
  platform::Screen& screen = editor.screen();
  EditorSession& session = editor.session;
  // The key that tries a failed synchronize again, or saves and leaves.
  const char* retry = "S OR ESC TO TRY AGAIN";
  try {
    if (ConfirmOverwrite(editor) != Choice::Yes) {
      DrawListScreen(editor);
      return;
    }
  } catch (const platform::Failure& failure) {
    ShowSaveFailure(editor, failure, editor.file.name, retry);
    return;
  }
  shared::NormalColours(screen);
  screen.Clear();
  session.helpLineShown = false;
  DrawEditorTitle(editor);
  shared::NormalColours(screen);
  screen.LineBreak();
  screen.LineBreak();
  bool confirmed = true;
  try {
    KeepOldList(editor);
    screen.Locate(12, 1);
    shared::PrintCentred(
        screen, "The file your synchronizing has been renamed 'OLD.TXT' if you need to reuse it.");
    SortEntries(editor.list);
    // The sorted list is the one a rescue keeps from here on.
    editor.settled = editor.list;
    screen.LineBreak();
    screen.LineBreak();
    confirmed = WriteListFile(editor, STEP_WRITE_SORTED_LIST);
  } catch (const platform::Failure& failure) {
    // The editor stays open with the list as it stands, sorted or not.
    session.helpLineShown = true;
    DrawListScreen(editor);
    const bool backUp = failure.stepReference == STEP_WRITE_OLD_LIST;
    ShowSaveFailure(editor, failure, backUp ? OLD_LIST : editor.file.name, retry);
    return;
  }
  shared::ValueColours(screen);
  screen.LineBreak();
  screen.Locate(16, 1);
  shared::PrintCentred(screen, "SYNCHRONIZING COMPLETE..PRESS <ENTER> TO CONTINUE");
  shared::NormalColours(screen);
  WaitForKeyOf(editor, std::string(1, platform::KEY_ENTER));
  session.helpLineShown = true;
  DrawListScreen(editor);
  if (!confirmed) ShowSavedUnconfirmed(editor);
}

}  // namespace tools
