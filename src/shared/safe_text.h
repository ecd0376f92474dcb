#pragma once
// Text from files and arguments made safe to write to a terminal outside the
// full screen (standard output, standard error): no byte of it can start a
// control sequence.

#include <string>
#include <string_view>

namespace shared {

// The text with every control byte (below 0x20, and 0x7F), every byte that is
// not part of a valid UTF-8 character, and every C1 control character
// (U+0080 to U+009F) shown as '?'. Printable ASCII and valid UTF-8 pass as
// they are. The line end is the caller's to add.
std::string SafeText(std::string_view text);

}  // namespace shared
