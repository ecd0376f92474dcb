#pragma once
// The mission and its live count as the web page receives them: the body of
// /state.json and of each /events message. The page computes every shown
// value from these numbers with the clock's own rules (below), so it needs no
// parsing of the suite's texts and keeps counting when the connection drops.
//
// THE CONTRACT
//
// Every instant is a whole number of seconds since 1 January 1970 00:00:00
// GMT (Unix seconds; negative before 1970); every span is whole seconds.
// Texts read from the files are UTF-8 (the files' Cp437 converted) and must
// be shown as text (textContent), never as HTML.
//
// GET /state.json  (ETag "\"v<version>\"", Cache-Control: max-age=1)
// {
//   "version": 1767400000123,   // an integer that changes with every change of
//                               // anything below (higher each time, also across
//                               // restarts of the server); compare for equality
//   "loaded": true,             // false: the mission cannot be read; then only
//                               // "version", "loaded" and "problem" are present
//   "problem": [],              // lines saying what is wrong: the mission's
//                               // reading when not loaded; else the live-state
//                               // file's one line when it is damaged or made for
//                               // another planned launch (the planned count is
//                               // then shown, as the terminal clock does)
//   "mission": {
//     "name": "DEMO MISSION",
//     "file": "DEMO.JDF",
//     "gmtDifferenceText": "-5",   // as the settings hold it, for display
//     "gmtOffset": -18000,         // seconds added to GMT for the local time
//     "launchAt": 1767400800,      // the planned launch (T-0)
//     "landingAt": 1768351200,     // the planned landing
//     "events": [                  // in time order (equal instants keep the
//       {"name": "WEATHER BRIEFING", "at": 1767400500}   // file's order), as planned
//     ],
//     "holds": [                   // built-in holds in the order the count meets
//       {"countdown": 600,         // them (largest T- first): the count stands at
//        "duration": 300,          // T- countdown for duration seconds, from
//        "startsAt": 1200,         // L- startsAt to L- endsAt (real time to
//        "endsAt": 900}            // launch, the holds nearer the launch included)
//     ],
//     "special": [                 // the six rows of the special table, in order
//       {"caption": "LAUNCH WINDOW OPENS", "second": "...", "third": "...",
//        "dayNumberText": "2461409.2", "counted": true, "at": 1767405600}
//     ]                            // "at" is null when not counted
//   },
//   "live": {
//     "inForce": false,            // a live change is in force (shows LIVE)
//     "shift": 0,                  // the mission stands this much later than
//                                  // planned (holds ended, recycles, new launch)
//     "holding": false,            // an unplanned hold (H, or a recycle) runs
//     "holdSince": null            // the instant it began, when holding
//   },
//   "rules": {"bannerSeconds": 10, "alarmSeconds": 600}
// }
//
// GET /time.json  (Cache-Control: no-store)  {"serverTime": 1767400000123.5}
//   the server's clock in Unix milliseconds when the answer was made. The page
//   measures its offset from it as NTP does: t0 before the request, t1 after
//   the answer, offset = serverTime - (t0 + t1) / 2, keeping the sample with the
//   shortest round trip. (/state.json is cached for a second by any cache in
//   front, so it carries no clock.)
//
// GET /events  (text/event-stream; a reconnection sends Last-Event-ID, or the
//   page may ask /events?last=<version>)
//   retry: 1000                          first, once
//   id: <version>                        a message for the state at connection
//   event: state                         (unless the version given is the
//   data: <the /state.json body>         current one) and at every change,
//                                        within a second of it
//   : heartbeat                          every 15 seconds
//
// POST /control/hold | /go | /recycle | /launch | /plan
//   Authorization: Bearer <the key of <NAME>.KEY>; Content-Type application/json
//   bodies:  hold, go, plan: none (or {});
//            recycle: {"countdown": "D/HH:MM:SS"} (or "HH:MM:SS"), as typed at C;
//            launch:  {"date": "MM/DD/YYYY", "time": "HH:MM:SS"}, local at the
//                     mission's GMT difference, as typed at N;
//            plan: back to the planned count (X then Y).
//   answers: 200 {"ok": true,  "message": "HOLD - THE COUNT STANDS AT ...", "version": n}
//            422 {"ok": false, "message": "THE COUNT IS HOLDING ALREADY - G RESUMES IT"}
//                (the clock's own checks and key-line messages; nothing changes)
//            400 body not JSON or a field missing; 401 no key or another key
//            (WWW-Authenticate: Bearer); 503 the mission cannot be read.
//
// THE RULES (those of clock/countdown.h and clock/live_state.h), with
// now = floor((Date.now() + offset) / 1000):
//   shift(now)  = live.shift + (live.holding ? now - live.holdSince : 0)
//   missionNow  = (live.holding ? live.holdSince : now) - live.shift
//   Count at missionNow m (ComputeCount):
//     m >= landingAt: landed, MET m - launchAt, since landing m - landingAt
//     m >= launchAt:  in flight, MET m - launchAt, to landing landingAt - m
//     else L- = launchAt - m; walk the holds from the last (nearest the launch)
//       to the first: stop when L- <= endsAt; when L- <= startsAt the count is
//       in that hold (T- = its countdown, left in hold = L- - endsAt); else add
//       its duration to `held`. Not in a hold: T- = L- - held.
//   An unplanned hold (live.holding, before launch): HOLDING, held so far
//   now - holdSince (shown in place of the time left in a built-in hold).
//   Launch shown = launchAt + shift(now); planned beside it when inForce.
//   Next event: the first with at >= missionNow, in at - missionNow; the
//   events table starts there, its MET column at - launchAt (signed), its
//   local time at + shift(now) + gmtOffset.
//   Special row: the counted row with the smallest at >= now (REAL now: a
//   launch window does not move), in at - now.
//   Banner: LIFTOFF while 0 <= missionNow - launchAt < bannerSeconds; else
//   "NOW  <name>" of the latest event with at <= missionNow, while
//   missionNow - at < bannerSeconds.
//   Alarm (blinks): 0 <= to go < alarmSeconds.
//   Texts: a span "DD/HH:MM:SS" of its magnitude (days two digits or more);
//   the MET column "+" for zero and later, "-" before; dates "MM/DD/YYYY  HH:MM:SS"
//   (two blanks, year four digits), GMT day "DDD/HH:MM:SS" (001 = 1 January);
//   calendar proleptic Gregorian (JavaScript's Date in UTC gives it).

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "clock/clock_state.h"
#include "clock/live_state.h"

namespace web {

using missionclock::Seconds;

// What the server shows at one version: the mission as last read (when it
// could be), its live state and what is wrong with the files.
struct MissionSnapshot {
  bool loaded = false;
  missionclock::MissionData mission;
  missionclock::LiveState live;
  std::vector<std::string> problem;
  long long version = 0;
};

// An instant of the clock (seconds since Julian Date 0) in Unix seconds.
long long UnixSeconds(Seconds at);

// The /state.json object of a snapshot, in the shape above.
nlohmann::json StateJson(const MissionSnapshot& snapshot);

}  // namespace web
