/*
 * Answers a request path with a file built into the program, by exact match against an in-memory
 * table, and derives a Content-Type from a name's ending.
 */
#include "web/assets.h"

namespace web {

const EmbeddedFile* FileAtPath(std::string_view path) {
  if (path.empty() || path.front() != '/') return nullptr;
  // "/clock.js" looks for "clock.js"; "/" leaves an empty name, which becomes the index page.
  std::string_view name = path.substr(1);
  if (name.empty()) name = "index.html";
  if (name == "overlay") name = "overlay.html";
  for (const EmbeddedFile& file : EmbeddedFiles()) {
    if (file.name == name) return &file;
  }
  return nullptr;
}

std::string_view ContentTypeOf(std::string_view name) {
  auto endsWith = [name](std::string_view end) {
    // The length is tested first: for "a" and ".html", 1 - 5 would wrap and substr would throw.
    return name.size() >= end.size() && name.substr(name.size() - end.size()) == end;
  };
  if (endsWith(".html")) return "text/html; charset=utf-8";
  if (endsWith(".css")) return "text/css; charset=utf-8";
  if (endsWith(".js")) return "text/javascript; charset=utf-8";
  if (endsWith(".json")) return "application/json";
  if (endsWith(".svg")) return "image/svg+xml";
  if (endsWith(".png")) return "image/png";
  if (endsWith(".ico")) return "image/x-icon";
  if (endsWith(".woff2")) return "font/woff2";
  if (endsWith(".txt")) return "text/plain; charset=utf-8";
  return "application/octet-stream";
}

}  // namespace web
