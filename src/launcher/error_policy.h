#pragma once
// The launcher's error policies and the wording of their reports.

#include "shared/error_report.h"

namespace launcher {

// The launcher's error policies: the wording of its unexpected-error report
// while the start-up, a conversion or a demonstration reset runs.
enum class ErrorPolicy { StartUp, Conversion, DemoReset };
shared::ReportWording WordingOf(ErrorPolicy policy);

}  // namespace launcher
