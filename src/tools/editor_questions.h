#pragma once
// The editor's questions: an answer asked for until a check takes it, and the
// checks of a typed MET and of a typed event time.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/screen.h"
#include "tools/editor_session.h"

namespace tools {

// What a question does with an answer: takes it (and may rewrite it into the
// form the list stores), or refuses it, having said why and cleared the place
// where the next answer is typed.
using AnswerCheck = std::function<bool(std::string& answer)>;
// Asks at a row and column, after the prompt, until the check takes the
// answer; returns the answer as the check left it, or nothing when Escape
// abandons the question. Up recalls the previous answer to the same question,
// named by `question` (the prompt when empty).
std::optional<std::string> AskUntil(Editor& editor, int row, int column, std::string_view prompt,
                                    const AnswerCheck& check, std::string_view question = {});
// The same on the edit bar's row, with no prompt: the commands' questions.
std::optional<std::string> AskOnBarUntil(Editor& editor, int column, std::string_view question,
                                         const AnswerCheck& check);
// Takes an MET text of a hold list in its stored form; a refusal is said
// centred on the row of the cursor, which line entry left below the answer.
bool AcceptMet(platform::Screen& screen, std::string& answer);
// Takes a typed event time in the form of the list being edited (an MET, or a
// date and time); a refusal is said centred on the bar's screen row.
bool AcceptEntryTime(Editor& editor, std::string& answer);

}  // namespace tools
