// The fixed routes as functions of a request: the key's checks, the cache
// headers, the page's files and nothing else.

#include "web/routes.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "web/assets.h"
#include "web_fixture.h"

namespace web {
namespace {

// Passes hand-built requests straight to Answer, with no socket, and checks status, headers and
// body. The site joins the fixture's feed to this key, two fixed clocks and a callback that counts
// accepted changes. An accepted control therefore shows in three places: the feed's version, the
// live file and the counter. A refused one must leave all three alone.
constexpr const char* KEY = "0123456789abcdef0123456789abcdef";

class RoutesTest : public WebFixture {
 protected:
  // Fixed at 4000 seconds before launch, so the texts expected below never depend on the real
  // time.
  missionclock::Seconds now = launch - 4000;
  int changes = 0;
  // The callbacks capture the fixture and read its members when called, so a test sees the current
  // count of changes.
  Site site{feed, KEY, [this] { return now; }, [] { return 1234.5; }, [this] { ++changes; }};

  Response Get(const std::string& target, const std::string& ifNoneMatch = "") {
    Request request{http::verb::get, target, 11};
    // An empty argument leaves the header out, so a request without a validator differs from one
    // carrying an empty value.
    if (!ifNoneMatch.empty()) request.set(http::field::if_none_match, ifNoneMatch);
    return Answer(request, site);
  }
  Response Post(const std::string& target, const std::string& authorization,
                const std::string& body = "") {
    Request request{http::verb::post, target, 11};
    if (!authorization.empty()) request.set(http::field::authorization, authorization);
    request.body() = body;
    // Sets Content-Length from the body, so it has to come after the body is assigned.
    request.prepare_payload();
    return Answer(request, site);
  }
};

TEST_F(RoutesTest, StateIsCacheableByVersion) {
  Response state = Get("/state.json");
  EXPECT_EQ(state.result(), http::status::ok);
  EXPECT_EQ(state[http::field::etag], "\"v100\"");
  EXPECT_EQ(state[http::field::cache_control], "max-age=1");
  EXPECT_EQ(state.body(), feed.StateBody());
  // The query plays no part in choosing the route. A matching tag gives 304 with no body, while
  // the outdated v99 below gets the full state again.
  Response same = Get("/state.json?x=1", "\"v100\"");
  EXPECT_EQ(same.result(), http::status::not_modified);
  EXPECT_TRUE(same.body().empty());
  EXPECT_EQ(Get("/state.json", "\"v99\"").result(), http::status::ok);
  Response time = Get("/time.json");
  // A stored answer would hand out an old time, so this one must not be kept.
  EXPECT_EQ(time[http::field::cache_control], "no-store");
  EXPECT_EQ(nlohmann::json::parse(time.body())["serverTime"], 1234.5);
}

TEST_F(RoutesTest, ControlNeedsTheKeyAndChangesNothingWithoutIt) {
  const std::string before = feed.StateBody();
  // In turn: no header, a wrong key, the right key with one character too many, the right key
  // under another scheme, and the key with no scheme. The longer key shows that a matching
  // beginning is not enough.
  for (const std::string& authorization :
       {std::string(), std::string("Bearer wrong"), std::string("Bearer ") + KEY + "0",
        std::string("Basic ") + KEY, std::string(KEY)}) {
    Response refused = Post("/control/hold", authorization);
    EXPECT_EQ(refused.result(), http::status::unauthorized) << authorization;
    EXPECT_EQ(refused[http::field::www_authenticate], "Bearer");
  }
  EXPECT_EQ(feed.StateBody(), before);
  EXPECT_EQ(files.files.count("DEMO.LIV"), 0U);
  EXPECT_EQ(changes, 0);

  // The scheme's name is matched without regard to case; the key follows it unchanged.
  Response held = Post("/control/hold", std::string("bearer ") + KEY);
  EXPECT_EQ(held.result(), http::status::ok);
  auto answer = nlohmann::json::parse(held.body());
  EXPECT_TRUE(answer["ok"]);
  EXPECT_EQ(answer["version"], 101);
  EXPECT_EQ(changes, 1);
  Response again = Post("/control/hold", std::string("Bearer ") + KEY);
  // The key was accepted but the clock's rules refuse a second hold, hence 422 and not 401, and
  // the callback is not run again.
  EXPECT_EQ(again.result(), http::status::unprocessable_entity);
  EXPECT_EQ(nlohmann::json::parse(again.body())["message"],
            "THE COUNT IS HOLDING ALREADY - G RESUMES IT");
  EXPECT_EQ(changes, 1);
}

TEST_F(RoutesTest, ControlBodiesAreChecked) {
  const std::string key = std::string("Bearer ") + KEY;
  EXPECT_EQ(Post("/control/recycle", key).result(), http::status::bad_request);
  // A body that is missing, has a number where text is due, or is cut off gives 400. One that is
  // well formed but holds no usable countdown gets as far as the feed's rules and gives 422.
  EXPECT_EQ(Post("/control/recycle", key, "{\"countdown\": 3600}").result(),
            http::status::bad_request);
  EXPECT_EQ(Post("/control/launch", key, "{\"date\": \"07/01/1996\"").result(),
            http::status::bad_request);
  EXPECT_EQ(Post("/control/recycle", key, "{\"countdown\": \"1:00:00:00\"}").result(),
            http::status::unprocessable_entity);
  // Accepted because 3600 lies further from launch than the count of 2800 shown now.
  EXPECT_EQ(Post("/control/recycle", key, "{\"countdown\": \"01:00:00\"}").result(),
            http::status::ok);
  EXPECT_EQ(Post("/control/launch", key, R"({"date": "07/01/1996", "time": "11:03:30"})").result(),
            http::status::ok);
  EXPECT_EQ(Post("/control/stop", key).result(), http::status::not_found);
  EXPECT_EQ(Get("/control/hold").result(), http::status::method_not_allowed);
}

TEST_F(RoutesTest, OnlyFixedRoutesAnswerAndEveryAnswerLimitsThePage) {
  // Names of files beside the mission, parent steps both plain and percent-encoded, a doubled
  // slash and a trailing slash all miss, since a path has to equal a known route.
  for (const char* path : {"/../DEMO.JDF", "/DEMO.JDF", "/VTXMAIN.INI", "/%2e%2e/DEMO.KEY",
                           "/DEMO.KEY", "//etc/passwd", "/web/index.html", "/index.html/"}) {
    EXPECT_EQ(Get(path).result(), http::status::not_found) << path;
  }
  Response status = Get("/status.txt");
  EXPECT_EQ(status.body(), "DEMO T-00:46:40 L-01:06:40 NEXT APU START 01:01:40\n");
  Response calendar = Get("/calendar.ics");
  EXPECT_EQ(calendar[http::field::content_type], "text/calendar; charset=utf-8");
  EXPECT_EQ(calendar.body().substr(0, 15), "BEGIN:VCALENDAR");
  Response page = Get("/");
  EXPECT_EQ(page.result(), http::status::ok);
  EXPECT_EQ(page[http::field::content_type], "text/html; charset=utf-8");
  EXPECT_EQ(page.body(), std::string(FileAtPath("/index.html")->bytes));
  EXPECT_EQ(Get("/overlay?events=1&scale=2").body(),
            std::string(FileAtPath("/overlay.html")->bytes));
  // A page, a text, a 404 and a 401: the headers must be on refusals as well as on successes.
  for (const Response& response : {page, status, Get("/nothing"), Post("/control/go", "")}) {
    const std::string policy(response["Content-Security-Policy"]);
    EXPECT_EQ(policy.substr(0, 20), "default-src 'self'; ");
    EXPECT_EQ(policy.find("unsafe"), std::string::npos);
    EXPECT_EQ(response["X-Content-Type-Options"], "nosniff");
  }
  Request put{http::verb::put, "/state.json", 11};
  EXPECT_EQ(Answer(put, site).result(), http::status::method_not_allowed);
}

TEST(QueryValueTest, FindsANamedParameter) {
  EXPECT_EQ(QueryValue("/overlay?events=1&scale=2", "scale"), "2");
  // The name has to match whole: xscale ends in scale but must not supply its value.
  EXPECT_EQ(QueryValue("/overlay?xscale=3&scale=2", "scale"), "2");
  // A parameter without a value and an absent one both give an empty string, so callers cannot
  // tell them apart.
  EXPECT_EQ(QueryValue("/overlay?scale", "scale"), "");
  EXPECT_EQ(QueryValue("/events", "last"), "");
  EXPECT_EQ(TargetPath("/state.json?x=1#y"), "/state.json");
}

}  // namespace
}  // namespace web
