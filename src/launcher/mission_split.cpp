// A mission file of more than MAX_EVENTS_PER_FILE events in lettered pieces
// that the clock program can take one at a time. The converter feeds the
// pieces with its events as it converts them; SplitMissionFile feeds them
// from a mission file read back. Either way every piece carries the header
// and the events as a reading of the complete file gives them, and the
// complete file stays as it is.

#include "launcher/mission_split.h"

#include <algorithm>
#include <string>
#include <vector>

#include "formats/mission_file.h"
#include "formats/mission_set.h"
#include "launcher/step_references.h"

namespace launcher {
namespace {

constexpr int CREATING_COLUMN = 30;

void PrintCreating(platform::Screen& screen, const std::string& fileName) {
  screen.PrintAtColumn(CREATING_COLUMN, "CREATING " + fileName);
  screen.LineBreak();
}

void PrintRemaining(platform::Screen& screen, const std::string& sourceName) {
  screen.PrintAtColumn(CREATING_COLUMN, "REMAINING EVENTS ARE ONLY IN " + sourceName);
  screen.LineBreak();
}

// Puts the pieces in place as a set of their own: the earlier pieces past the
// last new one go with them.
bool CommitPieces(platform::Files& files, const MissionPieces& pieces,
                  const std::string& missionFileName) {
  const std::vector<std::string>& targets = pieces.FileNames();
  std::vector<std::string> retired;
  for (const std::string& name : formats::MissionSetNames(missionFileName)) {
    if (!name.ends_with(".JDF") || name == formats::MissionFileName(missionFileName)) continue;
    if (std::find(targets.begin(), targets.end(), name) == targets.end() && files.Exists(name)) {
      retired.push_back(name);
    }
  }
  return formats::ReplaceMissionSet(files, pieces.Streams(), targets, retired, STEP_WRITE_PIECE);
}

}  // namespace

MissionPieces::MissionPieces(platform::Files& files, const std::string& missionFileName,
                             const formats::MissionHeader& header)
    : files_(files), baseName_(missionFileName), header_(header) {
  StartPiece();
}

void MissionPieces::StartPiece() {
  fileNames_.push_back(formats::PieceFileName(baseName_, static_cast<int>(fileNames_.size())));
  bytes_.clear();
  eventCount_ = 0;
  formats::WriteMissionHeader(bytes_, header_);
}

void MissionPieces::Add(std::string_view name, std::string_view dayNumberText) {
  if (overflowed_) return;
  if (eventCount_ == formats::MAX_EVENTS_PER_FILE) {
    // The letters end at Z; the complete file still holds every event.
    if (fileNames_.size() == formats::MAX_PIECES) {
      overflowed_ = true;
      return;
    }
    Finish();
    StartPiece();
  }
  formats::AppendPieceEvent(bytes_, name, dayNumberText);
  ++eventCount_;
}

void MissionPieces::Finish() {
  if (streams_.size() == fileNames_.size()) return;
  streams_.push_back(files_.BeginReplace(formats::StagedName(fileNames_.back()), STEP_WRITE_PIECE,
                                         platform::NameOrigin::Picked));
  streams_.back()->Write(bytes_);
  std::string().swap(bytes_);
}

std::vector<platform::ReplaceStream*> MissionPieces::Streams() const {
  std::vector<platform::ReplaceStream*> streams;
  for (const auto& stream : streams_) streams.push_back(stream.get());
  return streams;
}

void ShowPieces(platform::Screen& screen, const MissionPieces& pieces,
                const std::string& sourceName) {
  screen.LineBreak();
  for (const std::string& fileName : pieces.FileNames()) PrintCreating(screen, fileName);
  if (pieces.Overflowed()) PrintRemaining(screen, sourceName);
}

bool SplitMissionFile(Launcher& launcher, const std::string& missionFileName) {
  platform::Screen& screen = launcher.screen();
  screen.LineBreak();
  const std::string sourceName = formats::MissionFileName(missionFileName);
  const std::string source = launcher.files.ReadAll(sourceName, STEP_READ_SPLIT_SOURCE);
  formats::MissionFileReader reader(source, STEP_READ_SPLIT_SOURCE);
  MissionPieces pieces(launcher.files, missionFileName, reader.ReadHeader());
  // Each piece is told on the screen as it is started.
  std::size_t shown = 0;
  auto showStarted = [&] {
    while (shown < pieces.FileNames().size()) PrintCreating(screen, pieces.FileNames()[shown++]);
  };
  showStarted();
  while (reader.HasEvent()) {
    const formats::MissionEventView event = reader.ReadEvent();
    pieces.Add(event.name, event.dayNumberText);
    if (pieces.Overflowed()) {
      PrintRemaining(screen, sourceName);
      break;
    }
    showStarted();
  }
  pieces.Finish();
  return CommitPieces(launcher.files, pieces, missionFileName);
}

}  // namespace launcher
