#include "formats/list_kind.h"

#include <gtest/gtest.h>

namespace formats {
namespace {

TEST(ListKind, AHoldListIsNamedByItsExtensionInAnyCase) {
  for (const char* name : {"DEMO.BIH", "demo.bih", "Demo.BiH", ".BIH", "A.B.BIH"}) {
    EXPECT_TRUE(IsHoldListName(name)) << name;
  }
  for (const char* name : {"DEMO.TXT", "DEMO.BIHX", "DEMOBIH", "BIH", "", "DEMO.BI"}) {
    EXPECT_FALSE(IsHoldListName(name)) << name;
  }
}

TEST(ListKind, TheStoredNumberAndTheDigitFollowTheOrderOfTheKinds) {
  EXPECT_EQ(ListKindDigit(ListKind::Unknown), '0');
  EXPECT_EQ(ListKindDigit(ListKind::Hold), '3');
  for (ListKind kind : {ListKind::Unknown, ListKind::Met, ListKind::DateTime, ListKind::Hold}) {
    EXPECT_EQ(ListKindFromStored(StoredListKind(kind)), kind);
  }
  EXPECT_EQ(ListKindFromStored(1), ListKind::Met);
  EXPECT_EQ(ListKindFromStored(2), ListKind::DateTime);
  EXPECT_EQ(ListKindFromStored(7), ListKind::Unknown);
}

}  // namespace
}  // namespace formats
