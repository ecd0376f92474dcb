// The control key's file and comparison.

#include "web/control_key.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace web {
namespace {

// Checks that a control key is made on first use and read back later, that unsuitable key files
// are refused with a reason, and that an Authorization header matches only the complete key. The
// fixture gives each file test a new directory and a name in it where no file exists yet, so the
// first LoadOrCreateKey call has to create the key. Tests that need a particular file put it there
// with Write, and the directory is removed afterwards.
class KeyFileTest : public ::testing::Test {
 protected:
  std::filesystem::path dir;
  std::string name;
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/vtx-key-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    name = (dir / "DEMO.KEY").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void Write(const std::string& path, const std::string& text, mode_t mode) {
    std::ofstream(path) << text;
    // The temporary stream has closed the file by now. Setting the mode explicitly makes it
    // independent of the umask, and it also changes the mode of a file that already existed, which
    // rewriting alone would not do.
    chmod(path.c_str(), mode);
  }
};

TEST_F(KeyFileTest, MadeOnceOwnerOnlyThenReadBack) {
  KeyLoad made = LoadOrCreateKey(name);
  ASSERT_TRUE(made.ok) << made.problem;
  EXPECT_TRUE(made.created);
  EXPECT_EQ(made.key.size(), 64U);
  EXPECT_EQ(made.key.find_first_not_of("0123456789abcdef"), std::string::npos);
  struct stat info {};
  ASSERT_EQ(stat(name.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600U);
  KeyLoad again = LoadOrCreateKey(name);
  ASSERT_TRUE(again.ok);
  EXPECT_FALSE(again.created);
  EXPECT_EQ(again.key, made.key);
  std::filesystem::remove(name);
  EXPECT_NE(LoadOrCreateKey(name).key, made.key);
}

TEST_F(KeyFileTest, RefusesLinksSharedFilesAndNonKeys) {
  const std::string target = (dir / "elsewhere").string();
  // The target would pass as a key file by its content and mode, so only the link can be the cause
  // of the refusal.
  Write(target, "0123456789abcdef0123", 0600);
  ASSERT_EQ(symlink(target.c_str(), name.c_str()), 0);
  KeyLoad linked = LoadOrCreateKey(name);
  EXPECT_FALSE(linked.ok);
  EXPECT_NE(linked.problem.find("LINK"), std::string::npos);
  // A dangling link is not followed to create the file either.
  std::filesystem::remove(target);
  EXPECT_FALSE(LoadOrCreateKey(name).ok);
  EXPECT_FALSE(std::filesystem::exists(target));
  std::filesystem::remove(name);

  Write(name, "0123456789abcdef0123\n", 0644);
  KeyLoad shared = LoadOrCreateKey(name);
  EXPECT_FALSE(shared.ok);
  EXPECT_NE(shared.problem.find("chmod 600"), std::string::npos);
  // The mode is right this time, which leaves the length as the reason to refuse.
  Write(name, "short\n", 0600);
  EXPECT_FALSE(LoadOrCreateKey(name).ok);
  Write(name, "0123456789abcdef0123\n", 0600);
  KeyLoad kept = LoadOrCreateKey(name);
  EXPECT_TRUE(kept.ok);
  // The line end is not part of the key, and a key of 20 characters is accepted although a
  // generated one has 64.
  EXPECT_EQ(kept.key, "0123456789abcdef0123");
}

TEST(ControlKeyTest, ComparesTheWholeKey) {
  const std::string key = "0123456789abcdef";
  struct Case {
    std::string header;
    bool matches;
  } cases[] = {
      {"Bearer 0123456789abcdef", true},
      {"bearer 0123456789abcdef", true},
      {"BEARER  0123456789abcdef ", true},
      {"Bearer 0123456789abcde", false},
      {"Bearer 0123456789abcdef0", false},
      {"Bearer 1123456789abcdef", false},
      {"Bearer ", false},
      {"0123456789abcdef", false},
      {"Basic 0123456789abcdef", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(AuthorizationMatches(c.header, key), c.matches) << c.header;
  // Two empty texts compare as equal, as the next line shows, so AuthorizationMatches has to turn
  // down an empty key by itself.
  EXPECT_FALSE(AuthorizationMatches("Bearer ", ""));
  EXPECT_TRUE(ConstantTimeEqual("", ""));
  EXPECT_FALSE(ConstantTimeEqual("a", ""));
  EXPECT_FALSE(ConstantTimeEqual("", "a"));
}

}  // namespace
}  // namespace web
