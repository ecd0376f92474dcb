#pragma once
// The clock outside its window: the one-line status for a shell prompt or a
// terminal multiplexer, and the mission's events as an iCalendar file.

#include <string>

#include "clock/clock_state.h"
#include "clock/live_state.h"
#include "formats/file_names.h"

namespace missionclock {

// One line without a line end, computed as the count screens compute it:
//   before the launch  "DEMO T-00:04:52 HOLDING L-00:19:00 NEXT WEATHER BRIEFING 00:03:57"
//   in flight          "DEMO MET 00:01:02 LANDING 11/00:07:27 NEXT MECO 00:06:24"
//   after the landing  "DEMO LANDED 00:05:00 AGO MISSION 11/01:09:30 NEXT NONE"
// with "LIVE" before "NEXT" while a live change is in force. Spans show
// their days ("1/21:53:00") only when there are any. Texts of the files
// come out as UTF-8.
std::string StatusLine(const MissionData& mission, const LiveState& live, Seconds now);

// The file name of the calendar (formats/file_names.h).
using formats::CalendarFileName;

// An iCalendar (RFC 5545) text: one VEVENT per event at its instant (live
// changes at `now` included) in UTC, CRLF line ends, lines folded at 75
// octets, a UID that stays the same for an event from one export to the
// next (its mission, name and occurrence of that name), and `now` as
// DTSTAMP.
std::string CalendarBytes(const MissionData& mission, const LiveState& live, Seconds now);

// Cp437 bytes as UTF-8.
std::string Utf8FromCp437(std::string_view text);

}  // namespace missionclock
