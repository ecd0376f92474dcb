// Runs a fixed set of user sessions through the three programs on the scripted
// platform and prints everything they showed and wrote: every screen that
// changed (text and colours) at each wait for a key, the programs started, the
// exit status and every file's bytes. Built from two versions of the code
// (scripts/compare_builds.sh), the two transcripts must be equal when a change
// was meant to move code and change no screen and no file.
//
//   screen_scenarios DATA_DIR

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "clock/clock.h"
#include "launcher/launcher.h"
#include "platform/console.h"
#include "platform/failure.h"
#include "platform/memory_files.h"
#include "platform/script_console.h"
#include "tools/tools.h"

namespace {

// The scripted console, noting the screen whenever it changed since it was
// last noted, at every wait. A clock that waits with no key left ends the run
// after a bounded number of waits instead of ticking forever.
class RecordingConsole : public platform::ScriptConsole {
 public:
  // Keeps a reference, so the transcript must outlive the console. Several consoles may write to
  // the same one in turn.
  explicit RecordingConsole(std::string& transcript) : transcript_(transcript) {}

  // The screen is noted before the base class is called, so the last one is in the transcript even
  // if that call throws because the script has run out.
  platform::Key ReadKey() override {
    Note();
    return ScriptConsole::ReadKey();
  }
  bool WaitForKey(int milliseconds) override {
    Note();
    // The order of the two conditions matters: a wait counts as idle only when no key is left. The
    // count is never set back, so the 31st such wait throws, with its screen already noted.
    if (KeysLeft() == 0 && ++idleWaits_ > MAX_IDLE_WAITS) throw platform::ScriptExhausted();
    return ScriptConsole::WaitForKey(milliseconds);
  }
  void PauseSeconds(int seconds) override {
    Note();
    ScriptConsole::PauseSeconds(seconds);
  }

 private:
  static constexpr int MAX_IDLE_WAITS = 30;

  // Builds one text from the characters and the colours and compares that, so a change of colour
  // alone also counts as a new screen.
  void Note() {
    std::string shown = ScreenText();
    for (int row = 1; row <= platform::Screen::ROWS; ++row) {
      shown += '\n';
      for (int column = 1; column <= platform::Screen::COLUMNS; ++column) {
        const platform::Cell& cell = screen().At(row, column);
        // Two letters for each cell, foreground in capitals and background in small letters:
        // colours 7 and 1 give "Hb".
        shown += static_cast<char>('A' + cell.fg);
        shown += static_cast<char>('a' + cell.bg);
      }
    }
    // Two equal screens in a row are written once. A screen that comes back after a different one
    // is written again.
    if (shown == last_) return;
    last_ = shown;
    transcript_ += "-- screen\n" + shown + "\n";
  }

  std::string& transcript_;
  // Empty until the first note, so a console's first screen is always written.
  std::string last_;
  int idleWaits_ = 0;
};

struct Scenario {
  std::string name;
  std::map<std::string, std::string> files;  // beside the shipped data
  std::vector<platform::Key> keys;
  // Left empty for the clock's scenario; RunScenario then makes the demonstration first and runs
  // Clock.
  std::function<int(platform::Console&, platform::Files&)> run;
};

// Turns each part into key presses: "-5\r" becomes three typed keys, "#73" one extended key. A "#"
// standing alone is typed as it is.
std::vector<platform::Key> Keys(std::initializer_list<std::string> parts) {
  std::vector<platform::Key> keys;
  for (const std::string& part : parts) {
    // "#73" is the extended key of scan code 73; anything else is typed.
    if (part.size() > 1 && part[0] == '#') {
      // stoi throws when no number follows the "#", so a mistyped part stops the run.
      keys.push_back(platform::ExtendedKey(static_cast<unsigned char>(std::stoi(part.substr(1)))));
      continue;
    }
    for (char c : part) keys.push_back(platform::CharKey(c));
  }
  return keys;
}

int Launcher(platform::Console& console, platform::Files& files) {
  return launcher::RunLauncher(console, files);
}
int Tools(platform::Console& console, platform::Files& files) {
  return tools::RunTools(console, files);
}
int Clock(platform::Console& console, platform::Files& files) {
  return missionclock::RunClock(console, files);
}

// The settings for the scenarios that begin in the launcher. They differ from HANDED_OVER only in
// the last field of the fourth line, N here and Y there.
const std::string SETTINGS =
    "9509,1993-1995,-5,N,DEMO\r\nY,Y,N,N,20,10\r\nN,2,1,3,N,21,3,22,3,0,6,4,1\r\n"
    "3,21,22,0,0,0,1,N\r\n,,,\r\n";
const std::string HANDED_OVER =
    "9509,1993-1995,-5,N,DEMO\r\nY,Y,N,N,20,10\r\nN,2,1,3,N,21,3,22,3,0,6,4,1\r\n"
    "3,21,22,0,0,0,1,Y\r\n,,,\r\n";

// The order here is the order in the transcript. Each scenario gets its own files and consoles, so
// none depends on what an earlier one left. Some keys are meant to be refused, such as 02/30/1990
// and 25:00:00, and the next part then answers the same question properly; a key added or dropped
// shifts every answer after it.
std::vector<Scenario> Scenarios() {
  return {
      {"first run, then the demonstration's clock",
       {{"DEMO.DOC", "the notes\r\n"}},
       Keys({" ", "2"}),
       Launcher},
      {"converter on the shipped lists",
       {{"VTXSHOW.DOC", "notes\r\n"}, {"VTXMAIN.INI", SETTINGS}},
       Keys({"1", "LAUNCH.TXT\r", "TEST FLIGHT\r", "-5\r", "04/24/1990\r", "07:33:00\r",
             "04/29/1990\r", "06:49:00\r", "TEST\r", "#73", "#81", "#72", "#80", "\x1b", "\x1b"}),
       Launcher},
      {"converter refusals and a way back",
       {{"VTXSHOW.DOC", "notes\r\n"}, {"VTXMAIN.INI", SETTINGS}},
       Keys({"1", "NONE.TXT\r", "LAUNCH.TXT\r", "M\r", "24\r", "-5\r", "02/30/1990\r",
             "04/24/1990\r", "25:00:00\r", "07:00:00\r", "\x1b", "5", "\x1b", "\x1b"}),
       Launcher},
      {"defaults editor",
       {{"VTXSHOW.DOC", "notes\r\n"}, {"VTXMAIN.INI", SETTINGS}},
       Keys({"5", "-6\r", "04/24/1990\r", "07:33:00\r", "04/29/1990\r", "06:49:00\r", "\x1b",
             "\x1b"}),
       Launcher},
      {"the editor: open, page, add, update, delete, sort, save",
       {{"VTXMAIN.INI", HANDED_OVER}},
       Keys({"1",           "LAUNCH.TXT\r",
             "\r",          "04/24/1990\r",
             "07:33:00\r",  "#80",
             "#80",         "#81",
             "#73",         "a",
             "NEW EVENT\r", "+00/01:00:00\r",
             "u",           "CHANGED\r",
             "\r",          "#80",
             "d",           "y",
             "t",           "t",
             "s",           "\r",
             "h",           " ",
             "\x1b",        "\x1b"}),
       Tools},
      {"the editor on a hold list and a new list",
       {{"VTXMAIN.INI", HANDED_OVER}},
       Keys({"1", "DEMO.BIH\r", "\x1b", "1", "NEW.TXT\r", "y", "\r", "04/24/1990\r", "07:33:00\r",
             "FIRST\r", "+00/00:00:00\r", "\x1b", "\x1b"}),
       Tools},
      {"the breaker",
       {{"VTXMAIN.INI", HANDED_OVER},
        {"SCHED.ASC",
         "NASA SELECT\r\n1  LIFTOFF  KSC  00/00:00  7:33 AM\r\n3  NEWS  JSC\r\n"
         "4  ORBIT  JSC  +O1/O2:O3:O4  11:00\r\n5  LATE  X  1/2  Y\r\n"}},
       Keys({"2", "SCHED.ASC\r", "\r", "\t", "\r", "SCHED.ASC\r", "OUT\r", "\x1b", "\x1b"}),
       Tools},
      {"the clock on the demonstration: every screen, a hold and a recycle",
       {},
       Keys({"#59", "#59", "#60", "#60", "#61",          "#61", "#62", "#62", "#63", "#64", "\r",
             "#60", "h",   "g",   "c",   "0/00:10:00\r", "g",   "x",   "y",   "b",   "\x1b"}),
       nullptr},
  };
}

// Makes bytes readable without losing a difference. "N\r\n" becomes N\x0D\n and then a real line
// break, so a comparison of transcripts still goes line by line.
std::string Printable(const std::string& bytes) {
  std::string out;
  // Taken as unsigned char so that bytes from 128 up are escaped with two digits; a negative value
  // would print more.
  for (unsigned char c : bytes) {
    if (c == '\n') {
      // The backslash itself is escaped below as \x5C, so an escape in the output cannot be
      // mistaken for text of the file.
      out += "\\n\n";
    } else if (c < 32 || c >= 127 || c == '\\') {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string ReadShipped(const std::string& path) {
  // Binary mode keeps the line ends as they are on the disk.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Adds one section to the transcript: the name, the screens as the consoles note them, the status,
// the programs started and then the files.
void RunScenario(const Scenario& scenario, const std::string& dataDir, std::string& out) {
  out += "== " + scenario.name + "\n";
  platform::MemoryFiles files;
  for (const char* name : {"LAUNCH.TXT", "ON-ORBIT.TXT", "LANDING.TXT"}) {
    files.files[name] = ReadShipped(dataDir + "/" + name);
  }
  // Comes after the shipped lists, so a scenario's file of the same name replaces the shipped one.
  for (const auto& [name, bytes] : scenario.files) files.files[name] = bytes;
  RecordingConsole console(out);
  // A fixed time and offset, so that the transcript does not depend on when or where it is made.
  console.clockTime = {1996, 6, 30, 10, 58, 30};
  console.universalOffsetMinutes = -300;
  // The clock's scenario starts from the demonstration a first run made.
  if (!scenario.run) {
    // A console of its own, so its leftover keys and started programs do not mix with the clock's.
    // The files are shared: what this run writes is what the clock then reads. Its screens go into
    // the same transcript.
    RecordingConsole setUp(out);
    setUp.clockTime = console.clockTime;
    setUp.universalOffsetMinutes = console.universalOffsetMinutes;
    files.files["DEMO.DOC"] = "the notes\r\n";
    for (platform::Key key : Keys({" ", "2"})) setUp.Press(key);
    try {
      launcher::RunLauncher(setUp, files);
    } catch (const platform::ScriptExhausted&) {
    }
    out += "-- the clock\n";
  }
  for (platform::Key key : scenario.keys) console.Press(key);
  std::string status;
  try {
    // The ways a run can end each give a different text: an exit status, "waiting" when the keys
    // ran out, a signal, or a failure with its code, step and file.
    status = std::to_string((scenario.run ? scenario.run : Clock)(console, files));
  } catch (const platform::ScriptExhausted&) {
    status = "waiting";
  } catch (const platform::EndRequested& end) {
    status = "ended by signal " + std::to_string(end.signalNumber);
  } catch (const platform::Failure& failure) {
    status = "failure " + std::to_string(failure.code) + " at " +
             std::to_string(failure.stepReference) + " " + failure.fileName;
  }
  out += "-- status " + status + "\n-- started";
  for (const std::string& name : console.startedPrograms) out += " " + name;
  out += "\n";
  // Lists what is there at the end, shipped lists included, so a list changed by mistake shows up
  // as well.
  for (const auto& [name, bytes] : files.files) {
    out += "-- file " + name + "\n" + Printable(bytes) + "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: screen_scenarios DATA_DIR\n", stderr);
    return 2;
  }
  std::string transcript;
  for (const Scenario& scenario : Scenarios()) RunScenario(scenario, argv[1], transcript);
  // Written by length, so a zero byte in a screen would not cut the output short. Nothing is
  // printed before all scenarios have run.
  std::fwrite(transcript.data(), 1, transcript.size(), stdout);
  return 0;
}
