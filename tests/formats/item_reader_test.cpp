/*
 * Checks how a byte string is split into items at commas and line ends. A reader is asked whether
 * it has data and then for the next item until none is left; the tables compare the items gathered
 * this way with the expected ones. Quoted items keep blanks, commas and line ends, unquoted ones
 * lose the blanks around them. Reading past the end throws a failure that carries the step given
 * to the reader.
 */
#include "formats/item_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/failure.h"

namespace formats {
namespace {

using namespace std::string_literals;

std::vector<std::string> AllItems(std::string_view bytes) {
  // The step, 1, matters only when a read fails, which the loop avoids by asking HasData first.
  ItemReader reader(bytes, 1);
  std::vector<std::string> items;
  while (reader.HasData()) items.push_back(reader.ReadItem());
  return items;
}

struct ItemCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> items;
};

class ItemReading : public testing::TestWithParam<ItemCase> {};

TEST_P(ItemReading, GivesTheItems) { EXPECT_EQ(AllItems(GetParam().bytes), GetParam().items); }

// A comma promises an item after it even when a line end or the end of the bytes follows, so three
// commas alone give four items; a line end promises nothing, so blank lines give none.
INSTANTIATE_TEST_SUITE_P(
    Files, ItemReading,
    testing::Values(
        ItemCase{"Empty", "", {}}, ItemCase{"OnlyLineEndsAndBlanks", "\r\n  \r\n\n\r", {}},
        ItemCase{"QuotedPair", "\"a\",\"b\"\r\n", {"a", "b"}},
        ItemCase{"UnquotedTrimmed", "  a b  ,   c  \r\n", {"a b", "c"}},
        ItemCase{"QuotedKeepsBlanksAndCommas", "  \" x, y \" ,\"\"", {" x, y ", ""}},
        ItemCase{"RestAfterClosingQuoteSkipped",
                 "\"a\"x \"y\" ,b\r\n\"c\" z\r\nd",
                 {"a", "b", "c", "d"}},
        ItemCase{"QuoteInsideUnquotedItem", "ab\"c,d", {"ab\"c", "d"}},
        ItemCase{"QuoteNeverClosedRunsToEnd", "\"abc,de\r\nf", {"abc,de\r\nf"}},
        ItemCase{"LineEndsAllAlike", "a\nb\rc\r\nd\n\re", {"a", "b", "c", "d", "e"}},
        ItemCase{"BlankLinesBetweenItemsSkipped", "a\r\n\r\n   \r\nb\r\n\r\n", {"a", "b"}},
        ItemCase{"CommaPromisesAnItem", "a,", {"a", ""}},
        ItemCase{"ThreeCommasAreFourItems", ",,,", {"", "", "", ""}},
        ItemCase{"ThreeCommasAndLineEnd", ",,,\r\n", {"", "", "", ""}},
        ItemCase{"CommaThenLineEndEndsEmptyItem", "a,\r\nb", {"a", "", "b"}},
        ItemCase{"EndMarkAfterLastLine", "a,b\r\n\x1A", {"a", "b"}},
        ItemCase{"EndMarkInsideTheFileIsText", "a,b\x1A,c\r\nd", {"a", "b\x1A", "c", "d"}},
        ItemCase{"EndMarksAtTheEnd", "a,b\r\n\x1A\x1A", {"a", "b"}},
        ItemCase{"EndMarkAfterComma", "a,\x1A", {"a", ""}},
        ItemCase{"EndMarkInsideQuotesIsText", "\"x\x1Ay\",z", {"x\x1Ay", "z"}},
        ItemCase{"NulBytesAreText", "a\0b,\"\0\"\r\n"s, {"a\0b"s, "\0"s}}),
    [](const testing::TestParamInfo<ItemCase>& info) { return info.param.name; });

// A closing quote followed at once by a line end, as every line the suite
// writes ends: the line end is passed as one, whatever its form.
INSTANTIATE_TEST_SUITE_P(
    QuoteThenLineEnd, ItemReading,
    testing::Values(
        ItemCase{"CrLfBetweenLines", "\"a\",\"b\"\r\n\"c\",\"d\"\r\n", {"a", "b", "c", "d"}},
        ItemCase{"EachLineEndForm", "\"a\"\r\"b\"\n\"c\"\r\n\"d\"", {"a", "b", "c", "d"}},
        ItemCase{"CrAtTheVeryEnd", "\"a\"\r", {"a"}},
        ItemCase{"CrLfAtTheVeryEnd", "\"a\"\r\n", {"a"}},
        ItemCase{"CrThenCrLf", "\"a\"\r\r\n\"b\"", {"a", "b"}},
        ItemCase{"CommaStartsTheNextLine", "\"a\"\r\n,\"b\"", {"a", "", "b"}}),
    [](const testing::TestParamInfo<ItemCase>& info) { return info.param.name; });

TEST(ItemReader, ReadingPastTheEndFailsWithStep) {
  for (std::string bytes : {"", "a", "a\r\n", "\"a\"\r\n\r\n", "a\x1A"}) {
    // Takes the items that are there, so the next read is the first one past the end; for the
    // empty string it takes none.
    ItemReader reader(bytes, 42);
    while (reader.HasData()) reader.ReadItem();
    try {
      reader.ReadItem();
      // Reached only when the read returned instead of throwing.
      ADD_FAILURE() << "no failure after " << bytes;
    } catch (const platform::Failure& failure) {
      EXPECT_EQ(failure.code, platform::FAIL_PAST_END);
      EXPECT_EQ(failure.stepReference, 42);
    }
  }
}

// Items are asked for regardless of HasData: a comma's empty item at the end
// of the file is one, the end of the file after a line end is not.
TEST(ItemReader, ItemDrivenReadingIgnoresLines) {
  ItemReader reader("a,b\r\nc,", 1);
  EXPECT_EQ(reader.ReadItem(), "a");
  EXPECT_EQ(reader.ReadItem(), "b");
  // The line end after b separates items just as a comma does. The comma after c then leaves one
  // more, empty item, so HasData stays true until that is read.
  EXPECT_EQ(reader.ReadItem(), "c");
  EXPECT_TRUE(reader.HasData());
  EXPECT_EQ(reader.ReadItem(), "");
  EXPECT_FALSE(reader.HasData());
  EXPECT_THROW(reader.ReadItem(), platform::Failure);
}

// Huge inputs read in one pass, each item as large as the file allows.
TEST(ItemReader, HugeInputs) {
  std::string commas(1'000'000, ',');
  EXPECT_EQ(AllItems(commas).size(), 1'000'001u);

  std::string line(50'000'000, 'x');
  line += "   \r\n";
  std::vector<std::string> items = AllItems(line);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].size(), 50'000'000u);

  // The quote is never closed, so the million commas are the text of one item; the quote itself is
  // not part of it.
  std::string unclosed = "\"" + std::string(1'000'000, ',');
  items = AllItems(unclosed);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].size(), 1'000'000u);
}

}  // namespace
}  // namespace formats
