/*
 * Sorts a time text into its form by looking at its first character only.
 */
#include "formats/time_form.h"

namespace formats {

TimeForm TimeFormOf(std::string_view timeText) {
  // An empty view has no first character to index, so this test comes first.
  if (timeText.empty()) return TimeForm::Other;
  switch (timeText[0]) {
    case '0':
    case '1':
      return TimeForm::DateTime;
    case '+':
    case '-':
      return TimeForm::Met;
    default:
      return TimeForm::Other;
  }
}

}  // namespace formats
