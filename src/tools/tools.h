#pragma once
// VTXUTILS, the tools program: its state for one run and its screens.

#include <string>

#include "formats/settings_file.h"
#include "platform/console.h"
#include "platform/files.h"
#include "shared/error_report.h"
#include "shared/screen_conventions.h"

namespace tools {

// The tools program's error policies: the wording of its unexpected-error
// report while its start-up or the event editor runs (Tools), or while the TV
// schedule breaker runs (Breaker).
enum class ErrorPolicy { Tools, Breaker };
shared::ReportWording WordingOf(ErrorPolicy policy);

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

// The screens; each returns to the tools menu.
void RunEventEditor(Tools& tools);
void BreakSchedule(Tools& tools);

}  // namespace tools
