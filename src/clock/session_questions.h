#pragma once
// The questions the clock asks on the key line (row 25): a recycle to an
// earlier T-, a new launch date and time, and the way back to the planned
// count. The session asks them and carries out the answers
// (session_questions.cpp, Session in clock_session.h); these are their words
// and the reading of an answer.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "clock/clock_state.h"
#include "platform/console.h"

namespace missionclock {

// The question asked on the key line, if any.
enum class Question { None, Recycle, LaunchDate, LaunchTime, BackToPlan };

// The longest answer typed on the key line.
inline constexpr std::size_t ANSWER_LENGTH = 20;

// The question's words without "? ", the launch questions with the live launch in the
// mission's local time as their default ("NEW LAUNCH TIME, LOCAL (HH:MM:SS) [11:03:30]").
std::string QuestionText(Question question, const platform::DateTime& launchLocal);
// The name under which Up finds the previous answer to the question; empty for a question
// answered by one key.
std::string_view QuestionName(Question question);

}  // namespace missionclock
