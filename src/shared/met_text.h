#pragma once
// Mission elapsed times: MET texts to day numbers and day numbers back to the
// three MET text forms.

#include <optional>
#include <string>
#include <string_view>

namespace shared {

struct MetValue {
  char sign = '+';
  double days = 0;  // the magnitude
};

// The sign and elapsed days of an MET text; nothing for a text shorter than 10.
std::optional<MetValue> ParseMetText(std::string_view text);

// The reference minus the elapsed days for a "-" text, plus them otherwise;
// nothing for a text shorter than 10. Defined here, as the converter calls it
// for every event: inlined, the answer is never stored and read back.
inline std::optional<double> DayNumberFromMet(double referenceDayNumber, std::string_view text) {
  const std::optional<MetValue> met = ParseMetText(text);
  if (!met) return std::nullopt;
  return met->sign == '-' ? referenceDayNumber - met->days : referenceDayNumber + met->days;
}

// "+DD/HH:MM:SS" of a span (the launcher's converter). A negative span is
// shown as "-" followed by the magnitude in the same form.
std::string ElapsedMetText(double days);
// The converter's signed form, "+ 5/03:04:05".
std::string SignedMetText(double eventDayNumber, double baseDayNumber);
// The editor's form, "+05/03:04:05"; equal instants give "-".
std::string EntryMetText(double eventDayNumber, double baseDayNumber);

}  // namespace shared
