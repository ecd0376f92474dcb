// The converter's reading of an event time, with a property: every time the
// converter accepts gives a mission file whose event the clock takes and reads
// back to the same second. The first byte picks the GMT difference; the rest
// is the time text of one event of LAUNCH.TXT. For the plain forms the second
// is also computed here on its own: an MET "+D/HH:MM:SS" lies that many seconds
// from the launch, and a date and time of the Gregorian calendar (from 15
// October 1582) is shown by the clock at the GMT difference as typed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "asan_options.h"
#include "clock/countdown.h"
#include "formats/mission_file.h"
#include "formats/time_form.h"
#include "launcher/conversion.h"
#include "launcher/launcher.h"
#include "platform/failure.h"
#include "platform/memory_files.h"
#include "platform/script_console.h"
#include "shared/day_numbers.h"

namespace {

bool AllDigits(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return !text.empty();
}

long long Number(std::string_view digits) { return std::stoll(std::string(digits)); }

// The second an MET of the plain form names, counted from `launch`; false for other forms.
bool PlainMetSecond(std::string_view text, missionclock::Seconds launch,
                    missionclock::Seconds& second) {
  const std::size_t slash = text.find('/');
  if (text.size() < 11 || slash == std::string_view::npos || slash + 9 != text.size()) {
    return false;
  }
  const std::string_view days = text.substr(1, slash - 1);
  if ((text[0] != '+' && text[0] != '-') || days.size() > 9 || !AllDigits(days) ||
      text[slash + 3] != ':' || text[slash + 6] != ':' || !AllDigits(text.substr(slash + 1, 2)) ||
      !AllDigits(text.substr(slash + 4, 2)) || !AllDigits(text.substr(slash + 7, 2))) {
    return false;
  }
  const long long span = Number(days) * 86400 + Number(text.substr(slash + 1, 2)) * 3600 +
                         Number(text.substr(slash + 4, 2)) * 60 + Number(text.substr(slash + 7, 2));
  second = text[0] == '-' ? launch - span : launch + span;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 64) return 0;
  // Whole and half hours from -12 to +14.
  const float gmt = static_cast<float>(data[0] % 53) / 2 - 12;
  std::string timeText(reinterpret_cast<const char*>(data) + 1, size - 1);
  // One item: the quote and the line ends would make other items of it.
  for (char& c : timeText) {
    if (c == '"' || c == '\r' || c == '\n') c = ' ';
  }

  platform::MemoryFiles files;
  files.files["LAUNCH.TXT"] = "\"EVENT\",\"" + timeText + "\"\r\n";
  platform::ScriptConsole console;
  launcher::Launcher launcher{console, files, {}, {}};
  launcher.settings.missionFileName() = "FLIGHT";
  launcher::ConversionState& state = launcher.conversion;
  state.gmtDifferenceHours = gmt;
  state.launchDayNumber = shared::DayNumberFromLocalDateTime("04/12/1981", "07:00:03", gmt);
  state.landingDayNumber = state.launchDayNumber + 2;
  std::string buffer;
  try {
    launcher::MissionOutput mission = launcher::StartMissionFile(launcher);
    launcher::ConvertList(launcher, "", "LAUNCH.TXT", false, mission, buffer);
    mission.Commit(false);
  } catch (const platform::Failure& failure) {
    // Refused: nothing written, and never for another reason than the value.
    if (failure.code != platform::FAIL_ILLEGAL_VALUE && failure.code != platform::FAIL_PAST_END) {
      std::abort();
    }
    if (files.Exists("FLIGHT.JDF")) std::abort();
    return 0;
  }

  formats::MissionFileReader reader(files.files["FLIGHT.JDF"], 0);
  reader.ReadHeader();
  if (!reader.HasEvent()) return 0;  // an empty time text: no entry
  const formats::MissionEventView event = reader.ReadEvent();
  const std::optional<double> dayNumber = missionclock::ParseDayNumber(event.dayNumberText);
  if (!dayNumber) std::abort();  // the clock refuses what the converter wrote
  const missionclock::Seconds second = missionclock::SecondsFromDayNumber(*dayNumber);

  const missionclock::Seconds launch = missionclock::SecondsFromDayNumber(state.launchDayNumber);
  missionclock::Seconds expected = 0;
  if (PlainMetSecond(timeText, launch, expected)) {
    if (second != expected) std::abort();
  } else if (formats::TimeFormOf(timeText) == formats::TimeForm::DateTime &&
             timeText.size() == 20 && timeText[2] == '/' && timeText[5] == '/' &&
             timeText.substr(10, 2) == "  " && timeText[14] == ':' && timeText[17] == ':' &&
             AllDigits(timeText.substr(0, 2) + timeText.substr(3, 2) + timeText.substr(6, 4) +
                       timeText.substr(12, 2) + timeText.substr(15, 2) + timeText.substr(18, 2))) {
    const int year = static_cast<int>(Number(timeText.substr(6, 4)));
    const int month = static_cast<int>(Number(timeText.substr(0, 2)));
    const int day = static_cast<int>(Number(timeText.substr(3, 2)));
    const bool gregorian =
        year > 1582 || (year == 1582 && (month > 10 || (month == 10 && day >= 15)));
    if (gregorian) {
      const platform::DateTime shown = missionclock::CivilAt(second, gmt);
      if (shown.year != year || shown.month != month || shown.day != day ||
          shown.hour != Number(timeText.substr(12, 2)) ||
          shown.minute != Number(timeText.substr(15, 2)) ||
          shown.second != Number(timeText.substr(18, 2))) {
        std::abort();
      }
    }
  }
  return 0;
}
