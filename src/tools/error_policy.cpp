// The wordings of the tools program's unexpected-error reports.

#include "tools/error_policy.h"

#include <string>

#include "tools/tools.h"

namespace tools {
namespace {

std::string ToolsWording(const std::string& code, const std::string& step) {
  return "UNEXPECTED ERROR CODE " + code + " IN LINE " + step;
}

std::string BreakerWording(const std::string& code, const std::string& step) {
  return "AN UNEXPECTED ERROR CODE " + code + " IN LINE " + step;
}

}  // namespace

// Returns the function itself, not a finished text, so both wordings must keep matching
// signatures; any policy other than Breaker falls to ToolsWording.
shared::ReportWording WordingOf(ErrorPolicy policy) {
  return policy == ErrorPolicy::Breaker ? BreakerWording : ToolsWording;
}

}  // namespace tools
