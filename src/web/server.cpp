#include "web/server.h"

#include <boost/asio/ip/address.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <charconv>
#include <iterator>
#include <optional>
#include <vector>

namespace web {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;

// What the connections share with the server and may outlive it with: the
// count of open connections and the viewers (a connection destroyed after
// the server, with the io_context, touches nothing else).
struct Hub {
  std::size_t connections = 0;
  std::unordered_set<Viewer*> viewers;
};

namespace {

// The head of the event stream, the same for every viewer.
const std::string& StreamHead() {
  static const std::string head =
      "HTTP/1.1 200 OK\r\n"
      "Content-Type: text/event-stream\r\n"
      "Cache-Control: no-store\r\n"
      "X-Accel-Buffering: no\r\n"
      "Connection: keep-alive\r\n" +
      CommonHeaderLines() + "\r\nretry: 1000\n\n";
  return head;
}

constexpr std::string_view REFUSAL =
    "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nRetry-After: 5\r\n"
    "Connection: close\r\n\r\n";

// The version a viewer last had: its Last-Event-ID, or ?last=; -1 for none.
long long LastVersionOf(const Request& request) {
  std::string text(request["Last-Event-ID"]);
  if (text.empty()) text = QueryValue(request.target(), "last");
  long long version = -1;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), version);
  if (error != std::errc() || end != text.data() + text.size()) return -1;
  return version;
}

}  // namespace

// A viewer of /events: its socket and the version it was last sent. The
// messages it is written are the server's shared ones; while a write is under
// way later versions wait, and the viewer is then sent the newest one only.
class Viewer : public std::enable_shared_from_this<Viewer> {
 public:
  Viewer(Server& server, std::shared_ptr<Hub> hub, tcp::socket socket, long long lastVersion)
      : server_(server), hub_(std::move(hub)), socket_(std::move(socket)), sent_(lastVersion) {}
  ~Viewer() {
    hub_->viewers.erase(this);
    --hub_->connections;
  }

  void Start() {
    hub_->viewers.insert(this);
    error_code ignored;
    socket_.non_blocking(true, ignored);
    static const auto head = std::make_shared<const std::string>(StreamHead());
    Send(head, -1);
    WaitForClose();
  }

  // Writes the current version when this viewer has not had it yet.
  void CatchUp() {
    if (closed_ || writing_ || sent_ == server_.CurrentVersion()) return;
    Send(server_.CurrentMessage(), server_.CurrentVersion());
  }

  void Heartbeat() {
    if (!closed_ && !writing_) Send(server_.Heartbeat(), -1);
  }

  void Close() {
    if (closed_) return;
    closed_ = true;
    hub_->viewers.erase(this);
    error_code ignored;
    socket_.shutdown(tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
  }

 private:
  // `version` is the version the bytes carry, or -1 for the head and heartbeats.
  void Send(std::shared_ptr<const std::string> bytes, long long version) {
    writing_ = true;
    const std::string& text = *bytes;
    asio::async_write(socket_, asio::buffer(text),
                      [self = shared_from_this(), bytes = std::move(bytes), version](
                          const error_code& error, std::size_t) {
                        self->writing_ = false;
                        if (error) {
                          self->Close();
                          return;
                        }
                        if (version >= 0) self->sent_ = version;
                        self->CatchUp();
                      });
  }

  // A viewer sends nothing: anything it sends is read and dropped, and the
  // end of its stream closes it. No buffer is held while waiting.
  void WaitForClose() {
    socket_.async_wait(tcp::socket::wait_read,
                       [self = shared_from_this()](const error_code& error) {
                         if (error || self->closed_) {
                           self->Close();
                           return;
                         }
                         char dropped[256];
                         error_code readError;
                         std::size_t n = self->socket_.read_some(asio::buffer(dropped), readError);
                         if (readError == asio::error::would_block) {
                           self->WaitForClose();
                         } else if (readError || n == 0) {
                           self->Close();
                         } else {
                           self->WaitForClose();
                         }
                       });
  }

  Server& server_;
  std::shared_ptr<Hub> hub_;
  tcp::socket socket_;
  long long sent_;
  bool writing_ = false;
  bool closed_ = false;
};

namespace {

// A connection reading requests one at a time: the head within the size,
// field and time limits, then the body within the size limit, then the
// answer; /events hands the socket over to a viewer.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(Server& server, std::shared_ptr<Hub> hub, tcp::socket socket)
      : server_(server),
        hub_(std::move(hub)),
        stream_(std::move(socket)),
        buffer_(2 * server.limits().requestBytes) {
    ++hub_->connections;
  }
  ~Connection() {
    if (!handedOver_) --hub_->connections;
  }

  void ReadHead() {
    const ServerLimits& limits = server_.limits();
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(limits.requestBytes));
    parser_->body_limit(limits.requestBytes);
    stream_.expires_after(limits.headerTimeout);
    http::async_read_header(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](const error_code& error, std::size_t) { self->OnHead(error); });
  }

 private:
  void OnHead(const error_code& error) {
    if (error == http::error::header_limit || error == http::error::buffer_overflow) {
      Refuse(http::status::request_header_fields_too_large, "THE REQUEST'S HEAD IS TOO LARGE");
      return;
    }
    if (error == http::error::body_limit) {
      Refuse(http::status::payload_too_large, "THE REQUEST IS TOO LARGE");
      return;
    }
    if (error) {
      // A connection closed, timed out or sending no HTTP: a malformed
      // request is told so, the others are just closed.
      if (error != http::error::end_of_stream &&
          error.category() == make_error_code(http::error::bad_method).category()) {
        Refuse(http::status::bad_request, "BAD REQUEST");
      } else {
        Close();
      }
      return;
    }
    const Request& request = parser_->get();
    const auto fields = static_cast<std::size_t>(std::distance(request.begin(), request.end()));
    if (fields > server_.limits().headerFields) {
      Refuse(http::status::request_header_fields_too_large, "TOO MANY HEADER FIELDS");
      return;
    }
    if (IsEventsRequest(request)) {
      const long long last = LastVersionOf(request);
      handedOver_ = true;
      stream_.expires_never();
      server_.AddViewer(stream_.release_socket(), last);
      return;
    }
    if (parser_->is_done()) {
      Respond();
      return;
    }
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](const error_code& error, std::size_t) {
                       if (error == http::error::body_limit) {
                         self->Refuse(http::status::payload_too_large, "THE REQUEST IS TOO LARGE");
                       } else if (error) {
                         self->Close();
                       } else {
                         self->Respond();
                       }
                     });
  }

  void Respond() {
    response_ = Answer(parser_->get(), server_.site());
    parser_.reset();
    Write();
  }

  void Refuse(http::status status, std::string text) {
    response_ = PlainAnswer(status, std::move(text), 11, false);
    Write();
  }

  void Write() {
    stream_.expires_after(server_.limits().headerTimeout);
    http::async_write(stream_, response_,
                      [self = shared_from_this()](const error_code& error, std::size_t) {
                        if (error || !self->response_.keep_alive()) {
                          self->Close();
                          return;
                        }
                        self->response_ = {};
                        self->ReadHead();
                      });
  }

  void Close() {
    error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    stream_.close();
  }

  Server& server_;
  std::shared_ptr<Hub> hub_;
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  Response response_;
  bool handedOver_ = false;
};

}  // namespace

std::string EventMessage(long long version, const std::string& body) {
  // The body is one line of JSON (no line breaks are serialised).
  return "id: " + std::to_string(version) + "\nevent: state\ndata: " + body + "\n\n";
}

Server::Server(asio::io_context& io, Site& site, ServerLimits limits, std::ostream& log)
    : io_(io),
      site_(site),
      limits_(limits),
      log_(log),
      acceptor_(io),
      followTimer_(io),
      heartTimer_(io),
      acceptPause_(io),
      hub_(std::make_shared<Hub>()),
      heartbeat_(std::make_shared<const std::string>(": heartbeat\n\n")) {
  MakeMessage();
}

Server::~Server() { Stop(); }

std::string Server::Listen(const std::string& address, unsigned short port) {
  error_code error;
  const asio::ip::address ip = asio::ip::make_address(address, error);
  if (error) return "\"" + address + "\" IS NOT AN IP ADDRESS";
  const tcp::endpoint endpoint(ip, port);
  acceptor_.open(endpoint.protocol(), error);
  if (!error) acceptor_.set_option(tcp::acceptor::reuse_address(true), error);
  if (!error) acceptor_.bind(endpoint, error);
  if (!error) acceptor_.listen(asio::socket_base::max_listen_connections, error);
  if (error) {
    error_code ignored;
    acceptor_.close(ignored);
    return address + ":" + std::to_string(port) + " CANNOT BE LISTENED AT (" + error.message() +
           ")";
  }
  return "";
}

unsigned short Server::Port() const {
  error_code error;
  return acceptor_.local_endpoint(error).port();
}

bool Server::ListensEverywhere() const {
  error_code error;
  return acceptor_.local_endpoint(error).address().is_unspecified();
}

std::size_t Server::Connections() const { return hub_->connections; }
std::size_t Server::Viewers() const { return hub_->viewers.size(); }

void Server::Start() {
  Accept();
  FollowFiles();
  BeatHeart();
}

void Server::Accept() {
  acceptor_.async_accept([this](const error_code& error, tcp::socket socket) {
    if (stopped_ || error == asio::error::operation_aborted) return;
    if (error) {
      // Out of descriptors or memory: a pause lets connections close.
      log_ << "CLOCK: a connection cannot be accepted (" << error.message() << ")" << std::endl;
      acceptPause_.expires_after(std::chrono::milliseconds(100));
      acceptPause_.async_wait([this](const error_code& waited) {
        if (!waited && !stopped_) Accept();
      });
      return;
    }
    if (hub_->connections >= limits_.connections) {
      RefuseConnection(socket);
    } else {
      std::make_shared<Connection>(*this, hub_, std::move(socket))->ReadHead();
    }
    Accept();
  });
}

void Server::RefuseConnection(tcp::socket& socket) {
  error_code ignored;
  socket.non_blocking(true, ignored);
  socket.write_some(asio::buffer(REFUSAL), ignored);
  socket.close(ignored);
  ++refusedSinceLog_;
  const auto now = std::chrono::steady_clock::now();
  if (now - lastRefusalLog_ >= std::chrono::seconds(1)) {
    log_ << "CLOCK: refused " << refusedSinceLog_ << " connection"
         << (refusedSinceLog_ == 1 ? "" : "s") << ": " << hub_->connections
         << " are open, the most allowed" << std::endl;
    lastRefusalLog_ = now;
    refusedSinceLog_ = 0;
  }
}

void Server::FollowFiles() {
  followTimer_.expires_after(limits_.follow);
  followTimer_.async_wait([this](const error_code& error) {
    if (error || stopped_) return;
    if (site_.feed.Follow()) Publish();
    FollowFiles();
  });
}

void Server::BeatHeart() {
  heartTimer_.expires_after(limits_.heartbeat);
  heartTimer_.async_wait([this](const error_code& error) {
    if (error || stopped_) return;
    for (Viewer* viewer : hub_->viewers) viewer->Heartbeat();
    BeatHeart();
  });
}

void Server::MakeMessage() {
  if (messageVersion_ == site_.feed.Version() && message_) return;
  messageVersion_ = site_.feed.Version();
  message_ =
      std::make_shared<const std::string>(EventMessage(messageVersion_, site_.feed.StateBody()));
}

void Server::Publish() {
  MakeMessage();
  // No write completes inside CatchUp, so the set does not change meanwhile.
  for (Viewer* viewer : hub_->viewers) viewer->CatchUp();
}

void Server::AddViewer(tcp::socket socket, long long lastVersion) {
  MakeMessage();
  std::make_shared<Viewer>(*this, hub_, std::move(socket), lastVersion)->Start();
}

void Server::Stop() {
  if (stopped_) return;
  stopped_ = true;
  error_code ignored;
  acceptor_.close(ignored);
  followTimer_.cancel();
  heartTimer_.cancel();
  acceptPause_.cancel();
  const std::vector<Viewer*> viewers(hub_->viewers.begin(), hub_->viewers.end());
  for (Viewer* viewer : viewers) viewer->Close();
}

}  // namespace web
