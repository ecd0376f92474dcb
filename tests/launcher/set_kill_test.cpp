// The mission set on the real disk, with the converter's process killed before
// each change it makes to the directory in turn: after the next start the
// directory holds the whole old set or the whole new set, nothing between.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "formats/mission_set.h"
#include "formats/settings_file.h"
#include "launcher/launcher.h"
#include "platform/memory_files.h"
#include "platform/script_console.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;
using Directory = std::map<std::string, std::string>;

// The disk, with the process ended at once (as by SIGKILL: no destructor, no
// flush of its own) before its `killAt`th change to the directory: a replace,
// a rename, a removal or a commit of streams.
class KillingFiles : public platform::Files {
 public:
  KillingFiles(platform::Files& inner, int killAt) : inner_(inner), killAt_(killAt) {}
  bool Exists(const std::string& name) override { return inner_.Exists(name); }
  std::string ReadAll(const std::string& name, int step) override {
    return inner_.ReadAll(name, step);
  }
  void ReadInto(const std::string& name, std::string& buffer, int step) override {
    inner_.ReadInto(name, buffer, step);
  }
  void ReadHeadInto(const std::string& name, std::string& buffer, std::size_t maxBytes,
                    int step) override {
    inner_.ReadHeadInto(name, buffer, maxBytes, step);
  }
  std::optional<std::uint64_t> SizeIfPresent(const std::string& name, int step) override {
    return inner_.SizeIfPresent(name, step);
  }
  bool IsOwnFile(const std::string& name) override { return inner_.IsOwnFile(name); }
  platform::SaveResult Replace(const std::string& name, std::string_view bytes, int step,
                               platform::NameOrigin origin) override {
    Change();
    return inner_.Replace(name, bytes, step, origin);
  }
  void Rename(const std::string& from, const std::string& to, int step,
              platform::NameOrigin origin) override {
    Change();
    inner_.Rename(from, to, step, origin);
  }
  void Remove(const std::string& name, int step, platform::NameOrigin origin) override {
    Change();
    inner_.Remove(name, step, origin);
  }
  std::unique_ptr<platform::ReplaceStream> BeginReplace(const std::string& name, int step,
                                                        platform::NameOrigin origin) override {
    return inner_.BeginReplace(name, step, origin);
  }
  platform::SaveResult CommitAll(std::span<platform::ReplaceStream* const> streams,
                                 int step) override {
    Change();
    return inner_.CommitAll(streams, step);
  }

 private:
  void Change() {
    if (++changes_ == killAt_) _exit(9);
  }
  platform::Files& inner_;
  int killAt_;
  int changes_ = 0;
};

const char* const KEYS = "1LAUNCH.TXT\rM\r\r04/12/1981\r07:00:03\r04/14/1981\r10:20:57\rFLIGHT\r";

// The regular files of the working directory; the hidden temporary files of a
// killed write are the file layer's, removed by its next save of the file.
Directory Contents() {
  Directory contents;
  for (const auto& entry : fs::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".")) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    contents[name] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return contents;
}

void Lay(const Directory& contents) {
  for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
  for (const auto& [name, bytes] : contents) std::ofstream(name, std::ios::binary) << bytes;
}

// Runs a conversion in a child process killed before change `killAt` (0: never);
// true when the child was killed.
bool ConvertInChild(int killAt) {
  const pid_t child = fork();
  if (child == 0) {
    std::unique_ptr<platform::Files> disk = platform::MakeDiskFiles();
    KillingFiles files(*disk, killAt);
    platform::ScriptConsole console;
    console.Type(KEYS);
    try {
      RunLauncher(console, files);
    } catch (...) {
    }
    _exit(0);  // the script ends at the key wait after the summary
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 9;
}

TEST(MissionSetKill, AKillBeforeAnyChangeLeavesTheOldSetOrTheNewAfterTheNextStart) {
  const fs::path previous = fs::current_path();
  std::string pattern = (fs::temp_directory_path() / "vtx-kill-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  fs::current_path(pattern);

  std::string list;
  for (int i = 1; i <= 401; ++i) list += "\"E" + std::to_string(i) + "\",\"+0/00:00:00\"\r\n";
  Directory before{{"VTXMAIN.INI", formats::DefaultSettingsBytes()},
                   {"LAUNCH.TXT", list},
                   {"FLIGHT.GMT", "8\r\n"}};
  // An earlier mission of another launch date, with four pieces.
  std::string earlier = "\"OLD\"\r\n";
  for (int i = 0; i < 12; ++i) earlier += "\"\",\r\n";
  for (int i = 0; i < 6; ++i) earlier += "\"\",\"\",\"\",\r\n";
  earlier += "\" 1/00:00:00\",\" 0/01:00:00\",\" 0/00:10:00\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n";
  earlier += " 2440000.5 , 2440002.5 \r\n\"OLD EVENT\", 2440000.5 \r\n";
  for (const char* piece :
       {"FLIGHT.JDF", "FLIGHTA.JDF", "FLIGHTB.JDF", "FLIGHTC.JDF", "FLIGHTD.JDF"}) {
    before[piece] = earlier;
  }
  Lay(before);
  ASSERT_FALSE(ConvertInChild(0));
  const Directory after = Contents();
  ASSERT_EQ(after.count("FLIGHTD.JDF"), 0u);

  int newSets = 0;
  for (int killAt = 1;; ++killAt) {
    Lay(before);
    if (!ConvertInChild(killAt)) break;  // the conversion ended before this change
    std::unique_ptr<platform::Files> disk = platform::MakeDiskFiles();
    formats::RecoverMissionSets(*disk, 0);  // the next start of any program
    const Directory next = Contents();
    if (next != before) {
      EXPECT_EQ(next, after) << "killed before change " << killAt;
      ++newSets;
    }
    ASSERT_LT(killAt, 40);
  }
  EXPECT_GT(newSets, 3);
  fs::current_path(previous);
  fs::remove_all(pattern);
}

}  // namespace
}  // namespace launcher
