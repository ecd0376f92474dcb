#pragma once
// The two forms of an entry's time text in a list file, told apart by the
// first character alone; the rest of the text is not looked at.

#include <string_view>

namespace formats {

// DateTime: "MM/DD/YYYY  HH:MM:SS", whose month begins with "0" or "1".
// Met: "+DD/HH:MM:SS" or "-DD/HH:MM:SS", beginning with its sign.
// Other: any other first character, and the empty text.
enum class TimeForm { Met, DateTime, Other };

// The form a time text claims by its first character. Readers that know only
// the two forms (the list kind rule, the converter) take every text that is
// not DateTime as an MET.
TimeForm TimeFormOf(std::string_view timeText);

}  // namespace formats
