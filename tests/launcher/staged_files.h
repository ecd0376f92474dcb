#pragma once
// A file layer for tests of streamed writes: in memory, with the disk's
// staging made visible. A stream's bytes go to a temporary file beside its
// target ("~NAME.tmp") as they are written, CommitAll moves every one in
// place at once, and a stream destroyed uncommitted removes its temporary
// file. Operation number `failAt` (every one but Exists, each Write counted
// alone) throws FAIL_DISK_FULL and changes nothing. Operation number
// `killAt` instead keeps a copy of the files as they are just before it, as a
// program killed there would leave them (its temporary files included).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/memory_files.h"

namespace launcher {

class StagedFiles : public platform::Files {
 public:
  explicit StagedFiles(platform::MemoryFiles& inner, int failAt = 0, int killAt = 0)
      : inner_(inner), failAt_(failAt), killAt_(killAt) {}

  static std::string TemporaryName(const std::string& name) { return "~" + name + ".tmp"; }

  bool Exists(const std::string& name) override { return inner_.Exists(name); }
  std::string ReadAll(const std::string& name, int step) override {
    Count(step);
    return inner_.ReadAll(name, step);
  }
  void ReadInto(const std::string& name, std::string& buffer, int step) override {
    Count(step);
    buffer = inner_.ReadAll(name, step);
  }
  platform::SaveResult Replace(const std::string& name, std::string_view bytes, int step,
                               platform::NameOrigin origin = platform::NameOrigin::Typed) override {
    Count(step);
    return inner_.Replace(name, bytes, step, origin);
  }
  void Rename(const std::string& from, const std::string& to, int step,
              platform::NameOrigin origin = platform::NameOrigin::Typed) override {
    Count(step);
    inner_.Rename(from, to, step, origin);
  }
  void Remove(const std::string& name, int step,
              platform::NameOrigin origin = platform::NameOrigin::Typed) override {
    Count(step);
    inner_.Remove(name, step, origin);
  }

  std::unique_ptr<platform::ReplaceStream> BeginReplace(
      const std::string& name, int step,
      platform::NameOrigin origin = platform::NameOrigin::Typed) override {
    Count(step);
    origins[name] = origin;
    inner_.files[TemporaryName(name)].clear();
    return std::make_unique<Stream>(*this, name, step);
  }

  platform::SaveResult CommitAll(std::span<platform::ReplaceStream* const> streams,
                                 int step) override {
    Count(step);
    ++commits;
    platform::SaveResult result;
    for (platform::ReplaceStream* stream : streams) {
      auto& staged = static_cast<Stream&>(*stream);
      std::string& temporary = inner_.files[TemporaryName(staged.name)];
      inner_.files[staged.name] = std::move(temporary);
      inner_.files.erase(TemporaryName(staged.name));
      staged.committed = true;
    }
    return result;
  }

  int operations = 0;
  int commits = 0;
  // How each streamed file's name was chosen, by target name.
  std::map<std::string, platform::NameOrigin> origins;
  // The files as a kill at operation `killAt` left them; empty when it never came.
  std::map<std::string, std::string> killed;
  // The size of every Write, by target name.
  std::vector<std::pair<std::string, std::size_t>> writes;

 private:
  struct Stream : platform::ReplaceStream {
    Stream(StagedFiles& files, std::string name, int step)
        : files(files), name(std::move(name)), step(step) {}
    ~Stream() override {
      if (!committed) files.inner_.files.erase(TemporaryName(name));
    }
    void Write(std::string_view bytes) override {
      files.Count(step);
      files.writes.emplace_back(name, bytes.size());
      files.inner_.files[TemporaryName(name)].append(bytes);
    }
    StagedFiles& files;
    std::string name;
    int step;
    bool committed = false;
  };

  void Count(int step) {
    ++operations;
    if (operations == killAt_) killed = inner_.files;
    if (operations == failAt_) throw platform::Failure(platform::FAIL_DISK_FULL, step);
  }

  platform::MemoryFiles& inner_;
  int failAt_;
  int killAt_;
};

}  // namespace launcher
