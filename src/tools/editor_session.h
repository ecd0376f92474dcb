#pragma once
// The event editor's state: the list it edits, its session record, its file
// and its changes, and the places on the list screen that its files share.
// One Editor lives for one visit to the editor.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formats/event_list_file.h"
#include "formats/list_kind.h"
#include "platform/files.h"
#include "shared/line_edit.h"
#include "tools/entry_time.h"
#include "tools/tools.h"

namespace tools {

inline constexpr int PAGE_ROWS = 15;
// Screen row of page row 0: the heading row. Page row r is screen row 7 + r.
inline constexpr int HEADING_ROW = 7;
inline constexpr int HINT_ROW = 23;
// Where the time text starts on an entry row, in the normal view and in the
// date and time view of an MET list.
inline constexpr int TIME_COLUMN = 60;
inline constexpr int DATE_TIME_COLUMN = 56;
inline constexpr int EVENT_COLUMN = 5;

struct EditorSession {
  std::string editFileName;
  float gmtDifferenceHours = 0;
  std::string launchDate, launchTime;
  double launchDayNumber = 0;
  std::string landingDate, landingTime;
  double landingDayNumber = 0;
  int firstRow = 1;       // entry shown on page row 1
  int rowsShown = 0;      // entry rows drawn by the last list drawing
  int lastShown = 0;      // last entry drawn by the last list drawing
  int selectedIndex = 0;  // entry under the edit bar; 0 none
  int barRow = 0;         // page row of the bar; 0 no bar since the last page change
  bool dateTimeView = false;
  bool helpLineShown = false;
};

// The editor's list file on disk, as the editor last read or wrote it.
struct ListFile {
  // The file read and written: the name as typed when a file of that name
  // exists, else the upper-cased editFileName.
  std::string name;
  // The file's stamp when it was last read or written; nothing when it did not exist.
  std::optional<platform::FileStamp> stamp;
  // The entries the file holds, when it holds the list (`saved`).
  std::vector<formats::EventEntry> savedEntries;
  bool saved = false;
};

// A rescue file this visit offered, with its stamp as offered (or as read,
// once loaded). It is removed only while it still has that stamp: at once when
// the user discards it, or by the first save after loading it. Any other
// rescue file (another editor's, or one kept by not discarding it) is never
// removed.
struct RescueClaim {
  std::string name;
  std::optional<platform::FileStamp> stamp;
};

// A change to the list that Z can undo: the list before it, and its name.
struct ListChange {
  formats::EventList before;
  std::string command;
};

struct Editor {
  explicit Editor(Tools& owner, formats::EventList startList = {}, EditorSession startSession = {})
      : tools(owner),
        list(std::move(startList)),
        session(std::move(startSession)),
        answers(owner.answers) {}

  Tools& tools;
  formats::EventList list;
  EditorSession session;
  ListFile file;
  // The list as it stood when the list screen last waited for a key: what a
  // rescue writes, so that a command cut off half-way leaves no half-typed
  // entry in it. Nothing before the list screen first runs.
  std::optional<formats::EventList> settled;
  // The answers given so far in this run of the program, for Up to recall.
  shared::Answers& answers;
  // The changes since the list was opened, the latest last.
  std::vector<ListChange> changes;
  std::optional<RescueClaim> rescueClaim;

  platform::Screen& screen() { return tools.screen(); }
  platform::Console& console() { return tools.console; }
  platform::Files& files() { return tools.files; }
  int entryCount() const { return list.entryCount(); }
  // Entry i, numbered from 1.
  formats::EventEntry& Entry(int i) { return list.entries[static_cast<std::size_t>(i - 1)]; }
  bool IsEntry(int i) const { return i >= 1 && i <= entryCount(); }
  // The list's kind; the list format stores it as a number (see list_kind.h).
  formats::ListKind Kind() const { return list.listKind; }
  void SetKind(formats::ListKind kind) { list.listKind = kind; }
  bool IsHoldList() const { return Kind() == formats::ListKind::Hold; }
  bool IsLandingList() const { return session.editFileName == "LANDING.TXT"; }
  // Whether an entry position stands under the edit bar: the bar has been
  // moved since the last page change and stands on the page shown (a drawing
  // that moved the page back leaves it off the page).
  bool BarOnPage() const {
    return session.barRow >= 1 && session.selectedIndex == session.firstRow + session.barRow - 1;
  }
  // The screen row that the commands type on: 7 + barRow, row 7 while no bar is shown.
  int BarScreenRow() const { return HEADING_ROW + session.barRow; }
  // What the time conversions read of the session.
  EntryTimeContext TimeContext() const;
};

}  // namespace tools
