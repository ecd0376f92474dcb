#pragma once
// The pieces of a long mission file: at most MAX_EVENTS_PER_FILE events each,
// lettered A to Z after the mission file's name, put in place with the
// mission set; and the split of a mission file read back from the disk.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formats/mission_file.h"
#include "launcher/launcher_state.h"
#include "platform/files.h"
#include "platform/screen.h"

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

// Copies `missionFileName`.JDF, read back whole, into pieces of at most
// MAX_EVENTS_PER_FILE events, lettered A to Z, reporting each piece on the
// screen at the cursor; the pieces are put in place together at the end.
// False when they are in place but the disk reported an error after.
bool SplitMissionFile(Launcher& launcher, const std::string& missionFileName);

}  // namespace launcher
