#pragma once
// The web server: one io_context on one thread, every connection
// asynchronous. A request connection reads one request at a time within the
// limits below and answers it from the routes; a request for /events turns
// its connection into a viewer, which keeps only its socket and the version
// it was last sent: every change is serialised once and the same bytes are
// written to every viewer.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <unordered_set>

#include "web/routes.h"

namespace web {

struct ServerLimits {
  std::size_t requestBytes = 8192;  // the head of a request, and its body
  std::size_t headerFields = 100;
  std::chrono::milliseconds headerTimeout{10000};  // a request, and an idle connection
  std::size_t connections = 20000;                 // open at once, viewers included
  std::chrono::milliseconds heartbeat{15000};
  std::chrono::milliseconds follow{250};  // how often the files are looked at
};

class Viewer;
struct Hub;

class Server {
 public:
  Server(boost::asio::io_context& io, Site& site, ServerLimits limits, std::ostream& log);
  ~Server();

  // Listens at the address; the empty string when it does, else a one-line
  // message. Port 0 takes any free port (see Port).
  std::string Listen(const std::string& address, unsigned short port);
  unsigned short Port() const;
  // Whether the address listened at is 0.0.0.0 or ::, every address of the machine.
  bool ListensEverywhere() const;
  // Starts accepting, following the files and sending heartbeats.
  void Start();
  // Sends the current version to every viewer not yet given it.
  void Publish();
  // Stops accepting and closes every connection.
  void Stop();

  std::size_t Connections() const;
  std::size_t Viewers() const;

  // For the connections: the site, the limits, the count of open ones.
  Site& site() { return site_; }
  const ServerLimits& limits() const { return limits_; }
  // A request connection becomes a viewer of the changes, sent the current
  // version unless `lastVersion` is it, then every later one.
  void AddViewer(boost::asio::ip::tcp::socket socket, long long lastVersion);
  // The message of the current version, shared by every viewer.
  std::shared_ptr<const std::string> CurrentMessage() const { return message_; }
  long long CurrentVersion() const { return messageVersion_; }
  std::shared_ptr<const std::string> Heartbeat() const { return heartbeat_; }

 private:
  void Accept();
  void RefuseConnection(boost::asio::ip::tcp::socket& socket);
  void FollowFiles();
  void BeatHeart();
  void MakeMessage();

  boost::asio::io_context& io_;
  Site& site_;
  ServerLimits limits_;
  std::ostream& log_;
  boost::asio::ip::tcp::acceptor acceptor_;
  boost::asio::steady_timer followTimer_;
  boost::asio::steady_timer heartTimer_;
  boost::asio::steady_timer acceptPause_;
  std::shared_ptr<Hub> hub_;
  std::shared_ptr<const std::string> message_;
  long long messageVersion_ = -1;
  std::shared_ptr<const std::string> heartbeat_;
  // Refusals are logged at most once a second, with how many there were.
  std::chrono::steady_clock::time_point lastRefusalLog_{};
  std::size_t refusedSinceLog_ = 0;
  bool stopped_ = false;
};

// The SSE message of a state body: "id: <version>\nevent: state\ndata: <body>\n\n".
std::string EventMessage(long long version, const std::string& body);

}  // namespace web
