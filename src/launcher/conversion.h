#pragma once
// The conversion of the event lists: the preparation of a mission file (the
// tracking table, the earlier mission file's head), and each list's entries
// turned into event lines, on two threads, with the time table drawn.

#include <string>
#include <vector>

#include "launcher/launcher_state.h"
#include "launcher/mission_output.h"

namespace launcher {

// Resets the event count and takes the tracking table from "TRACKING.TXT"
// and the name and tables from an earlier mission file of the same name,
// when those files exist. The table and the earlier file's head are read into `readBuffer`,
// reused.
void PrepareConversion(Launcher& launcher, std::string& readBuffer);

// Starts the new mission file with lines 1 to 24. In demonstration mode the
// first special row becomes the "Launch Window Closes" row first.
MissionOutput StartMissionFile(Launcher& launcher);

// Makes `listBytes` as large as the largest of the named lists that exist
// (and are within a list's limit), before the first of them is read: the
// memory is then taken once, rather than again for each larger list. A list
// that cannot be looked at is the failure its read would be; memory that
// cannot be had is FAIL_OUT_OF_MEMORY, naming the largest list.
void MakeRoomForLists(Launcher& launcher, const std::vector<std::string>& names,
                      std::string& listBytes);

// Converts one list into event lines of `mission`, drawing the time table
// unless in demonstration mode. The list is looked for by `typedName` (as
// the user typed it; skipped when empty) and then by `listName`; a list
// found by neither gets the missing-list report with `listName`. It is read
// into `listBytes`, reused from list to list, and its entries are read and
// their instants worked out, on a second thread while this one writes the
// event lines and draws the table; that thread has ended when this returns or
// throws. A landing list's METs count from the landing. A date and time that
// do not exist, or an event outside shared::SHOWN_DAY_NUMBERS (an MET of no
// number included), end the conversion with FAIL_ILLEGAL_VALUE after a line
// that names the list, the line and the text; nothing is in place then.
void ConvertList(Launcher& launcher, const std::string& typedName, const std::string& listName,
                 bool landingList, MissionOutput& mission, std::string& listBytes);

// The mission file's name on disk.
std::string MissionFileNameOnDisk(Launcher& launcher);

}  // namespace launcher
