#pragma once
// The converter's steps, shared by its files: the questions, the preparation
// of the mission file, the conversion of the lists and the summary.

#include <string>

#include "launcher/launcher.h"

namespace launcher {

// Clears the screen to the converter's title block and asks the questions
// from the list name to the mission file name, setting the conversion state,
// the reference instants and missionFileName. False when the list name is
// left empty (back to the menu); nothing else is changed then.
bool AskConversionQuestions(Launcher& launcher);

// Resets the event count and takes the tracking table from "TRACKING.TXT"
// and the name and tables from an earlier mission file of the same name,
// when those files exist.
void PrepareConversion(Launcher& launcher);

// Lines 1 to 24 of the new mission file, in `missionBytes`. In demonstration
// mode the first special row becomes the "Launch Window Closes" row first.
void StartMissionFile(Launcher& launcher, std::string& missionBytes);

// Converts one list into event lines appended to `missionBytes`, drawing the
// time table unless in demonstration mode. A missing list gets the
// missing-list report. A landing list's METs count from the landing.
void ConvertList(Launcher& launcher, const std::string& listName, bool landingList,
                 std::string& missionBytes);

// The mission file's name on disk.
std::string MissionFileNameOnDisk(Launcher& launcher);

}  // namespace launcher
