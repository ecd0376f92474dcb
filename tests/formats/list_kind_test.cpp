/*
 * Checks that a list's extension, in any mix of letter case, marks it as a hold list, and which
 * digit stands for a kind.
 */
#include "formats/list_kind.h"

#include <gtest/gtest.h>

namespace formats {
namespace {

TEST(ListKind, AHoldListIsNamedByItsExtensionInAnyCase) {
  for (const char* name : {"DEMO.BIH", "demo.bih", "Demo.BiH", ".BIH", "A.B.BIH"}) {
    EXPECT_TRUE(IsHoldListName(name)) << name;
  }
  // BIH has no dot, so it is a name without an extension.
  for (const char* name : {"DEMO.TXT", "DEMO.BIHX", "DEMOBIH", "BIH", "", "DEMO.BI"}) {
    EXPECT_FALSE(IsHoldListName(name)) << name;
  }
}

TEST(ListKind, TheDigitFollowsTheOrderOfTheKinds) {
  EXPECT_EQ(ListKindDigit(ListKind::Unknown), '0');
  EXPECT_EQ(ListKindDigit(ListKind::Hold), '3');
}

}  // namespace
}  // namespace formats
