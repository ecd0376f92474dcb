#include "platform/cp437.h"

#include <array>

namespace platform {
namespace {

// The glyphs of bytes 0-31 and 127-255; bytes 32-126 are ASCII.
constexpr char16_t LOW_GLYPHS[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
};
constexpr char16_t HOUSE_GLYPH = 0x2302;  // byte 127
constexpr char16_t HIGH_GLYPHS[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// The ASCII look-alikes of bytes 0-31 and 128-255, with '_' standing for '?'
// (runs of question marks in a literal would read as trigraphs); bytes 32-126
// are themselves and 127 (a house) is '?'.
constexpr char LOW_ASCII[33] =
    " ______*#o#____*"   // 00-0F: blank, faces, suits, bullets, gender signs, notes, sun
    "><|!__-|^v><+-^v";  // 10-1F: triangles, arrows, double exclamation, pilcrow, section
constexpr char HIGH_ASCII[129] =
    "________________"   // 80: accented letters
    "________________"   // 90: accented letters, currency signs
    "________________"   // A0: accented letters, ordinals, fractions, guillemets
    "###|++++++|+++++"   // B0: shades, single and double box lines
    "++++-++++++++=++"   // C0
    "+++++++++++#####"   // D0: box corners, then the blocks
    "________________"   // E0: Greek letters and mathematical signs
    "______________# ";  // F0: signs, the square block and the no-break space

constexpr char AsciiOf(int byte) {
  if (byte >= 32 && byte < 127) return static_cast<char>(byte);
  char c = byte < 32 ? LOW_ASCII[byte] : byte == 127 ? '_' : HIGH_ASCII[byte - 128];
  return c == '_' ? '?' : c;
}

constexpr char32_t CodePointOf(int byte) {
  if (byte < 32) return LOW_GLYPHS[byte];
  if (byte < 127) return static_cast<char32_t>(byte);
  if (byte == 127) return HOUSE_GLYPH;
  return HIGH_GLYPHS[byte - 128];
}

struct Utf8Glyph {
  char bytes[4] = {};
  std::uint8_t length = 0;
};

// All glyphs lie in the Basic Multilingual Plane: at most three bytes.
constexpr Utf8Glyph EncodeUtf8(char32_t c) {
  Utf8Glyph g;
  if (c < 0x80) {
    g.bytes[0] = static_cast<char>(c);
    g.length = 1;
  } else if (c < 0x800) {
    g.bytes[0] = static_cast<char>(0xC0 | (c >> 6));
    g.bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
    g.length = 2;
  } else {
    g.bytes[0] = static_cast<char>(0xE0 | (c >> 12));
    g.bytes[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    g.bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
    g.length = 3;
  }
  return g;
}

constexpr std::array<Utf8Glyph, 256> MakeUtf8Table() {
  std::array<Utf8Glyph, 256> table{};
  for (int byte = 0; byte < 256; ++byte) table[byte] = EncodeUtf8(CodePointOf(byte));
  return table;
}

constexpr std::array<Utf8Glyph, 256> UTF8_GLYPHS = MakeUtf8Table();

constexpr std::array<char, 256> MakeAsciiTable() {
  std::array<char, 256> table{};
  for (int byte = 0; byte < 256; ++byte) table[byte] = AsciiOf(byte);
  return table;
}

constexpr std::array<char, 256> ASCII_GLYPHS = MakeAsciiTable();

}  // namespace

std::string_view Cp437Glyph(std::uint8_t byte) {
  const Utf8Glyph& g = UTF8_GLYPHS[byte];
  return {g.bytes, g.length};
}

std::string_view Cp437AsciiGlyph(std::uint8_t byte) { return {&ASCII_GLYPHS[byte], 1}; }

char32_t Cp437CodePoint(std::uint8_t byte) { return CodePointOf(byte); }

int Cp437FromCodePoint(char32_t codePoint) {
  if (codePoint < 0x80) return -1;
  for (int i = 0; i < 128; ++i) {
    if (HIGH_GLYPHS[i] == codePoint) return 128 + i;
  }
  return -1;
}

}  // namespace platform
