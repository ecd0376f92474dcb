// The new mission file streamed to the disk as the events are converted,
// with its pieces built from the same events.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/mission_file.h"
#include "launcher/converter_steps.h"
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

}  // namespace

MissionOutput::MissionOutput(platform::Files& files, const std::string& missionFileName,
                             const formats::MissionHeader& header)
    : files_(files),
      stream_(files.BeginReplace(formats::MissionFileName(missionFileName), STEP_WRITE_MISSION)) {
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
  std::vector<platform::ReplaceStream*> streams{stream_.get()};
  if (withPieces && pieces_) {
    pieces_->Finish();
    for (platform::ReplaceStream* piece : pieces_->Streams()) streams.push_back(piece);
  }
  return files_.CommitAll(streams, STEP_WRITE_MISSION).directoryFlushed;
}

}  // namespace launcher
