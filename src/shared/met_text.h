#pragma once
// Mission elapsed times: MET texts to day numbers and day numbers back to the
// three MET text forms, and the editor's normalising of a typed event time.

#include <optional>
#include <string>
#include <string_view>

#include "platform/screen.h"

namespace shared {

struct MetValue {
  char sign = '+';
  double days = 0;  // the magnitude
};

// The sign and elapsed days of an MET text; nothing for a text shorter than 10.
std::optional<MetValue> ParseMetText(std::string_view text);

// The reference minus the elapsed days for a "-" text, plus them otherwise;
// nothing for a text shorter than 10.
std::optional<double> DayNumberFromMet(double referenceDayNumber, std::string_view text);

// "+DD/HH:MM:SS" of a span (the launcher's converter). A negative span is
// shown as "-" followed by the magnitude in the same form.
std::string ElapsedMetText(double days);
// The converter's signed form, "+ 5/03:04:05".
std::string SignedMetText(double eventDayNumber, double baseDayNumber);
// The editor's form, "+05/03:04:05"; equal instants give "-".
std::string EntryMetText(double eventDayNumber, double baseDayNumber);

// What the editor's time conversions read of its session.
struct EntryTimeContext {
  bool landingList = false;  // the edited file is exactly "LANDING.TXT"
  int listKind = 0;
  double launchDayNumber = 0;
  double landingDayNumber = 0;
  float gmtDifferenceHours = 0;
  bool helpLineShown = false;
};

// The local "MM/DD/YYYY  HH:MM:SS" of an entry's MET; nothing when it has no MET value.
std::optional<std::string> EntryDateTimeText(std::string_view timeText,
                                             const EntryTimeContext& context);

// Brings a typed time text into the form of the list being edited. Returns
// false (inputError "Y") when rejected, with the message shown on the bar's
// screen row and the text left unchanged.
bool NormalizeEntryTime(std::string& timeText, const EntryTimeContext& context,
                        platform::Screen& screen, int barScreenRow);

}  // namespace shared
