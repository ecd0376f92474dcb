#include "formats/time_form.h"

#include <gtest/gtest.h>

namespace formats {
namespace {

TEST(TimeFormOf, TellsTheFormsApartByTheFirstCharacterAlone) {
  struct Case {
    const char* text;
    TimeForm form;
  } cases[] = {
      {"04/12/1981  07:00:03", TimeForm::DateTime},
      {"12/31/1999  23:59:59", TimeForm::DateTime},
      {"1", TimeForm::DateTime},  // the rest is not looked at
      {"0garbage", TimeForm::DateTime},
      {"+00/00:10:00", TimeForm::Met},
      {"-02/03:04:05", TimeForm::Met},
      {"-", TimeForm::Met},
      {"", TimeForm::Other},
      {" 04/12/1981  07:00:03", TimeForm::Other},  // a leading blank counts
      {"2/03:04:05", TimeForm::Other},             // a hold's duration has no sign
      {"9", TimeForm::Other},
      {"/", TimeForm::Other},
  };
  for (const Case& c : cases) EXPECT_EQ(TimeFormOf(c.text), c.form) << '"' << c.text << '"';
}

}  // namespace
}  // namespace formats
