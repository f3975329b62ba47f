// The scored race as a table for spreadsheets and series programs: CSV
// with a header line of field names, one line per boat, in UTF-8.
#pragma once

#include <string>

namespace halvex {

// The table for the race as the last results calculation left it, under
// the header Rank,Helm,Crew,SailNo,Class,PN,Laps,Finish,Elapsed,Corrected,Code
// and, for a race of fleets, Fleet (the boat's fleet). First the boats of
// the result list, in its order, with its ranks and ties (a tie has the
// rank of the boat it ties with); then every other entered boat, in
// competitor order. When the fleets are ranked apart each fleet's boats
// come so in turn, ranked within the fleet. A boat without a rank (a result
// code, a finisher that cannot be scored, a boat that has not finished) has
// an empty Rank. Times are h:mm:ss (the finish a time of day), empty where
// there is none; a result code leaves every time empty. Laps are given only
// while they count in the scoring of the boat's list (the average-lap
// correction). Texts are UTF-8, kept from running as spreadsheet formulas
// and quoted after RFC 4180; lines end with CRLF.
std::string tableText();

// True when the table has a line for a boat. A race that no calculation
// could score still has its entries, all of them unranked: the table of a
// race not yet sailed.
bool tableListsBoats();

}  // namespace halvex
