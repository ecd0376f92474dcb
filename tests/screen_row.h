#pragma once
// Golden screen rows for the screen tests: texts placed at their columns of
// an otherwise blank 80-column row.

#include <initializer_list>
#include <string>
#include <utility>

// A row of 80 columns holding each text from its column (1-based), later texts
// over earlier ones; whatever would pass column 80 is cut off.
inline std::string Row(std::initializer_list<std::pair<int, std::string>> texts) {
  std::string row(80, ' ');
  for (const auto& [column, text] : texts) row.replace(column - 1, text.size(), text);
  return row.substr(0, 80);
}

// A row holding one text from a column.
inline std::string Padded(const std::string& text, int column = 1) { return Row({{column, text}}); }
