/*
 * Makes or reads the key file, then checks request headers against the key. LoadOrCreateKey tries
 * to create the file and turns to ReadKey when the name is already taken. Failures come back as a
 * one-line problem in KeyLoad, not as exceptions. AuthorizationMatches is the other half: it
 * strips the scheme and leaves the comparison to ConstantTimeEqual.
 */
#include "web/control_key.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace web {
namespace {

constexpr std::size_t KEY_BYTES = 32;
constexpr std::size_t MIN_KEY_LENGTH = 16;
constexpr std::size_t MAX_KEY_LENGTH = 256;

std::string SystemError(const std::string& fileName, const char* what) {
  return fileName + " " + what + " (" + std::strerror(errno) + ")";
}

// Blanks and control characters are refused, so a key fits on one header line and survives the
// trimming in AuthorizationMatches.
bool IsKeyText(std::string_view text) {
  if (text.size() < MIN_KEY_LENGTH || text.size() > MAX_KEY_LENGTH) return false;
  for (char c : text) {
    if (c <= ' ' || c > '~') return false;
  }
  return true;
}

// Hexadecimal digits of bytes from the system's random source.
bool RandomKey(std::string& key) {
  std::array<unsigned char, KEY_BYTES> bytes{};
  std::size_t got = 0;
  // getrandom may be interrupted by a signal or deliver fewer bytes than asked, so the loop goes
  // on from what it has.
  while (got < bytes.size()) {
    ssize_t n = getrandom(bytes.data() + got, bytes.size() - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    got += static_cast<std::size_t>(n);
  }
  static constexpr char DIGITS[] = "0123456789abcdef";
  key.clear();
  for (unsigned char byte : bytes) {
    // High half first: byte 0x3f gives "3f", so 32 bytes make 64 digits.
    key += DIGITS[byte >> 4];
    key += DIGITS[byte & 15];
  }
  return true;
}

KeyLoad ReadKey(const std::string& fileName) {
  KeyLoad load;
  // O_NONBLOCK keeps the open from waiting for a writer when the name is a FIFO; the file type is
  // checked afterwards.
  int fd = open(fileName.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    load.problem = errno == ELOOP ? fileName + " IS A LINK - THE KEY IS KEPT IN A PLAIN FILE"
                                  : SystemError(fileName, "CANNOT BE READ");
    return load;
  }
  struct stat info {};
  std::string text;
  // The checks use the open descriptor, so they concern the very file that is read, even if the
  // name is replaced meanwhile.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    load.problem = fileName + " IS NOT A PLAIN FILE";
  } else if ((info.st_mode & 077) != 0) {
    load.problem = fileName + " MAY BE READ BY OTHERS - chmod 600 " + fileName;
  } else {
    // The room beyond the longest key takes line ends, and lets a 257-character text be seen as
    // too long instead of being cut to a valid 256.
    char buffer[MAX_KEY_LENGTH + 4];
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) text.assign(buffer, static_cast<std::size_t>(n));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (IsKeyText(text)) {
      load.ok = true;
      load.key = text;
    } else {
      load.problem = fileName + " HOLDS NO KEY - REMOVE IT AND A NEW KEY IS MADE";
    }
  }
  close(fd);
  return load;
}

}  // namespace

KeyLoad LoadOrCreateKey(const std::string& fileName) {
  // O_EXCL makes the test for existence and the creation one step, so an existing key is never
  // overwritten.
  int fd = open(fileName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (errno == EEXIST) return ReadKey(fileName);
    KeyLoad load;
    load.problem = SystemError(fileName, "CANNOT BE CREATED");
    return load;
  }
  KeyLoad load;
  std::string key;
  // Without random bytes the line stays empty, which counts as a failed write below.
  const std::string line = RandomKey(key) ? key + "\n" : "";
  bool written =
      !line.empty() && write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  written = fsync(fd) == 0 && written;
  close(fd);
  if (!written) {
    load.problem = SystemError(fileName, "CANNOT BE WRITTEN");
    // A partial file left behind would be found by the next start and read as the key file.
    unlink(fileName.c_str());
    return load;
  }
  load.ok = true;
  load.created = true;
  load.key = key;
  return load;
}

bool ConstantTimeEqual(std::string_view given, std::string_view expected) {
  // Every byte of `given` is compared (against the expected byte, or a byte
  // of its own when `expected` is shorter), so the time tells nothing of
  // where the texts differ.
  unsigned difference = given.size() == expected.size() ? 0U : 1U;
  // When `given` is a mere beginning of `expected`, each byte matches and only the length bit set
  // above makes the result unequal.
  for (std::size_t i = 0; i < given.size(); ++i) {
    const unsigned char want = i < expected.size() ? static_cast<unsigned char>(expected[i])
                                                   : static_cast<unsigned char>(~given[i]);
    difference |= static_cast<unsigned char>(given[i]) ^ want;
  }
  return difference == 0;
}

bool AuthorizationMatches(std::string_view header, std::string_view key) {
  constexpr std::string_view SCHEME = "bearer ";
  if (header.size() <= SCHEME.size()) return false;
  for (std::size_t i = 0; i < SCHEME.size(); ++i) {
    char c = header[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != SCHEME[i]) return false;
  }
  std::string_view given = header.substr(SCHEME.size());
  while (!given.empty() && given.front() == ' ') given.remove_prefix(1);
  while (!given.empty() && given.back() == ' ') given.remove_suffix(1);
  // A header of the scheme and blanks alone leaves `given` empty, which would equal an empty key;
  // hence the first test.
  return !key.empty() && ConstantTimeEqual(given, key);
}

}  // namespace web
