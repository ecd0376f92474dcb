// The wordings of the launcher's unexpected-error reports.

#include "launcher/error_policy.h"

#include <string>

namespace launcher {
namespace {

std::string StartUpWording(const std::string& code, const std::string& step) {
  return "PROGRAM VTXMAIN AS AN UNEXPECTED ERROR " + code + " IN LINE " + step;
}

std::string ConversionWording(const std::string& code, const std::string& step) {
  return "AN UNEXPECTED ERROR " + code + " IN LINE " + step + " IN PROGRAM VTXMAIN";
}

// The two numbers alone, in print zones of 14 columns.
std::string DemoResetWording(const std::string& code, const std::string& step) {
  std::string text = code;
  text.resize((text.size() / 14 + 1) * 14, ' ');
  return text + step;
}

}  // namespace

shared::ReportWording WordingOf(ErrorPolicy policy) {
  switch (policy) {
    case ErrorPolicy::StartUp:
      return StartUpWording;
    case ErrorPolicy::Conversion:
      return ConversionWording;
    case ErrorPolicy::DemoReset:
      return DemoResetWording;
  }
  return StartUpWording;
}

}  // namespace launcher
