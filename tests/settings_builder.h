#pragma once
// Settings files for the tests: the bytes of VTXMAIN.INI built from the fields
// a test cares about, every other field as in the factory file. Fields are
// written as given, blanks included, so a test can give " -3 " too.

#include <string>

namespace vtx_testing {

struct SettingsFields {
  std::string versionText = "9509";
  std::string noticeYears = "1993-1995";
  std::string gmtDifference = "-5";
  std::string missionFileName = "DEMO";
  std::string launchPermit = "N";
  std::string defaultLaunchDate = "";
  std::string defaultLaunchTime = "";
  std::string defaultLandingDate = "";
  std::string defaultLandingTime = "";
  // The three numbers of lines 2 and 4 in their numeric print form (" 20 "),
  // as the tools program writes them, instead of as the launcher does ("20").
  bool toolsNumbers = false;
};

// The five CRLF lines of the settings file holding the fields.
inline std::string SettingsBytes(const SettingsFields& f) {
  const auto number = [&](const char* digits) {
    return f.toolsNumbers ? " " + std::string(digits) + " " : std::string(digits);
  };
  return f.versionText + "," + f.noticeYears + "," + f.gmtDifference + ",N," + f.missionFileName +
         "\r\n" + "Y,Y,N,N," + number("20") + "," + number("10") + "\r\n" +
         "N,2,1,3,N,21,3,22,3,0,6,4,1\r\n" + "3,21,22,0,0," + number("0") + ",1," + f.launchPermit +
         "\r\n" + f.defaultLaunchDate + "," + f.defaultLaunchTime + "," + f.defaultLandingDate +
         "," + f.defaultLandingTime + "\r\n";
}

}  // namespace vtx_testing
