// The editor's one way of asking until an answer is taken.

#include "shared/screen_conventions.h"
#include "shared/time_text.h"
#include "tools/editor_session.h"

namespace tools {

std::string AskUntil(Editor& editor, int row, int column, std::string_view prompt,
                     const AnswerCheck& check) {
  for (;;) {
    editor.screen().Locate(row, column);
    std::string answer = shared::LineEntry(editor.console(), prompt).value_or("") /* ESCAPE-TODO */;
    if (check(answer)) return answer;
  }
}

std::string AskOnBarUntil(Editor& editor, int column, const AnswerCheck& check) {
  return AskUntil(editor, editor.BarScreenRow(), column, "", check);
}

bool AcceptMet(platform::Screen& screen, std::string& answer) {
  const shared::Validation result = shared::ValidateMetText(answer);
  if (!result.accepted) {
    shared::ShowToolsInputError(screen, result);
    return false;
  }
  answer = result.text;
  return true;
}

bool AcceptEntryTime(Editor& editor, std::string& answer) {
  const shared::Validation result = NormalizeEntryTime(answer, editor.TimeContext());
  if (!result.accepted) {
    editor.screen().Locate(editor.BarScreenRow(), 1);
    shared::ShowToolsInputError(editor.screen(), result);
    return false;
  }
  answer = result.text;
  return true;
}

}  // namespace tools
