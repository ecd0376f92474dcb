// A mission file of more than MAX_EVENTS_PER_FILE events copied into
// lettered pieces that the clock program can take one at a time. The source
// stays as it is; every piece carries the source's header, its texts as read.

#include <string>

#include "formats/item_reader.h"
#include "launcher/launcher.h"
#include "launcher/step_references.h"

namespace launcher {
namespace {

// A piece is built whole in memory and written when it is complete, so a
// failure never leaves half a piece.
struct Piece {
  std::string fileName;
  std::string bytes;
  int eventCount = 0;
};

void StartPiece(platform::Screen& screen, const std::string& baseName, char letter,
                const formats::MissionFile& header, Piece& piece) {
  piece.fileName = baseName + letter + ".JDF";
  piece.bytes.clear();
  piece.eventCount = 0;
  screen.PrintAtColumn(30, "CREATING " + piece.fileName);
  screen.LineBreak();
  formats::WriteMissionHeader(piece.bytes, header);
}

void WritePiece(platform::Files& files, const Piece& piece) {
  files.Replace(piece.fileName, piece.bytes, STEP_WRITE_PIECE);
}

}  // namespace

void SplitMissionFile(Launcher& launcher, const std::string& missionFileName) {
  platform::Screen& screen = launcher.screen();
  screen.LineBreak();
  const std::string sourceName = missionFileName + ".JDF";
  const std::string source = launcher.files.ReadAll(sourceName, STEP_READ_SPLIT_SOURCE);
  formats::ItemReader reader(source, STEP_READ_SPLIT_SOURCE);
  const formats::MissionFile header = formats::ReadMissionHeader(reader);

  char letter = 'A';
  Piece piece;
  StartPiece(screen, missionFileName, letter, header, piece);
  for (;;) {
    // A new piece is started only for an event that is waiting, so a whole
    // multiple of the limit leaves no empty last piece.
    if (!reader.HasData()) break;
    if (piece.eventCount == formats::MAX_EVENTS_PER_FILE) {
      WritePiece(launcher.files, piece);
      if (letter == 'Z') {
        // The letters end here; the complete file still holds every event.
        screen.PrintAtColumn(30, "REMAINING EVENTS ARE ONLY IN " + sourceName);
        screen.LineBreak();
        return;
      }
      StartPiece(screen, missionFileName, ++letter, header, piece);
    }
    const std::string name = reader.ReadItem();
    const std::string dayNumberText = reader.ReadItem();
    formats::AppendPieceEvent(piece.bytes, name, dayNumberText);
    ++piece.eventCount;
  }
  WritePiece(launcher.files, piece);
}

}  // namespace launcher
