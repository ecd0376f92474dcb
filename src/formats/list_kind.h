#pragma once
// What a list of entries holds, as far as the editor knows it.

#include <string_view>

namespace formats {

// Unknown: a new list before its first entry. Met: events at METs (a date and
// time may stand among them). DateTime: events at dates and times. Hold: a
// hold list (".BIH"), holds at METs with their durations.
enum class ListKind { Unknown, Met, DateTime, Hold };

// Whether a list of this name is a hold list: its name ends in ".BIH", in
// any case ("demo.bih" too).
bool IsHoldListName(std::string_view name);

// The kind's digit as the editor's update screen leaves it on the hint row
// after a refused time: 0 Unknown, 1 Met, 2 DateTime, 3 Hold.
constexpr char ListKindDigit(ListKind kind) {
  return static_cast<char>('0' + static_cast<int>(kind));
}

}  // namespace formats
