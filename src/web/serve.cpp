/*
 * Starts the web server for one mission and runs it until a signal ends it. RunServe loads the
 * mission, gets its key, listens and prints the addresses; a failure in one of these first three
 * steps is logged and returns 1. All handlers then run on the calling thread inside io.run. The
 * feed, site, server and io_context are locals that refer to one another, so their order of
 * declaration is also their order of lifetime.
 */
#include "web/serve.h"

#include <sys/resource.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <chrono>
#include <csignal>

#include "clock/clock_outside.h"
#include "clock/command_line.h"
#include "formats/file_names.h"
#include "shared/safe_text.h"
#include "web/control_key.h"
#include "web/mission_feed.h"
#include "web/server.h"

namespace web {
namespace {

// Descriptors kept for the files, the listening socket and the log.
constexpr rlim_t SPARE_DESCRIPTORS = 64;

// The open-files limit raised to its hard limit, so that many viewers fit;
// the connections allowed stay below it.
std::size_t RaiseOpenFilesLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1000;
  if (limit.rlim_cur < limit.rlim_max) {
    rlimit raised = limit;
    raised.rlim_cur = limit.rlim_max;
    // The local copy changes only when the system accepted the new limit, so the result rests on
    // the limit in force.
    if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
  }
  // An unlimited value cannot be used for the sum below, so a fixed count stands in.
  if (limit.rlim_cur == RLIM_INFINITY) return 20000;
  // A limit of 1024 leaves 960 connections. For 100 the sum would leave 36, so 64 is returned;
  // below 64 the unsigned subtraction would wrap to a huge number.
  return limit.rlim_cur > 2 * SPARE_DESCRIPTORS ? limit.rlim_cur - SPARE_DESCRIPTORS
                                                : SPARE_DESCRIPTORS;
}

double UnixMilliseconds() {
  using namespace std::chrono;
  // Counting in microseconds keeps the fraction: 1234567 microseconds become 1234.567.
  return static_cast<double>(
             duration_cast<microseconds>(system_clock::now().time_since_epoch()).count()) /
         1000.0;
}

long long FirstVersion() {
  // Higher than any version of an earlier run, so that a page reconnecting
  // to a restarted server is sent the state again.
  return static_cast<long long>(UnixMilliseconds());
}

// A colon marks an IPv6 address, which needs brackets to keep its colons apart from the port's:
// "::1" becomes "[::1]".
std::string HostForUrl(const ServeOptions& options) {
  return options.address.find(':') != std::string::npos ? "[" + options.address + "]"
                                                        : options.address;
}

}  // namespace

// Splits at the last colon, so "[::1]:8470" gives "::1" and 8470. The options are written only
// after every check has passed. Whether the address is a real IP address is found out later, in
// Server::Listen.
bool ParseListenAddress(const std::string& text, ServeOptions& options) {
  std::size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return false;
  std::string address = text.substr(0, colon);
  if (address.front() == '[') {
    if (address.back() != ']') return false;
    address = address.substr(1, address.size() - 2);
  } else if (address.find(':') != std::string::npos) {
    // In "::1:8470" the last group could be address or port, so IPv6 without brackets is refused.
    return false;
  }
  const std::string portText = text.substr(colon + 1);
  // Five digits at most keep stoi from overflowing; a value such as 99999 is then caught by the
  // range check.
  if (portText.size() > 5 || portText.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  const int port = std::stoi(portText);
  // An empty address can still arise here, from "[]:80".
  if (port < 1 || port > 65535 || address.empty()) return false;
  options.address = address;
  options.port = static_cast<unsigned short>(port);
  return true;
}

int RunServe(platform::Files& files, const ServeOptions& options, std::ostream& out,
             std::ostream& log) {
  MissionFeed feed(files, options.mission, FirstVersion());
  if (!feed.Load()) {
    // The parts of the problem are joined with ": " to keep the message on one line.
    std::string line;
    for (const std::string& part : feed.Snapshot().problem)
      line += (line.empty() ? "" : ": ") + part;
    log << "CLOCK: " << shared::SafeText(line) << std::endl;
    return 1;
  }
  const missionclock::MissionData& mission = feed.Snapshot().mission;
  // The key file is named after the mission file, so the key belongs to the mission and not to the
  // server's address.
  const std::string keyName = formats::KeyFileName(mission.missionFileName);
  KeyLoad key = LoadOrCreateKey(keyName);
  if (!key.ok) {
    log << "CLOCK: " << shared::SafeText(key.problem) << std::endl;
    return 1;
  }

  boost::asio::io_context io(1);
  // The callback starts empty because it needs the server, and the server needs the site; it is
  // filled in once both exist.
  Site site{feed, key.key, [] { return missionclock::SystemNow(); },
            [] { return UnixMilliseconds(); }, nullptr};
  ServerLimits limits;
  limits.connections = std::min(limits.connections, RaiseOpenFilesLimit());
  Server server(io, site, limits, log);
  site.changed = [&server] { server.Publish(); };
  if (std::string problem = server.Listen(options.address, options.port); !problem.empty()) {
    log << "CLOCK: " << shared::SafeText(problem) << std::endl;
    return 1;
  }
  boost::asio::signal_set signals(io, SIGINT, SIGTERM);
  signals.async_wait([&](const boost::system::error_code&, int) {
    // Stop closes the listening socket and the viewers; io.stop then makes run return even if
    // other connections still have reads or writes pending.
    server.Stop();
    io.stop();
  });
  // This only queues the first accept and the timers; nothing is served until io.run.
  server.Start();

  const std::string base = "http://" + HostForUrl(options) + ":" + std::to_string(server.Port());
  // The names come from files and the command line: made safe for the terminal.
  out << "CLOCK --serve " << shared::SafeText(mission.missionFileName) << " - "
      << shared::SafeText(missionclock::Utf8FromCp437(mission.missionName)) << "\n"
      << "page      " << base << "/\n"
      << "overlay   " << base << "/overlay\n"
      << "control   " << base << "/?key=" << key.key << "\n"
      << "key       " << key.key << (key.created ? " (new, kept in " : " (kept in ")
      << shared::SafeText(keyName) << ")\n"
      << (server.ListensEverywhere() ? "listening on every address of this machine: open the "
                                       "page at one of them\n"
                                     : "")
      << "Ctrl+C stops the server." << std::endl;
  io.run();
  return 0;
}

}  // namespace web
