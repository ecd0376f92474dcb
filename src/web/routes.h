#pragma once
// The answers of the web server's fixed routes, free of any connection, so
// that each route can be tested as a function of a request:
//   GET  /, /overlay, /<file of the page>   the page, served from the program
//   GET  /state.json   the mission and its live state (state_json.h)
//   GET  /time.json    the server's clock, for the page's offset
//   GET  /status.txt   the --status line;   GET /calendar.ics   the --ics file
//   POST /control/hold | go | recycle | launch | plan   with the control key
// (/events, the stream of changes, is kept open by the server itself.)

#include <boost/beast/http.hpp>
#include <functional>
#include <string>
#include <string_view>

#include "web/mission_feed.h"

namespace web {

namespace http = boost::beast::http;
using Request = http::request<http::string_body>;
using Response = http::response<http::string_body>;

// What the routes answer from: the mission, the control key and the clock.
struct Site {
  MissionFeed& feed;
  std::string key;
  // The real instant in whole seconds (the clock's Seconds) and in Unix
  // milliseconds.
  std::function<missionclock::Seconds()> now;
  std::function<double()> unixMilliseconds;
  // Called after a control request changed the state (to tell the viewers).
  std::function<void()> changed;
};

// The path of a request target, without its query.
std::string_view TargetPath(std::string_view target);
// The value of a query parameter of a target, or empty.
std::string QueryValue(std::string_view target, std::string_view name);

// Whether a request is one for the stream of changes (GET /events).
bool IsEventsRequest(const Request& request);

// The answer to any request but /events, with the headers every answer has
// (Content-Security-Policy allowing only this server, no sniffing, no
// referrer) and the request's keep-alive.
Response Answer(const Request& request, Site& site);

// An answer with only a status and a short text (errors and refusals).
Response PlainAnswer(http::status status, std::string text, unsigned version, bool keepAlive);
// The headers that every answer carries, the event stream's included.
void AddCommonHeaders(http::fields& fields);
// The same headers as lines of an HTTP head ("Name: value\r\n" each).
std::string CommonHeaderLines();

}  // namespace web
