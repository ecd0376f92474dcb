#pragma once
// Code page 437, the character set of the PC screen, as Unicode: every one of
// the 256 bytes has a visible glyph, the control bytes included, so that a
// byte of a file or of typed text never reaches a terminal as a control code.

#include <cstdint>
#include <string_view>

namespace platform {

// The UTF-8 form of the glyph of a code page 437 byte (byte 0 is a blank).
std::string_view Cp437Glyph(std::uint8_t byte);

// The ASCII look-alike of a code page 437 byte, for terminals whose character
// set is not UTF-8 (there bytes 0x80-0x9F are control codes, so no byte above
// 0x7F may be sent): printable ASCII as itself, box lines as + - | =, blocks
// and shades as #, arrows and bullets as > < ^ v * o, every other glyph as ?.
// Always one printable ASCII character (0x20-0x7E).
std::string_view Cp437AsciiGlyph(std::uint8_t byte);

// The Unicode code point of the glyph of a code page 437 byte.
char32_t Cp437CodePoint(std::uint8_t byte);

// The byte 128-255 whose glyph is the code point, or -1 when code page 437 has
// none. Code points below 128 are ASCII and not looked up here; the glyphs of
// the control bytes are not either, since typing one would act as a control key.
int Cp437FromCodePoint(char32_t codePoint);

}  // namespace platform
