#pragma once
// Code page 437, the character set of the PC screen, as Unicode: every one of
// the 256 bytes has a visible glyph, the control bytes included, so that a
// byte of a file or of typed text never reaches a terminal as a control code.

#include <cstdint>
#include <string_view>

namespace platform {

// The UTF-8 form of the glyph of a code page 437 byte (byte 0 is a blank).
std::string_view Cp437Glyph(std::uint8_t byte);

// The Unicode code point of the glyph of a code page 437 byte.
char32_t Cp437CodePoint(std::uint8_t byte);

// The byte 128-255 whose glyph is the code point, or -1 when code page 437 has
// none. Code points below 128 are ASCII and not looked up here; the glyphs of
// the control bytes are not either, since typing one would act as a control key.
int Cp437FromCodePoint(char32_t codePoint);

}  // namespace platform
