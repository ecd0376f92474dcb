// The new mission file streamed to the disk as the events are converted,
// with its pieces built from the same events.

#include "launcher/mission_output.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/mission_file.h"
#include "formats/mission_set.h"
#include "formats/mission_zone.h"
#include "launcher/step_references.h"
#include "platform/failure.h"

namespace launcher {
namespace {

// The buffer is written out once it holds this much: large enough that a
// million events cost a few dozen writes, small beside the lists.
constexpr std::size_t BUFFER_BYTES = std::size_t{1} << 20;

// The header a reading of `head` gives, or nothing when that reading does not
// end exactly at its end: a field that holds a comma or a line end shifts
// every item after it.
std::optional<formats::MissionHeader> HeaderAsRead(std::string_view head) {
  try {
    formats::MissionFileReader reader(head, STEP_READ_SPLIT_SOURCE);
    formats::MissionHeader header = reader.ReadHeader();
    if (reader.HasEvent()) return std::nullopt;
    return header;
  } catch (const platform::Failure&) {
    return std::nullopt;
  }
}

// The earlier set's files that exist and that no file of the new set replaces.
std::vector<std::string> RetiredFiles(platform::Files& files, const std::string& missionFileName,
                                      const std::vector<std::string>& targets) {
  std::vector<std::string> retired;
  for (const std::string& name : formats::MissionSetNames(missionFileName)) {
    if (std::find(targets.begin(), targets.end(), name) == targets.end() && files.Exists(name)) {
      retired.push_back(name);
    }
  }
  return retired;
}

// Each file of a set whose renames stopped, and what it holds now.
void ShowSetStates(platform::Screen& screen, const std::vector<formats::SetFileState>& states) {
  if (screen.CursorColumn() != 1) screen.LineBreak();
  screen.Print("THE MISSION FILES ARE NOT ALL IN PLACE - THE NEXT START FINISHES THEM");
  screen.LineBreak();
  for (const formats::SetFileState& file : states) {
    screen.Print(file.name);
    screen.PrintAtColumn(30, file.state);
    screen.LineBreak();
  }
}

}  // namespace

MissionOutput::MissionOutput(platform::Files& files, platform::Screen& screen,
                             const std::string& missionFileName,
                             const formats::MissionHeader& header, const std::string& zoneText)
    : files_(files),
      screen_(screen),
      missionFileName_(missionFileName),
      zoneText_(zoneText),
      stream_(files.BeginReplace(formats::StagedName(formats::MissionFileName(missionFileName)),
                                 STEP_WRITE_MISSION, platform::NameOrigin::Picked)) {
  buffer_.reserve(BUFFER_BYTES + BUFFER_BYTES / 8);
  formats::WriteMissionHeader(buffer_, header);
  // The pieces carry the header as the clock reads it from the complete file:
  // the unquoted fields without their blanks.
  if (std::optional<formats::MissionHeader> asRead = HeaderAsRead(buffer_)) {
    pieces_ = std::make_unique<MissionPieces>(files, missionFileName, *asRead);
  }
}

void MissionOutput::AddEvent(std::string_view name, double dayNumber) {
  const std::string_view dayNumberText = formats::AppendMissionEvent(buffer_, name, dayNumber);
  // Past piece Z the pieces take nothing more; the name is not even looked at.
  if (pieces_ && !pieces_->Overflowed()) {
    pieces_->Add(formats::QuotedTextAsRead(name), dayNumberText);
  }
  if (buffer_.size() >= BUFFER_BYTES) WriteBuffer();
}

void MissionOutput::WriteBuffer() {
  stream_->Write(buffer_);
  buffer_.clear();
}

bool MissionOutput::Commit(bool withPieces) {
  WriteBuffer();
  const std::string missionFile = formats::MissionFileName(missionFileName_);
  std::vector<platform::ReplaceStream*> streams{stream_.get()};
  std::vector<std::string> targets{missionFile};
  if (withPieces && pieces_) {
    pieces_->Finish();
    for (platform::ReplaceStream* piece : pieces_->Streams()) streams.push_back(piece);
    targets.insert(targets.end(), pieces_->FileNames().begin(), pieces_->FileNames().end());
  }
  const std::string zoneFile = formats::MissionZoneFileName(missionFile);
  std::unique_ptr<platform::ReplaceStream> zone = files_.BeginReplace(
      formats::StagedName(zoneFile), STEP_WRITE_MISSION, platform::NameOrigin::Picked);
  zone->Write(formats::MissionZoneBytes(zoneText_));
  streams.push_back(zone.get());
  targets.push_back(zoneFile);
  try {
    return formats::ReplaceMissionSet(files_, streams, targets,
                                      RetiredFiles(files_, missionFileName_, targets),
                                      STEP_WRITE_MISSION);
  } catch (const formats::SetCommitFailure& failure) {
    ShowSetStates(screen_, failure.fileStates);
    throw;
  }
}

}  // namespace launcher
