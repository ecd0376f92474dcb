#pragma once
// VTXUTILS, the tools program: its state for one run, and its run from the
// tools menu.

#include <string>

#include "formats/settings_file.h"
#include "platform/console.h"
#include "platform/files.h"
#include "shared/error_report.h"
#include "shared/screen_conventions.h"
#include "tools/error_policy.h"

namespace tools {

struct Tools {
  platform::Console& console;
  platform::Files& files;
  formats::Settings settings;
  ErrorPolicy policy = ErrorPolicy::Tools;
  // The schedule breaker's buffer: the schedule is read into it and its list
  // made over it. Kept for the program's run, so that breaking again reuses
  // its memory instead of faulting in fresh pages for every schedule.
  std::string scheduleBuffer = {};
  // The answers typed in this run, by question, for Up to recall at the same
  // question, in the editor's next visit too.
  shared::Answers answers = {};

  platform::Screen& screen() { return console.screen(); }
  shared::VersionLine Version() const { return {settings.versionText(), settings.noticeYears()}; }
};

// Runs the tools program until it ends; returns the exit status.
int RunTools(platform::Console& console, platform::Files& files);

}  // namespace tools
