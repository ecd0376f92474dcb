/*
 * Turns a mission snapshot into the JSON tree the page reads. StateJson builds the top level and
 * hands events, holds, special rows and live state to one helper each. Instants pass through
 * UnixSeconds, and mission texts and problem lines through Utf8FromCp437, since the JSON library's
 * default dump throws on invalid UTF-8. It keeps no state between calls.
 */
#include "web/state_json.h"

#include <cmath>

#include "clock/broadcast.h"
#include "clock/clock_outside.h"
#include "clock/countdown.h"

namespace web {
namespace {

using missionclock::Utf8FromCp437;
using nlohmann::json;

json EventsJson(const missionclock::MissionData& mission) {
  // Starts as an array because a default json is null: a mission without events must give [].
  json events = json::array();
  for (const missionclock::ClockEvent& event : mission.events) {
    events.push_back({{"name", Utf8FromCp437(event.name)}, {"at", UnixSeconds(event.at)}});
  }
  return events;
}

// The hold fields are spans, not instants, so they skip UnixSeconds.
json HoldsJson(const missionclock::MissionData& mission) {
  json holds = json::array();
  for (const missionclock::Hold& hold : mission.holds) {
    holds.push_back({{"countdown", hold.countdown},
                     {"duration", hold.duration},
                     {"startsAt", hold.startsAt},
                     {"endsAt", hold.endsAt}});
  }
  return holds;
}

json SpecialJson(const missionclock::MissionData& mission) {
  json rows = json::array();
  for (const missionclock::SpecialRow& row : mission.specialTable) {
    // Both arms of the conditional for "at" are wrapped in json to share one type.
    rows.push_back({{"caption", Utf8FromCp437(row.entry.caption)},
                    {"second", Utf8FromCp437(row.entry.secondText)},
                    {"third", Utf8FromCp437(row.entry.thirdText)},
                    {"dayNumberText", Utf8FromCp437(row.entry.dayNumberText)},
                    {"counted", row.counted},
                    {"at", row.counted ? json(UnixSeconds(row.at)) : json(nullptr)}});
  }
  return rows;
}

json LiveJson(const missionclock::LiveState& live) {
  return {{"inForce", live.InForce()},
          {"shift", live.shift},
          {"holding", live.holding},
          {"holdSince", live.holding ? json(UnixSeconds(live.holdSince)) : json(nullptr)}};
}

}  // namespace

long long UnixSeconds(Seconds at) { return at - missionclock::UNIX_EPOCH_AT; }

json StateJson(const MissionSnapshot& snapshot) {
  json problem = json::array();
  for (const std::string& line : snapshot.problem) problem.push_back(Utf8FromCp437(line));
  json state = {{"version", snapshot.version}, {"loaded", snapshot.loaded}, {"problem", problem}};
  // An unread mission ends here, so its default fields never reach the page.
  if (!snapshot.loaded) return state;
  const missionclock::MissionData& mission = snapshot.mission;
  // The offset is rounded to whole seconds, so fractional hours work: -5 gives -18000, 5.5 gives
  // 19800.
  state["mission"] = {
      {"name", Utf8FromCp437(mission.missionName)},
      {"file", Utf8FromCp437(mission.missionFileName)},
      {"gmtDifferenceText", Utf8FromCp437(mission.gmtDifferenceText)},
      // As the clock shifts its local times (CivilAt).
      {"gmtOffset", std::llround(static_cast<double>(mission.gmtDifferenceHours) * 3600.0)},
      {"launchAt", UnixSeconds(mission.launchAt)},
      {"landingAt", UnixSeconds(mission.landingAt)},
      {"events", EventsJson(mission)},
      {"holds", HoldsJson(mission)},
      {"special", SpecialJson(mission)}};
  state["live"] = LiveJson(snapshot.live);
  state["rules"] = {{"bannerSeconds", missionclock::BANNER_SECONDS},
                    {"alarmSeconds", missionclock::ALARM_SECONDS}};
  return state;
}

}  // namespace web
