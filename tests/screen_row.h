#pragma once
// Golden screen rows for the screen tests: a text placed at a column of an
// otherwise blank 80-column row.

#include <string>

inline std::string Padded(const std::string& text, int column = 1) {
  std::string row(80, ' ');
  row.replace(column - 1, text.size(), text);
  return row.substr(0, 80);
}
