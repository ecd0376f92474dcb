#pragma once
// The synchronize: keeps the list file as "OLD.TXT", puts the list into time
// order and writes it; and the time order itself.

#include <string>
#include <string_view>

#include "formats/event_list_file.h"
#include "tools/editor_session.h"

namespace tools {

// Keeps the file as "OLD.TXT", sorts the list into time order, writes it, and
// waits for Enter.
void SynchronizeList(Editor& editor);
// The time order of the synchronize, stable: holds by the text of their MET;
// other lists by MetSortKey when entry 1 is an MET, else by the sort text
// (METs as they stand, dates as SortableDateText). Entries whose time text
// begins with neither a sign nor "0" or "1" follow all others in their order.
// Dates of 18 characters or more come back through DateTextFromSortable (one
// blank between date and time becomes two); no other text is changed.
void SortEntries(formats::EventList& list);
// "MM/DD/YYYY  HH:MM:SS" rearranged as "YYYY/MM/DD  HH:MM:SS", whose character
// order is its time order.
std::string SortableDateText(std::string_view dateTimeText);
// The way back: "YYYY/MM/DD  HH:MM:SS" as "MM/DD/YYYY  HH:MM:SS".
std::string DateTextFromSortable(std::string_view sortableText);
// The MET read as a number once its "/" and ":" are taken out, sign included.
double MetSortKey(std::string_view metText);

}  // namespace tools
