#pragma once
// The text forms of dates, clock times and METs, the reading of their numeric
// fields, and the validators that check and normalise what the user types.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/screen.h"

namespace shared {

// The value of a text read as a decimal number: blanks are ignored wherever
// they stand, an optional sign and digits with an optional decimal point are
// read, reading stops at the first character that cannot continue the number.
// No exponent, no hexadecimal, no "inf"; a text without digits is 0. A value
// beyond the single-precision range is held at its edge (FLT_MAX).
double FieldValue(std::string_view text);

// 0..99 as exactly two digits ("07").
std::string TwoDigitText(int value);

// Letters a-z become A-Z; every other byte is unchanged.
std::string UppercaseText(std::string_view text);
char UppercaseLetter(char c);

// The characters first..last (1-based, inclusive) of a text; what lies outside
// the text is left out, so a short text gives a short or empty field.
std::string_view Characters(std::string_view text, int first, int last);
// The first or the last `count` characters of a text (all of it when shorter).
std::string_view FirstCharacters(std::string_view text, std::size_t count);
std::string_view LastCharacters(std::string_view text, std::size_t count);

// The result of a validator: accepted or not, the normalised text on
// acceptance, and the message to show on rejection.
struct Validation {
  bool accepted = true;
  std::string text;
  std::string message;
};

// Launcher forms. A time is refused unless its hours are 0 to 23 and its
// minutes and seconds 0 to 59; a date unless it names a day of the calendar
// the day numbers count in (no 02/29 of a common year, no 04/31, no day of
// 5 to 14 October 1582), in the years 1 to 9998.
Validation ValidateTimeText(std::string_view text);
Validation ValidateDateText(std::string_view text);
Validation ValidateGmtDifference(float gmtDifferenceHours);

// What the tools program's validators read of the editor: whether entries are
// being edited (the help line is shown) and the time text of the entry under
// the edit bar.
struct EditingState {
  bool helpLineShown = false;
  std::string_view selectedTimeText;
};

// Tools forms: first the editing rule, then an empty text is accepted as it is.
Validation ValidateTimeText(std::string_view text, const EditingState& editing);
Validation ValidateDateText(std::string_view text, const EditingState& editing);
// Tools only: an MET or hold text; the normalised text has no sign.
Validation ValidateMetText(std::string_view text);

// Shows a rejection as the launcher does: blinking yellow on blue at the
// message place followed by a line break, nothing at all in demonstration mode;
// then bright white on blue.
void ShowInputError(platform::Screen& screen, const Validation& result, int messageRow,
                    int messageColumn, bool demoMode);
// Shows a rejection as the tools program does: centred on the cursor's row.
void ShowToolsInputError(platform::Screen& screen, const Validation& result);

}  // namespace shared
