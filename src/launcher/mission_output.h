#pragma once
// The new mission set on its way to the disk: the mission file written as its
// events are converted, its pieces, its zone file, put in place together.

#include <memory>
#include <string>
#include <string_view>

#include "formats/mission_file.h"
#include "launcher/mission_split.h"
#include "platform/files.h"
#include "platform/screen.h"

namespace launcher {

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
  std::string buffer_;
  std::unique_ptr<MissionPieces> pieces_;
};

}  // namespace launcher
