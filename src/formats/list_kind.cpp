/*
 * Tells hold lists by the name's last four characters, uppercased first.
 */
#include "formats/list_kind.h"

#include "shared/time_text.h"

namespace formats {

bool IsHoldListName(std::string_view name) {
  return shared::UppercaseText(shared::LastCharacters(name, 4)) == ".BIH";
}

}  // namespace formats
