// The server over real sockets: the request limits, the bound on
// connections, and the event stream's versions.

#include "web/server.h"

#include <gtest/gtest.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <sstream>
#include <thread>

#include "web_fixture.h"

namespace web {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// Runs the server on a thread of its own and talks to it through blocking client sockets,
// comparing the raw bytes that come back. A test picks its limits, calls Start once, then connects
// to the port the system chose. TearDown stops the server on its own thread and joins it before
// destroying it. A control request reaches the feed through the site, whose callback publishes the
// new version to open event streams.
constexpr const char* KEY = "0123456789abcdef0123456789abcdef";

class ServerTest : public WebFixture {
 protected:
  // The callback stays empty until Start, because the server it publishes through does not exist
  // yet.
  Site site{feed, KEY, [this] { return launch - 4000; }, [] { return 0.0; }, nullptr};
  asio::io_context io;
  std::ostringstream log;
  std::unique_ptr<Server> server;
  std::thread thread;
  unsigned short port = 0;

  void Start(ServerLimits limits) {
    server = std::make_unique<Server>(io, site, limits, log);
    site.changed = [this] { server->Publish(); };
    // Port 0 lets the system pick a free one, so runs side by side do not collide; the real number
    // is then read back from the server.
    ASSERT_EQ(server->Listen("127.0.0.1", 0), "");
    port = server->Port();
    server->Start();
    thread = std::thread([this] { io.run(); });
  }
  void TearDown() override {
    if (thread.joinable()) {
      // Stop is posted so that it runs on the thread that serves the connections, not beside it.
      // The join has to precede the reset, or that thread could still be using the server.
      asio::post(io, [this] {
        server->Stop();
        io.stop();
      });
      thread.join();
    }
    server.reset();
  }

  tcp::socket Connect() {
    tcp::socket socket(client);
    socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
    return socket;
  }
  // Sends the bytes, then reads until the server closes or `until` is read.
  std::string Exchange(tcp::socket& socket, const std::string& bytes,
                       const std::string& until = "") {
    if (!bytes.empty()) asio::write(socket, asio::buffer(bytes));
    std::string got;
    char buffer[4096];
    boost::system::error_code error;
    // With no `until`, only an error or the server's close ends the loop, so the connection must
    // be one the server will close. Bytes that arrive behind `until` are returned as well and are
    // not there for the next call.
    while (until.empty() || got.find(until) == std::string::npos) {
      std::size_t n = socket.read_some(asio::buffer(buffer), error);
      if (error) break;
      got.append(buffer, n);
    }
    return got;
  }
  std::string Request(const std::string& bytes) {
    tcp::socket socket = Connect();
    return Exchange(socket, bytes);
  }
  static std::string StatusLineOf(const std::string& answer) {
    return answer.substr(0, answer.find("\r\n"));
  }

  // Never run: the client's calls are synchronous and need the context only to create their
  // sockets.
  asio::io_context client;
};

TEST_F(ServerTest, RequestsBeyondTheLimitsAreRefused) {
  Start(ServerLimits{});
  auto get = [](const std::string& headers) {
    return "GET /state.json HTTP/1.1\r\nHost: x\r\n" + headers + "Connection: close\r\n\r\n";
  };
  EXPECT_EQ(StatusLineOf(Request(get(""))), "HTTP/1.1 200 OK");
  std::string hundred, hundredAndOne;
  // 98 fields, with the Host and Connection that the helper adds, make exactly 100, which still
  // passes; X-last makes 101.
  for (int i = 0; i < 98; ++i) hundred += "X-" + std::to_string(i) + ": 1\r\n";
  hundredAndOne = hundred + "X-last: 1\r\n";
  EXPECT_EQ(StatusLineOf(Request(get(hundred))), "HTTP/1.1 200 OK");  // with Host and Connection
  EXPECT_EQ(StatusLineOf(Request(get(hundredAndOne))),
            "HTTP/1.1 431 Request Header Fields Too Large");
  EXPECT_EQ(StatusLineOf(Request(get("X-big: " + std::string(8200, 'a') + "\r\n"))),
            "HTTP/1.1 431 Request Header Fields Too Large");
  const std::string body(9000, ' ');
  EXPECT_EQ(
      StatusLineOf(Request("POST /control/hold HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " +
                           std::string(KEY) + "\r\nContent-Length: " + std::to_string(body.size()) +
                           "\r\n\r\n" + body)),
      "HTTP/1.1 413 Payload Too Large");
  // The oversized request carried the right key, so this shows that it was refused before the hold
  // could take effect.
  EXPECT_FALSE(feed.Snapshot().live.InForce());
  EXPECT_EQ(StatusLineOf(Request("NONSENSE\r\n\r\n")), "HTTP/1.1 400 Bad Request");
}

TEST_F(ServerTest, AHeadNotCompleteInTimeIsClosed) {
  ServerLimits limits;
  limits.headerTimeout = std::chrono::milliseconds(300);
  Start(limits);
  tcp::socket socket = Connect();
  const auto started = std::chrono::steady_clock::now();
  // A head sent a byte at a time, never ended, is closed at the limit all the same.
  asio::write(socket, asio::buffer(std::string("GET /state.json HTTP/1.1\r\n")));
  EXPECT_EQ(Exchange(socket, ""), "");
  const auto waited = std::chrono::steady_clock::now() - started;
  // The server's timer may start a little before `started` is taken, so the lower bound sits below
  // the limit of 300. The wide upper bound leaves room for a slow machine.
  EXPECT_GE(waited, std::chrono::milliseconds(250));
  EXPECT_LT(waited, std::chrono::seconds(3));
}

TEST_F(ServerTest, ConnectionsBeyondTheBoundAreRefusedAndLogged) {
  ServerLimits limits;
  limits.connections = 3;
  Start(limits);
  std::vector<tcp::socket> open;
  // A connect can succeed in the system's queue before the server accepts it, so connecting alone
  // does not prove that three places are taken.
  for (int i = 0; i < 3; ++i) open.push_back(Connect());
  // The third is surely accepted once it answers.
  EXPECT_EQ(StatusLineOf(Exchange(open[2], "GET /time.json HTTP/1.1\r\nHost: x\r\n\r\n", "}")),
            "HTTP/1.1 200 OK");
  // There is no Connection: close here, yet the read runs to the end, so the server also has to
  // close after its 503.
  EXPECT_EQ(StatusLineOf(Request("GET /time.json HTTP/1.1\r\nHost: x\r\n\r\n")),
            "HTTP/1.1 503 Service Unavailable");
  open.clear();
  // Closed ones make room again.
  std::string answer;
  // The server learns of the closed sockets only in its own time, so the request is repeated, with
  // pauses of up to a second in all.
  for (int tries = 0; tries < 50; ++tries) {
    answer = Request("GET /time.json HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    if (StatusLineOf(answer) == "HTTP/1.1 200 OK") break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(StatusLineOf(answer), "HTTP/1.1 200 OK");
  // Called early so that the server's thread has ended before the log is read here. The
  // framework's own call later finds no thread to join and nothing to destroy.
  TearDown();
  EXPECT_NE(log.str().find("CLOCK: refused 1 connection: 3 are open, the most allowed"),
            std::string::npos)
      << log.str();
}

TEST_F(ServerTest, ViewersAreSentEachNewVersionOnce) {
  ServerLimits limits;
  limits.heartbeat = std::chrono::milliseconds(200);
  Start(limits);
  tcp::socket viewer = Connect();
  // The state is one line of JSON ending in a brace, and a blank line ends an event, so these
  // three characters mark a complete one.
  std::string first = Exchange(viewer, "GET /events HTTP/1.1\r\nHost: x\r\n\r\n", "}\n\n");
  EXPECT_EQ(StatusLineOf(first), "HTTP/1.1 200 OK");
  EXPECT_NE(first.find("Content-Type: text/event-stream\r\n"), std::string::npos);
  EXPECT_NE(first.find("retry: 1000\n\nid: 100\nevent: state\ndata: {"), std::string::npos);

  // One that had the current version is sent nothing but heartbeats.
  tcp::socket current = Connect();
  // Waiting for a heartbeat proves the silence without a fixed sleep: had the state been sent on
  // connecting, its id would stand before it.
  std::string quiet = Exchange(
      current, "GET /events HTTP/1.1\r\nHost: x\r\nLast-Event-ID: 100\r\n\r\n", ": heartbeat\n\n");
  EXPECT_EQ(quiet.find("id: "), std::string::npos);

  EXPECT_EQ(StatusLineOf(
                Request("POST /control/hold HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " +
                        std::string(KEY) + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")),
            "HTTP/1.1 200 OK");
  // Sends nothing and reads on in the open stream. Heartbeats that arrived meanwhile hold no
  // closing brace, so they are passed over until the new event is complete.
  std::string next = Exchange(viewer, "", "}\n\n");
  EXPECT_NE(next.find("id: 101\nevent: state\ndata: {"), std::string::npos) << next;
  EXPECT_NE(next.find("\"holding\":true"), std::string::npos);
  std::string also = Exchange(current, "", "}\n\n");
  EXPECT_NE(also.find("id: 101\n"), std::string::npos);
}

}  // namespace
}  // namespace web
