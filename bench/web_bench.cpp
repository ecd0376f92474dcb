// The web server under a crowd, each figure printed beside its goal:
//   - viewers connected to /events at once, the server on one core;
//   - the time from a control change until every viewer has the new version
//     (p99 and the slowest, over several changes);
//   - the server's memory per connected viewer (its resident size before and
//     after the viewers connect, over their number);
//   - /state.json requests answered a second, the viewers still connected.
// The server runs in a child process pinned to one processor, as `CLOCK
// --serve` runs it (one io_context on one thread); the clients run in this
// process on the other processors. Everything goes through 127.0.0.1.
//
// Usage: web_bench [VIEWERS]   (10000 by default)

#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "clock/countdown.h"
#include "formats/mission_file.h"
#include "formats/settings_file.h"
#include "platform/memory_files.h"
#include "web/mission_feed.h"
#include "web/server.h"

namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using missionclock::Seconds;

constexpr const char* KEY = "benchmark-key-0123456789abcdef";
// The changes alternate hold and go, so six of them take the mission from version 1 to version 7.
constexpr int CHANGES = 6;
constexpr auto STATE_SECONDS = std::chrono::seconds(3);
constexpr int STATE_CONNECTIONS = 64;

// A demonstration-like mission launching in an hour, with 40 events.
void WriteMission(platform::MemoryFiles& files) {
  const Seconds launch =
      missionclock::SecondsFromUniversal(platform::DateTime{2030, 1, 1, 0, 0, 0, 0});
  files.files["VTXMAIN.INI"] = formats::DefaultSettingsBytes();
  files.files["DEMO.BIH"] = "\"0/00:09:00\",\"0/00:10:00\"\r\n\"0/00:20:00\",\"0/00:10:00\"\r\n";
  formats::MissionHeader header;
  header.missionName = "DEMO";
  formats::SetMissionDayNumbers(header, missionclock::DayNumberFromSeconds(launch),
                                missionclock::DayNumberFromSeconds(launch + 86400 * 10));
  std::string bytes;
  formats::WriteMissionHeader(bytes, header);
  // Ten minutes apart from an hour before the launch: event 0 at -3600 s, event 6 at the launch
  // itself, event 39 at +19800 s, five and a half hours after it.
  for (int i = 0; i < 40; ++i) {
    formats::AppendMissionEvent(bytes, "EVENT NUMBER " + std::to_string(i),
                                missionclock::DayNumberFromSeconds(launch - 3600 + i * 600));
  }
  files.files["DEMO.JDF"] = bytes;
}

// Takes the figure from the process's status text under /proc, where the kernel gives it in kB.
// The conversion skips the blanks before the number and stops at the unit after it. Gives 0 when
// the process or the line is not there.
std::size_t ResidentKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stoul(line.substr(6));
  }
  return 0;
}

// Lifts the soft limit to the hard one, which needs no privilege. Each viewer costs one descriptor
// in the server and one in the client process, and limits are held per process, so both sides call
// this.
void RaiseOpenFiles() {
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

void PinTo(int cpu) {
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(cpu, &set);
  sched_setaffinity(0, sizeof set, &set);
}

// Acts on the calling thread, and threads started later inherit the mask, so it must run before
// the client threads are made. With a single processor the set would otherwise be empty, which the
// system refuses.
void PinAwayFrom(int cpu) {
  cpu_set_t set;
  CPU_ZERO(&set);
  const long cpus = sysconf(_SC_NPROCESSORS_ONLN);
  for (int i = 0; i < cpus; ++i) {
    if (i != cpu || cpus == 1) CPU_SET(i, &set);
  }
  sched_setaffinity(0, sizeof set, &set);
}

// The child: the server on processor 0, its port written to `portPipe`; it
// runs until killed. The clock stands an hour before the launch.
[[noreturn]] void RunServer(int portPipe, std::size_t viewers) {
  PinTo(0);
  RaiseOpenFiles();
  platform::MemoryFiles files;
  WriteMission(files);
  web::MissionFeed feed(files, "", 1);
  // A failed step leaves by _exit, which skips the exit handlers and stream buffers copied from
  // the parent. It also closes the pipe's last write end, so the parent's read ends without a
  // port.
  if (!feed.Load()) _exit(3);
  const Seconds now = feed.Snapshot().mission.launchAt - 3600;
  Seconds clock = now;
  asio::io_context io(1);
  // Each reading of this clock gives one second more than the last, whatever real time has passed.
  web::Site site{feed, KEY, [&clock] { return clock++; }, [] { return 0.0; }, nullptr};
  web::ServerLimits limits;
  // The spare thousand leaves room for the control requests and the /state.json connections while
  // the viewers stay connected.
  limits.connections = viewers + 1000;
  std::ostringstream log;
  web::Server server(io, site, limits, log);
  // The callback needs the server and the server is built from the site, so it is filled in here,
  // before io.run() handles the first request.
  site.changed = [&server] { server.Publish(); };
  // Port 0 lets the system choose a free port, which is why the number has to be sent to the
  // parent.
  if (!server.Listen("127.0.0.1", 0).empty()) _exit(4);
  server.Start();
  const unsigned short port = server.Port();
  if (write(portPipe, &port, sizeof port) != sizeof port) _exit(5);
  io.run();
  _exit(0);
}

// A viewer of /events: it notes when each change's version arrives.
struct Viewer {
  explicit Viewer(asio::io_context& io) : socket(io) {}
  tcp::socket socket;
  std::array<char, 16384> buffer{};
  std::string tail;  // the end of the bytes read, for an "id:" cut in two
  // Set at the first state event, so that a viewer adds to `connected` once however many events
  // follow.
  bool headed = false;
};

// Shared by the four io threads and the main thread, hence the atomics. A viewer has one operation
// pending at a time, so its own fields need no lock, and each viewer writes only its own slot of
// `arrivals`.
struct Crowd {
  asio::io_context io;
  tcp::endpoint server;
  std::vector<std::unique_ptr<Viewer>> viewers;
  std::atomic<long long> wanted{-1};  // the version being waited for
  std::atomic<int> connected{0};
  std::atomic<int> arrived{0};
  // A slot holding the clock's zero time means that nothing has arrived for the present change.
  std::vector<Clock::time_point> arrivals;  // per viewer, for `wanted`
  std::atomic<int> failures{0};

  void Read(Viewer& viewer, std::size_t index) {
    viewer.socket.async_read_some(
        asio::buffer(viewer.buffer),
        [this, &viewer, index](boost::system::error_code error, std::size_t n) {
          if (error) {
            ++failures;
            return;
          }
          // The kept tail goes in front, so a mark split between two reads is still found: "id: "
          // at the end of one and "3\n" at the start of the next join to "id: 3\n".
          std::string text = viewer.tail + std::string(viewer.buffer.data(), n);
          if (!viewer.headed && text.find("event: state") != std::string::npos) {
            viewer.headed = true;
            ++connected;
          }
          const long long want = wanted.load();
          // The line end is part of the search, so that waiting for version 2 does not match "id:
          // 20".
          if (want >= 0 && text.find("id: " + std::to_string(want) + "\n") != std::string::npos) {
            // The time is stored before the count rises, so the main thread finds it in place once
            // it sees the count.
            arrivals[index] = Clock::now();
            ++arrived;
          }
          viewer.tail = text.substr(text.size() > 64 ? text.size() - 64 : 0);
          // The next read reuses the buffer, so it starts only when these bytes have been copied
          // out.
          Read(viewer, index);
        });
  }

  void Connect(std::size_t index) {
    Viewer& viewer = *viewers[index];
    viewer.socket.async_connect(server, [this, &viewer, index](boost::system::error_code error) {
      if (error) {
        ++failures;
        return;
      }
      // Static because the asynchronous write refers to these bytes after this handler has
      // returned; all viewers share them.
      static const std::string request = "GET /events HTTP/1.1\r\nHost: bench\r\n\r\n";
      asio::async_write(viewer.socket, asio::buffer(request),
                        [this, &viewer, index](boost::system::error_code written, std::size_t) {
                          if (written) {
                            ++failures;
                            return;
                          }
                          Read(viewer, index);
                        });
    });
  }
};

// Blocks the caller on an io_context of its own, apart from the viewers' threads. It asks the
// server to close the connection, so reading to the end collects the whole answer, headers
// included.
std::string Post(const tcp::endpoint& server, const std::string& route, const std::string& body) {
  asio::io_context io;
  tcp::socket socket(io);
  socket.connect(server);
  std::string request = "POST " + route + " HTTP/1.1\r\nHost: bench\r\nAuthorization: Bearer " +
                        KEY + "\r\nContent-Length: " + std::to_string(body.size()) +
                        "\r\nConnection: close\r\n\r\n" + body;
  asio::write(socket, asio::buffer(request));
  std::string answer;
  boost::system::error_code error;
  char buffer[4096];
  for (;;) {
    std::size_t n = socket.read_some(asio::buffer(buffer), error);
    if (error) break;
    answer.append(buffer, n);
  }
  return answer;
}

// The number starts 10 characters on, past the quoted name and its colon. Without one the result
// is -1, which equals no version the changes wait for.
long long VersionIn(const std::string& answer) {
  std::size_t at = answer.find("\"version\":");
  return at == std::string::npos ? -1 : std::stoll(answer.substr(at + 10));
}

// GET /state.json over keep-alive connections for a while: answers a second.
double StateRequestsPerSecond(const tcp::endpoint& server) {
  asio::io_context io;
  struct Client {
    explicit Client(asio::io_context& io) : socket(io) {}
    tcp::socket socket;
    std::string got;
    std::array<char, 16384> buffer{};
  };
  std::vector<std::unique_ptr<Client>> clients;
  std::atomic<long long> answers{0};
  std::atomic<bool> running{true};
  static const std::string request = "GET /state.json HTTP/1.1\r\nHost: bench\r\n\r\n";
  // `send` and `read` call each other, so both are declared before either is used and must outlive
  // the threads running them.
  std::function<void(Client&)> send;
  std::function<void(Client&)> read = [&](Client& client) {
    client.socket.async_read_some(
        asio::buffer(client.buffer), [&](boost::system::error_code error, std::size_t n) {
          if (error) return;
          client.got.append(client.buffer.data(), n);
          std::size_t head = client.got.find("\r\n\r\n");
          if (head == std::string::npos) return read(client);
          std::size_t length = client.got.find("Content-Length: ");
          std::size_t bodyLength = std::stoul(client.got.substr(length + 16));
          // An answer may come in pieces: with the blank line at 100 and a body of 500 bytes, it
          // is whole at 604 bytes, and until then the client reads on.
          if (client.got.size() < head + 4 + bodyLength) return read(client);
          client.got.erase(0, head + 4 + bodyLength);
          ++answers;
          if (running) send(client);
        });
  };
  send = [&](Client& client) {
    asio::async_write(client.socket, asio::buffer(request),
                      [&](boost::system::error_code error, std::size_t) {
                        if (!error) read(client);
                      });
  };
  for (int i = 0; i < STATE_CONNECTIONS; ++i) {
    clients.push_back(std::make_unique<Client>(io));
    clients.back()->socket.connect(server);
  }
  const auto start = Clock::now();
  // The first requests are queued before the threads start; with nothing pending, run() would
  // return at once.
  for (auto& client : clients) send(*client);
  std::vector<std::thread> threads;
  for (int i = 0; i < 3; ++i) threads.emplace_back([&] { io.run(); });
  std::this_thread::sleep_for(STATE_SECONDS);
  running = false;
  const long long counted = answers.load();
  // The rate uses the time really elapsed, as the sleep may last longer than asked.
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  io.stop();
  for (auto& thread : threads) thread.join();
  return static_cast<double>(counted) / seconds;
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t count = argc > 1 ? std::stoul(argv[1]) : 10000;
  int pipes[2];
  if (pipe(pipes) != 0) return 1;
  // Forked before any thread exists, since a child gets only the thread that called fork.
  const pid_t child = fork();
  if (child == 0) {
    close(pipes[0]);
    RunServer(pipes[1], count);
  }
  // With this copy of the write end open, the read below would wait for ever on a child that had
  // died.
  close(pipes[1]);
  unsigned short port = 0;
  if (read(pipes[0], &port, sizeof port) != sizeof port) {
    std::fprintf(stderr, "web_bench: the server did not start\n");
    return 1;
  }
  PinAwayFrom(0);
  RaiseOpenFiles();
  const tcp::endpoint server(asio::ip::make_address("127.0.0.1"), port);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const std::size_t before = ResidentKilobytes(child);

  Crowd crowd;
  crowd.server = server;
  crowd.arrivals.resize(count);
  for (std::size_t i = 0; i < count; ++i)
    crowd.viewers.push_back(std::make_unique<Viewer>(crowd.io));
  // Keeps run() from returning while no connection has been posted yet.
  auto work = asio::make_work_guard(crowd.io);
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) threads.emplace_back([&] { crowd.io.run(); });
  // In batches, within the listen queue.
  const auto connectStart = Clock::now();
  for (std::size_t i = 0; i < count; ++i) {
    asio::post(crowd.io, [&crowd, i] { crowd.Connect(i); });
    // After viewer 999 this waits until 499 are connected or failed, after viewer 1999 until 1499,
    // so about 500 at most are pending when the next batch begins.
    if (i % 1000 == 999) {
      while (crowd.connected + crowd.failures < static_cast<int>(i) - 500) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
  }
  while (crowd.connected + crowd.failures < static_cast<int>(count) &&
         Clock::now() - connectStart < std::chrono::seconds(60)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const double connectSeconds = std::chrono::duration<double>(Clock::now() - connectStart).count();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const std::size_t after = ResidentKilobytes(child);

  // Changes one after another: hold, go, hold, ... The server's first
  // version is 1 and each change adds one.
  const int viewing = crowd.connected.load();
  std::vector<double> latencies;
  int incomplete = 0;
  for (int change = 0; change < CHANGES; ++change) {
    // Both are set before the request goes out, because viewers may receive the new version before
    // Post has its answer.
    crowd.arrived = 0;
    crowd.wanted = 2 + change;
    const auto sent = Clock::now();
    const std::string answer = Post(server, change % 2 == 0 ? "/control/hold" : "/control/go", "");
    if (VersionIn(answer) != 2 + change) {
      std::fprintf(stderr, "web_bench: the change was refused: %s\n", answer.c_str());
      return 1;
    }
    while (crowd.arrived < viewing && Clock::now() - sent < std::chrono::seconds(10)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    incomplete += viewing - crowd.arrived.load();
    for (std::size_t i = 0; i < count; ++i) {
      // Viewers the change did not reach still hold the zero time and are left out of the
      // latencies; they show in `incomplete` instead.
      if (crowd.arrivals[i] > sent) {
        latencies.push_back(
            std::chrono::duration<double, std::milli>(crowd.arrivals[i] - sent).count());
      }
      crowd.arrivals[i] = {};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  std::sort(latencies.begin(), latencies.end());
  // With 10000 viewers and six changes all received there are 60000 latencies, and this takes the
  // one at index 59400.
  const double p99 = latencies.empty() ? 0 : latencies[latencies.size() * 99 / 100];
  const double slowest = latencies.empty() ? 0 : latencies.back();
  const double perSecond = StateRequestsPerSecond(server);
  const double perViewer = viewing > 0 ? static_cast<double>(after - before) * 1024.0 / viewing : 0;

  std::printf("web server on one core, %zu viewers asked for\n", count);
  std::printf("  viewers connected to /events    %8d        goal %zu (in %.1f s)\n", viewing, count,
              connectSeconds);
  std::printf("  change to every viewer, p99     %8.1f ms     goal at most 1000 ms\n", p99);
  std::printf("  change to every viewer, slowest %8.1f ms     (%d changes, %d not received)\n",
              slowest, CHANGES, incomplete);
  std::printf("  memory per connected viewer     %8.0f bytes  goal at most 8192 bytes\n",
              perViewer);
  std::printf("  /state.json                     %8.0f a s    goal at least 20000 a s\n",
              perSecond);
  std::printf("  (server resident %zu KB before the viewers, %zu KB with them)\n", before, after);
  // The server runs until killed; waitpid then collects the ended child.
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  work.reset();
  // The threads must be stopped and joined before `crowd` goes, as their handlers use its viewers
  // and counters.
  crowd.io.stop();
  for (auto& thread : threads) thread.join();
  return 0;
}
