/*
 * Turns a mission, its live changes and an instant given by the caller into text: one status line,
 * or a whole iCalendar. The status line takes the count from ComputeShownCount and measures the
 * next event against its missionNow, because events stay stored at their planned instants; the
 * calendar adds the shift from ShiftAt to those instants instead. Names pass through Utf8FromCp437
 * before they reach either text, and calendar lines go out through AppendLine, which folds them
 * and adds the line end.
 */
#include "clock/clock_outside.h"

#include <cstdio>
#include <map>

#include "clock/countdown.h"
#include "clock/mission_data.h"
#include "platform/cp437.h"
#include "platform/files.h"

namespace missionclock {
namespace {

// "HH:MM:SS", or "D/HH:MM:SS" when the span holds whole days.
std::string ShortSpanText(Seconds span) {
  // The sign is dropped, so a caller has to say in words which way the span runs. 93784 seconds
  // are 1 day and 7384 seconds over, so "1/02:03:04".
  Seconds magnitude = span < 0 ? -span : span;
  char text[48];
  if (magnitude >= SECONDS_PER_DAY) {
    std::snprintf(text, sizeof text, "%lld/%02lld:%02lld:%02lld", magnitude / SECONDS_PER_DAY,
                  magnitude % SECONDS_PER_DAY / 3600, magnitude % 3600 / 60, magnitude % 60);
  } else {
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", magnitude / 3600,
                  magnitude % 3600 / 60, magnitude % 60);
  }
  return text;
}

// "YYYYMMDDTHHMMSSZ" of an instant.
std::string UtcStamp(Seconds at) {
  const platform::DateTime utc = CivilAt(at, 0);
  char text[64];
  std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", utc.year, utc.month, utc.day,
                utc.hour, utc.minute, utc.second);
  return text;
}

// A TEXT value: backslash, semicolon and comma escaped (no text of the
// suite holds a line end).
std::string CalendarText(std::string_view text) {
  std::string escaped;
  // Escaping after the conversion works byte by byte, since the bytes of a multibyte UTF-8
  // character are 0x80 or above and cannot match: "A,B" becomes "A\,B".
  for (char c : Utf8FromCp437(text)) {
    if (c == '\\' || c == ';' || c == ',') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

// A content line folded after at most 75 octets, never inside a UTF-8
// character, each piece after the first starting with a blank.
void AppendLine(std::string& out, std::string_view line) {
  constexpr std::size_t LIMIT = 75;
  std::size_t room = LIMIT;
  while (line.size() > room) {
    // Steps back over UTF-8 continuation bytes (10xxxxxx): when a character's second byte is at
    // index 75, the cut moves to 74 and the character goes whole to the next piece.
    std::size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    out.append(line.substr(0, cut));
    out += "\r\n ";
    line.remove_prefix(cut);
    // The blank that opens a piece counts towards its 75 octets, so a line of 160 ASCII characters
    // goes out as 75, 74 and 11.
    room = LIMIT - 1;
  }
  out.append(line);
  out += "\r\n";
}

std::string HexText(std::uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace

std::string Utf8FromCp437(std::string_view text) {
  std::string utf8;
  utf8.reserve(text.size());
  for (char c : text) {
    auto byte = static_cast<std::uint8_t>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      utf8 += c;
    } else {
      utf8.append(platform::Cp437Glyph(byte));
    }
  }
  return utf8;
}

std::string StatusLine(const MissionData& mission, const LiveState& live, Seconds now) {
  ShownCount shown = ComputeShownCount(mission, live, now);
  const CountState& count = shown.count;
  std::string line = Utf8FromCp437(mission.missionName);
  switch (count.phase) {
    case Phase::BeforeLaunch:
      line += " T-" + ShortSpanText(count.countdown);
      if (count.holding) line += " HOLDING";
      line += " L-" + ShortSpanText(count.toLaunch);
      break;
    case Phase::InFlight:
      line += " MET " + ShortSpanText(count.met) + " LANDING " + ShortSpanText(count.toLanding);
      break;
    case Phase::Landed:
      line += " LANDED " + ShortSpanText(count.sinceLanding) + " AGO MISSION " +
              ShortSpanText(count.missionLength);
      break;
  }
  if (shown.live) line += " LIVE";
  std::size_t next = FirstComingEvent(mission.events, shown.missionNow);
  if (next < mission.events.size()) {
    const ClockEvent& event = mission.events[next];
    line += " NEXT " + Utf8FromCp437(event.name) + " " + ShortSpanText(event.at - shown.missionNow);
  } else {
    line += " NEXT NONE";
  }
  return line;
}

std::string CalendarBytes(const MissionData& mission, const LiveState& live, Seconds now) {
  const Seconds shift = ShiftAt(live, now);
  const std::string stamp = UtcStamp(now);
  std::string out;
  AppendLine(out, "BEGIN:VCALENDAR");
  AppendLine(out, "VERSION:2.0");
  AppendLine(out, "PRODID:-//Vantorix//Mission Clock//EN");
  AppendLine(out, "CALSCALE:GREGORIAN");
  AppendLine(out, "METHOD:PUBLISH");
  AppendLine(out, "X-WR-CALNAME:" + CalendarText(mission.missionName));
  // The same event name met again gets the next occurrence number, so that
  // each event keeps its UID when others are added or the launch moves.
  std::map<std::string_view, int> occurrences;
  for (const ClockEvent& event : mission.events) {
    int occurrence = ++occurrences[event.name];
    // The instant is left out, so a moved launch gives the same key; the line ends keep the parts
    // apart, so that "AB" and "C" differ from "A" and "BC".
    std::string key = mission.missionName + '\n' + event.name + '\n' + std::to_string(occurrence);
    AppendLine(out, "BEGIN:VEVENT");
    AppendLine(out, "UID:" + HexText(platform::ChecksumOf(key)) + "@clock.vantorix");
    AppendLine(out, "DTSTAMP:" + stamp);
    AppendLine(out, "DTSTART:" + UtcStamp(event.at + shift));
    AppendLine(out, "SUMMARY:" + CalendarText(event.name));
    // Event and launch move by the same shift, so the mission elapsed time comes from the two
    // planned instants.
    AppendLine(out, "DESCRIPTION:" + CalendarText(mission.missionName) + " MET " +
                        SignedCountText(event.at - mission.launchAt));
    AppendLine(out, "END:VEVENT");
  }
  AppendLine(out, "END:VCALENDAR");
  return out;
}

}  // namespace missionclock
