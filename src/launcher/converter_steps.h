#pragma once
// The converter's steps, shared by its files: the questions, the preparation
// of the mission file, the conversion of the lists, the pieces and the
// summary.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/launcher.h"
#include "platform/file_holds.h"

namespace launcher {

// The pieces of a long mission file, built from its events as they come:
// lettered A to Z after the mission file's name, each a complete mission file
// with the same header and at most MAX_EVENTS_PER_FILE events. A piece is
// started only for an event that is waiting, so a whole multiple of the limit
// leaves no empty last piece. A piece's bytes go to its own stream, under the
// piece's staged name, when the next piece starts, or at Finish; nothing is in
// place before the set is committed, and destroying the pieces uncommitted
// leaves every file as it was.
class MissionPieces {
 public:
  MissionPieces(platform::Files& files, const std::string& missionFileName,
                const formats::MissionHeader& header);
  // One event, its texts as a reading of the mission file gives them.
  void Add(std::string_view name, std::string_view dayNumberText);
  // Sends the last piece to its stream.
  void Finish();
  // The pieces' file names so far, A first.
  const std::vector<std::string>& FileNames() const { return fileNames_; }
  // Whether events came after piece Z was full: they are only in the complete file.
  bool Overflowed() const { return overflowed_; }
  // The streams of the finished pieces, for Files::CommitAll.
  std::vector<platform::ReplaceStream*> Streams() const;

 private:
  void StartPiece();

  platform::Files& files_;
  std::string baseName_;
  formats::MissionHeader header_;
  std::vector<std::string> fileNames_;
  std::vector<std::unique_ptr<platform::ReplaceStream>> streams_;
  std::string bytes_;  // the piece being filled
  int eventCount_ = 0;
  bool overflowed_ = false;
};

// Prints the pieces' lines at the cursor: an empty line, then "CREATING "
// and each file name at column 30, and the note on events left to the
// complete file `sourceName` when there were more than 26 pieces' worth.
void ShowPieces(platform::Screen& screen, const MissionPieces& pieces,
                const std::string& sourceName);

// The new mission set on its way to the disk: the mission file, its pieces and
// its zone file. The header goes first, the event lines follow as they are
// converted, gathered in one reused buffer of about a megabyte that is written
// to the file's stream whenever it fills, so the file is never held whole in
// memory. The same events feed the pieces. Nothing is in place before Commit;
// a failure before it (or destroying the output uncommitted) leaves the
// earlier set whole.
class MissionOutput {
 public:
  // `zoneText` is the GMT difference the times were converted with, as the
  // settings hold it; failures of the set's renames are told on `screen`.
  MissionOutput(platform::Files& files, platform::Screen& screen,
                const std::string& missionFileName, const formats::MissionHeader& header,
                const std::string& zoneText);
  // Appends one event line, and the event to the pieces.
  void AddEvent(std::string_view name, double dayNumber);
  // Puts the mission set in place, with the pieces when `withPieces`, as one
  // set (formats/mission_set.h): an earlier set's files that the new one has
  // no place for go with it. When the renames fail after the journal was
  // written, every file's state is printed on the screen before the failure
  // is thrown on; the next start finishes the set.
  // False when the set is in place but the disk reported an error after.
  bool Commit(bool withPieces);
  // The pieces, or nothing when the header as written does not read back as
  // its own items (a tracking value holding a comma or a line end): then only
  // a reading of the whole file gives the pieces its reader sees.
  const MissionPieces* Pieces() const { return pieces_.get(); }

 private:
  void WriteBuffer();

  platform::Files& files_;
  platform::Screen& screen_;
  std::string missionFileName_;
  std::string zoneText_;
  std::unique_ptr<platform::ReplaceStream> stream_;
  // The earlier set's files, removed at the commit and closed with the output,
  // after the summary: freeing a large file's blocks waits until then.
  platform::FileHolds earlierFiles_;
  std::string buffer_;
  std::unique_ptr<MissionPieces> pieces_;
};

// Resets the event count and takes the tracking table from "TRACKING.TXT"
// and the name and tables from an earlier mission file of the same name,
// when those files exist. The table and the earlier file's head are read into `readBuffer`,
// reused.
void PrepareConversion(Launcher& launcher, std::string& readBuffer);

// Starts the new mission file with lines 1 to 24. In demonstration mode the
// first special row becomes the "Launch Window Closes" row first.
MissionOutput StartMissionFile(Launcher& launcher);

// Converts one list into event lines of `mission`, drawing the time table
// unless in demonstration mode. The list is looked for by `typedName` (as
// the user typed it; skipped when empty) and then by `listName`; a list
// found by neither gets the missing-list report with `listName`. It is read
// into `listBytes`, reused from list to list; its entries are read and their
// instants worked out on a second thread while this one writes the event
// lines and draws the table, and that thread has ended when this returns or
// throws. A landing list's METs count from the landing. A date and time that
// do not exist, or an event outside shared::SHOWN_DAY_NUMBERS (an MET of no
// number included), end the conversion with FAIL_ILLEGAL_VALUE after a line
// that names the list, the line and the text; nothing is in place then.
void ConvertList(Launcher& launcher, const std::string& typedName, const std::string& listName,
                 bool landingList, MissionOutput& mission, std::string& listBytes);

// The mission file's name on disk.
std::string MissionFileNameOnDisk(Launcher& launcher);

}  // namespace launcher
