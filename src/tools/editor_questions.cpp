// The editor's one way of asking until an answer is taken.

#include "tools/editor_questions.h"

#include "shared/screen_conventions.h"
#include "shared/time_text.h"
#include "tools/editor_session.h"
#include "tools/list_screen.h"

namespace tools {

std::optional<std::string> AskUntil(Editor& editor, int row, int column, std::string_view prompt,
                                    const AnswerCheck& check, std::string_view question) {
  const shared::EntryRules rules{.answers = &editor.answers, .question = question};
  for (;;) {
    // Placed anew on each round, because typing and a refusal's message can move the cursor.
    editor.screen().Locate(row, column);
    std::optional<std::string> answer = shared::LineEntry(editor.console(), prompt, rules);
    // Escape is tested first, so the check is not run without an answer. The check works on the
    // answer itself, so what it rewrites is what the caller gets.
    if (!answer || check(*answer)) return answer;
  }
}

std::optional<std::string> AskOnBarUntil(Editor& editor, int column, std::string_view question,
                                         const AnswerCheck& check) {
  // The bar's row is read once and stays the same for every retry.
  return AskUntil(editor, editor.BarScreenRow(), column, "", check, question);
}

bool AcceptMet(platform::Screen& screen, std::string& answer) {
  const shared::Validation result = shared::ValidateMetText(answer);
  if (!result.accepted) {
    shared::ShowToolsInputError(screen, result);
    return false;
  }
  // The stored form drops the sign: "+1/02:03:04" becomes "1/02:03:04".
  answer = result.text;
  return true;
}

bool AcceptEntryTime(Editor& editor, std::string& answer) {
  const shared::Validation result = NormalizeEntryTime(answer, editor.TimeContext());
  if (!result.accepted) {
    // The message is centred on the cursor's row, so the cursor is first brought back to the bar.
    editor.screen().Locate(editor.BarScreenRow(), 1);
    shared::ShowToolsInputError(editor.screen(), result);
    return false;
  }
  answer = result.text;
  return true;
}

}  // namespace tools
