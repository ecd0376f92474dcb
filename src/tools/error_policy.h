#pragma once
// The tools program's error policies and the wording of their reports.

#include "shared/error_report.h"

namespace tools {

// The tools program's error policies: the wording of its unexpected-error
// report while its start-up or the event editor runs (Tools), or while the TV
// schedule breaker runs (Breaker).
enum class ErrorPolicy { Tools, Breaker };
shared::ReportWording WordingOf(ErrorPolicy policy);

}  // namespace tools
