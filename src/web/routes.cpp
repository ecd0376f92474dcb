/*
 * Turns one parsed HTTP request into one complete response, without touching a socket. Answer cuts
 * the query off the target, hands paths under the control prefix to ControlAnswer whatever their
 * method, and lets other paths through for GET and HEAD only. Read routes draw on the feed's
 * snapshot, the embedded files or the clock functions in Site. A control request must pass the
 * checks of name, method, key, loaded mission and body, in that order, before it reaches the feed.
 * Make and PlainAnswer lay down the common headers and the payload length, and the routes add
 * their own headers afterwards.
 */
#include "web/routes.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "clock/clock_outside.h"
#include "web/assets.h"
#include "web/control_key.h"

namespace web {
namespace {

using nlohmann::json;

// Inline scripts and styles are blocked too, since 'unsafe-inline' is not given. The space that
// ends each piece keeps the directives apart once the literals are joined.
constexpr std::string_view SECURITY_POLICY =
    "default-src 'self'; script-src 'self'; style-src 'self'; img-src 'self'; "
    "connect-src 'self'; font-src 'self'; object-src 'none'; base-uri 'none'; "
    "form-action 'self'; frame-ancestors 'self'";

// The closing slash matters: a bare "/control" is not a control path and falls through to the GET
// routes.
constexpr std::string_view CONTROL_PREFIX = "/control/";

Response Make(http::status status, std::string_view contentType, std::string body,
              const Request& request) {
  Response response{status, request.version()};
  AddCommonHeaders(response.base());
  response.set(http::field::content_type, contentType);
  response.body() = std::move(body);
  response.keep_alive(request.keep_alive());
  response.prepare_payload();
  return response;
}

// Clock readings and control results are stale once sent, so no cache may keep them.
Response JsonAnswer(http::status status, const json& body, const Request& request) {
  Response response = Make(status, "application/json", body.dump(), request);
  response.set(http::field::cache_control, "no-store");
  return response;
}

Response Refusal(http::status status, const std::string& message, const Request& request) {
  return JsonAnswer(status, {{"ok", false}, {"message", message}}, request);
}

Response FileAnswer(const EmbeddedFile& file, const Request& request) {
  Response response =
      Make(http::status::ok, ContentTypeOf(file.name), std::string(file.bytes), request);
  // A browser may keep its copy but must ask again before using it, so a page from an earlier
  // build is not shown unasked.
  response.set(http::field::cache_control, "no-cache");
  return response;
}

// The feed's version serves as the ETag: version 12 is sent as "v12" with its quotes. A client
// that returns exactly that text in If-None-Match gets a 304 and the state is not copied; a list
// of tags or a W/ prefix does not match and gets the full state.
Response StateAnswer(Site& site, const Request& request) {
  const std::string etag = "\"v" + std::to_string(site.feed.Version()) + "\"";
  const bool same = request[http::field::if_none_match] == etag;
  Response response = Make(same ? http::status::not_modified : http::status::ok, "application/json",
                           same ? "" : site.feed.StateBody(), request);
  response.set(http::field::etag, etag);
  response.set(http::field::cache_control, "max-age=1");
  // Make wrote a length of 0 for the empty body. In a 304 that field would describe the state a
  // 200 would carry, so it is taken off.
  if (same) response.content_length(boost::none);
  return response;
}

Response NotLoaded(Site& site, const Request& request) {
  std::string text;
  for (const std::string& line : site.feed.Snapshot().problem) text += line + "\n";
  // The problem lines are in code page 437 while the content type promises UTF-8, hence the
  // conversion.
  return Make(http::status::service_unavailable, "text/plain; charset=utf-8",
              missionclock::Utf8FromCp437(text), request);
}

Response StatusAnswer(Site& site, const Request& request) {
  const MissionSnapshot& snapshot = site.feed.Snapshot();
  // The loaded flag is tested before mission and live are read; they are used only for a loaded
  // mission.
  if (!snapshot.loaded) return NotLoaded(site, request);
  Response response =
      Make(http::status::ok, "text/plain; charset=utf-8",
           missionclock::StatusLine(snapshot.mission, snapshot.live, site.now()) + "\n", request);
  response.set(http::field::cache_control, "max-age=1");
  return response;
}

Response CalendarAnswer(Site& site, const Request& request) {
  const MissionSnapshot& snapshot = site.feed.Snapshot();
  if (!snapshot.loaded) return NotLoaded(site, request);
  Response response =
      Make(http::status::ok, "text/calendar; charset=utf-8",
           missionclock::CalendarBytes(snapshot.mission, snapshot.live, site.now()), request);
  // A cached calendar may trail a change of the launch by up to a minute.
  response.set(http::field::cache_control, "max-age=60");
  response.set(http::field::content_disposition,
               "inline; filename=\"" +
                   missionclock::CalendarFileName(snapshot.mission.missionFileName) + "\"");
  return response;
}

// The text of a field of a JSON body, or nothing when it is absent or not text.
std::optional<std::string> TextField(const json& body, const char* name) {
  auto field = body.find(name);
  // A value of another type counts as missing: {"countdown": 10} yields nothing, while
  // {"countdown": ""} yields an empty text.
  if (field == body.end() || !field->is_string()) return std::nullopt;
  return field->get<std::string>();
}

// The fields a control action needs from the request's body; nothing when the
// body is not a JSON object (an empty body counts as {}) or lacks one.
std::optional<ControlInput> ControlInputOf(ControlAction action, const std::string& bodyText) {
  // With exceptions turned off, broken JSON such as "{" comes back as a discarded value instead of
  // throwing. "[1]" parses but is refused as no object.
  json body = bodyText.empty() ? json::object() : json::parse(bodyText, nullptr, false);
  if (body.is_discarded() || !body.is_object()) return std::nullopt;
  // Only the fields the action needs are copied, so a date sent with Recycle is ignored. What the
  // texts mean is not judged here; the feed can still turn them down.
  ControlInput input;
  if (action == ControlAction::Recycle) {
    auto countdown = TextField(body, "countdown");
    if (!countdown) return std::nullopt;
    input.countdown = *countdown;
  }
  if (action == ControlAction::Launch) {
    auto date = TextField(body, "date");
    auto time = TextField(body, "time");
    if (!date || !time) return std::nullopt;
    input.date = *date;
    input.time = *time;
  }
  return input;
}

// The path must already begin with the control prefix and have no query, as Answer ensures; substr
// would throw on a path shorter than the prefix.
Response ControlAnswer(std::string_view path, Site& site, const Request& request) {
  std::optional<ControlAction> action = ControlActionNamed(path.substr(CONTROL_PREFIX.size()));
  if (!action) return Refusal(http::status::not_found, "NO SUCH CONTROL", request);
  if (request.method() != http::verb::post) {
    Response response =
        Refusal(http::status::method_not_allowed, "A CONTROL IS SENT WITH POST", request);
    response.set(http::field::allow, "POST");
    return response;
  }
  // The key before anything else: without it nothing about the mission is told.
  if (!AuthorizationMatches(request[http::field::authorization], site.key)) {
    Response response = Refusal(http::status::unauthorized, "THE CONTROL KEY IS NEEDED", request);
    response.set(http::field::www_authenticate, "Bearer");
    return response;
  }
  if (!site.feed.Snapshot().loaded) {
    return Refusal(http::status::service_unavailable, "THE MISSION CANNOT BE READ", request);
  }
  std::optional<ControlInput> input = ControlInputOf(*action, request.body());
  if (!input)
    return Refusal(http::status::bad_request, "THE REQUEST'S BODY IS NOT AS ASKED", request);
  ControlOutcome outcome = site.feed.Control(*action, *input, site.now());
  // The feed turned the action down: its own message goes back with a 422 and the viewers are not
  // called.
  if (!outcome.changed) {
    return Refusal(http::status::unprocessable_entity, outcome.message, request);
  }
  // The callback may be empty, and calling an empty std::function throws. It runs after the feed
  // has changed, so the viewers are sent the new state.
  if (site.changed) site.changed();
  return JsonAnswer(http::status::ok,
                    {{"ok", true}, {"message", outcome.message}, {"version", site.feed.Version()}},
                    request);
}

}  // namespace

// The result is a view into the target, so it must not outlive the request. "/state.json?x=1"
// gives "/state.json"; with no mark found, the whole target is returned.
std::string_view TargetPath(std::string_view target) {
  return target.substr(0, target.find_first_of("?#"));
}

// The first match wins and no percent-decoding is done: "/events?last=12&last=13" gives "12" for
// "last". An absent parameter and an empty one look the same to the caller.
std::string QueryValue(std::string_view target, std::string_view name) {
  std::size_t start = target.find('?');
  if (start == std::string_view::npos) return "";
  std::string_view query = target.substr(start + 1);
  while (!query.empty()) {
    std::size_t end = query.find('&');
    std::string_view pair = query.substr(0, end);
    // The size is tested before the '=' is looked up, which keeps the index in range. Requiring
    // '=' right after the name stops "last" from matching "lastly=3".
    if (pair.substr(0, name.size()) == name && pair.size() > name.size() &&
        pair[name.size()] == '=') {
      return std::string(pair.substr(name.size() + 1));
    }
    // Without this exit, npos + 1 would wrap to 0, nothing would be removed and the loop would
    // never end.
    if (end == std::string_view::npos) break;
    query.remove_prefix(end + 1);
  }
  return "";
}

bool IsEventsRequest(const Request& request) {
  return request.method() == http::verb::get && TargetPath(request.target()) == "/events";
}

// Takes bare fields, not a response, so that CommonHeaderLines can use it as well. set replaces an
// earlier value, so a second call adds no duplicates.
void AddCommonHeaders(http::fields& fields) {
  fields.set(http::field::server, "CLOCK");
  fields.set("Content-Security-Policy", SECURITY_POLICY);
  fields.set("X-Content-Type-Options", "nosniff");
  fields.set("Referrer-Policy", "no-referrer");
}

// Built from AddCommonHeaders so that the hand-written head of the event stream cannot drift from
// the other answers. The blank line that ends a head is left to the caller.
std::string CommonHeaderLines() {
  http::fields fields;
  AddCommonHeaders(fields);
  std::string lines;
  for (const auto& field : fields) {
    lines += std::string(field.name_string()) + ": " + std::string(field.value()) + "\r\n";
  }
  return lines;
}

// Takes version and keep-alive by value because a connection also refuses requests whose head
// could not be read, where no usable Request exists.
Response PlainAnswer(http::status status, std::string text, unsigned version, bool keepAlive) {
  Response response{status, version};
  AddCommonHeaders(response.base());
  response.set(http::field::content_type, "text/plain; charset=utf-8");
  response.set(http::field::cache_control, "no-store");
  response.body() = std::move(text) + "\n";
  response.keep_alive(keepAlive);
  response.prepare_payload();
  return response;
}

Response Answer(const Request& request, Site& site) {
  const std::string_view path = TargetPath(request.target());
  // Control paths come first because the method check below would refuse their POST. substr clamps
  // its count, so a shorter path simply compares unequal.
  if (path.substr(0, CONTROL_PREFIX.size()) == CONTROL_PREFIX) {
    return ControlAnswer(path, site, request);
  }
  const bool head = request.method() == http::verb::head;
  if (request.method() != http::verb::get && !head) {
    Response response = PlainAnswer(http::status::method_not_allowed, "GET ONLY HERE",
                                    request.version(), request.keep_alive());
    response.set(http::field::allow, "GET, HEAD");
    return response;
  }
  Response response;
  if (path == "/state.json") {
    response = StateAnswer(site, request);
  } else if (path == "/time.json") {
    response = JsonAnswer(http::status::ok, {{"serverTime", site.unixMilliseconds()}}, request);
  } else if (path == "/status.txt") {
    response = StatusAnswer(site, request);
  } else if (path == "/calendar.ics") {
    // Embedded files are looked up last, so a named route wins over a file with the same path.
    response = CalendarAnswer(site, request);
  } else if (const EmbeddedFile* file = FileAtPath(path)) {
    response = FileAnswer(*file, request);
  } else {
    response =
        PlainAnswer(http::status::not_found, "NOT FOUND", request.version(), request.keep_alive());
  }
  if (head) {
    // The length of the body a GET would have, without the body.
    const std::size_t length = response.body().size();
    response.body().clear();
    response.content_length(length);
  }
  return response;
}

}  // namespace web
