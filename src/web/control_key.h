#pragma once
// The control key: a random secret that the host sends with every control
// request. It is made at the first --serve of a mission and kept in
// <NAME>.KEY beside the mission file, readable by its owner only.

#include <string>
#include <string_view>

namespace web {

// The key file of a mission file is formats::KeyFileName.

// The key kept in the file, or a new one (64 hexadecimal digits from the
// system's random source) written there when there is none: the file is
// created exclusively with mode 0600, and neither reading nor creating it
// follows a symbolic link. An existing file is refused when it is not a
// regular file, when others than its owner may read or write it, or when it
// does not hold a key (16 to 256 printable characters, blanks excluded).
struct KeyLoad {
  bool ok = false;
  bool created = false;
  std::string key;
  std::string problem;  // one line, when not ok
};
KeyLoad LoadOrCreateKey(const std::string& fileName);

// Whether the Authorization header's value is "Bearer <key>" (the scheme in
// any case), comparing the keys in a time that does not depend on where they
// differ.
bool AuthorizationMatches(std::string_view header, std::string_view key);

// Equal texts, in a time that depends only on the length of `given`.
bool ConstantTimeEqual(std::string_view given, std::string_view expected);

}  // namespace web
