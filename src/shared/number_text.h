#pragma once
// The numeric print form: how a number is written to the screen or into a
// text file. A sign place (a blank, or "-" for a negative value), the digits
// in plain decimal notation, then one blank. Single-precision values show up
// to 7 significant digits, double-precision values up to 16; no trailing
// zeros, no decimal point for a whole value, no zero before the point (".5").

#include <optional>
#include <string>
#include <string_view>

namespace shared {

// The number text: sign place and digits, without the trailing blank (" 5", "-.25").
std::string NumberText(double value);
std::string SingleNumberText(float value);

// The print form: the number text followed by one blank (" 5 ").
std::string PrintForm(double value);
std::string SinglePrintForm(float value);
// The print form appended to `out`, with no allocation of its own: mission
// files hold one such number per event.
void AppendPrintForm(std::string& out, double value);

// The room WritePrintForm may take.
inline constexpr int PRINT_FORM_ROOM = 513;
// The print form written at `out`, which has PRINT_FORM_ROOM bytes; returns
// its length. For lines assembled in place.
int WritePrintForm(char* out, double value);

// Whether a text is a plain decimal number and nothing else: an optional sign,
// digits and at most one decimal point ("20", "-5", "+.5", "2."). False for
// any other text (blanks, exponents, "inf", empty).
bool IsPlainDecimalText(std::string_view text);
// The value of a plain decimal text; nothing for any other text, and for one
// beyond the range of a double.
std::optional<double> PlainDecimalValue(std::string_view text);

}  // namespace shared
