#include "shared/safe_text.h"

#include <gtest/gtest.h>

namespace shared {
namespace {

TEST(SafeText, ShowsEveryByteThatCouldControlTheTerminalAsAQuestionMark) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"LAUNCH 12:00", "LAUNCH 12:00"},
      {"\x1b]52;c;aGk=\x07", "?]52;c;aGk=?"},  // a clipboard write
      {"\x1b[6n", "?[6n"},                     // a cursor report request
      {"a\r\nb\tc\x7f", "a??b?c?"},
      {"\xc2\x9b"
       "6n",
       "??6n"},  // C1 CSI as UTF-8
      {"\x9b"
       "6n",
       "?6n"},                                                   // C1 CSI as a raw byte
      {"caf\xc3\xa9 \xe2\x96\x88", "caf\xc3\xa9 \xe2\x96\x88"},  // é and a block
      {"\xc3", "?"},                                             // cut short
      {"\xc0\xaf", "??"},                                        // overlong
      {"\xed\xa0\x80", "???"},                                   // a surrogate
      {"\xf4\x90\x80\x80", "????"},                              // past U+10FFFF
      {"\xf0\x9f\x9a\x80!", "\xf0\x9f\x9a\x80!"},
  };
  for (const Case& c : cases) EXPECT_EQ(SafeText(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace shared
