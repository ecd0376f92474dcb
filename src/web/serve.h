#pragma once
// CLOCK --serve: the mission's clock as a web page for any number of viewers,
// driven by the host that holds the control key.

#include <ostream>
#include <string>

#include "platform/files.h"

namespace web {

struct ServeOptions {
  std::string mission;  // as on the command line; empty: the settings' one
  std::string address = "127.0.0.1";
  unsigned short port = 8470;
};

// "ADDRESS:PORT" ("[::1]:8470" for IPv6) read into the options; false when
// the text has another shape or the port is not 1 to 65535.
bool ParseListenAddress(const std::string& text, ServeOptions& options);

// Reads the mission, makes or reads its control key, listens, prints the
// addresses of the page and the overlay and the key on `out`, and serves
// until SIGINT or SIGTERM (status 0). Status 1, with a one-line message on
// `log`, when the mission cannot be read, the key cannot be kept or the
// address cannot be listened at.
int RunServe(platform::Files& files, const ServeOptions& options, std::ostream& out,
             std::ostream& log);

}  // namespace web
