#pragma once
// The editor's reading of a typed event time: into the form of the list being
// edited, and an MET entry's local date and time for the date and time view.

#include <optional>
#include <string>
#include <string_view>

#include "formats/list_kind.h"
#include "shared/time_text.h"

namespace tools {

// What the editor's time conversions read of its session.
struct EntryTimeContext {
  bool landingList = false;  // the edited file is exactly "LANDING.TXT"
  formats::ListKind listKind = formats::ListKind::Unknown;
  double launchDayNumber = 0;
  double landingDayNumber = 0;
  float gmtDifferenceHours = 0;
  bool helpLineShown = false;
};

// What the editor says when an event is given no name.
inline constexpr const char* EMPTY_EVENT_WORDS = "ENTER AN EVENT NAME";

// The local "MM/DD/YYYY  HH:MM:SS" of an entry's MET; nothing when it has no MET value.
std::optional<std::string> EntryDateTimeText(std::string_view timeText,
                                             const EntryTimeContext& context);

// A typed time text in the form of the list being edited. An MET keeps its
// digits and gets its separators ("/", ":", ":"); on a landing list an MET
// typed with "+" counts from the launch and is stored counted from the landing.
// A date and time is checked as the tools program's date and time questions
// check them, then kept as "MM/DD/YYYY  HH:MM:SS" on a date-and-time list and
// stored as the MET from the list's base on any other. On rejection the text
// is the one typed and the message says why.
shared::Validation NormalizeEntryTime(std::string_view typed, const EntryTimeContext& context);

}  // namespace tools
