#pragma once
// The files of the page (web/), built into the program, and the fixed routes
// they are served at.

#include <span>
#include <string_view>

namespace web {

struct EmbeddedFile {
  std::string_view name;  // as in web/: "index.html", "clock.js"
  std::string_view bytes;
};

// Every file of web/ as it was at build time, in name order.
std::span<const EmbeddedFile> EmbeddedFiles();

// The file answered at a path: "/" is index.html, "/overlay" is overlay.html,
// "/<name>" is the file of that name. Nothing for any other path: no path
// reaches the disk.
const EmbeddedFile* FileAtPath(std::string_view path);

// The Content-Type of a file from its extension.
std::string_view ContentTypeOf(std::string_view name);

}  // namespace web
