#pragma once
// The converter's screen and its questions, rows 10 to 17, in the order asked.

#include "launcher/launcher_state.h"

namespace launcher {

// Clears the screen to the converter's title block and asks the questions
// from the list name to the mission file name, setting the conversion state,
// the reference instants and missionFileName. False when the list name is
// left empty (back to the menu); nothing else is changed then.
bool AskConversionQuestions(Launcher& launcher);

}  // namespace launcher
