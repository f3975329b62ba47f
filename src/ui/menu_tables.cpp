// The built-in menu tables. Labels of one table share one length; the
// trailing blanks are part of them.
#include "ui/menu.h"

namespace halvex {

// Holds the fixed text of the menus, which loadMenu copies into the current menu. An item's place
// in its table is the number selectMenu returns, so moving a row changes what the calling code
// does for it. The last row is the one Escape chooses and should stay the harmless way out. The
// count is written by hand and must match the rows: slots beyond them hold null pointers, from
// which loadMenu would build strings.
const MenuTable mainMenuTable = {9,
                                 {{{"Clear Times         ", "Clear race details/times   "},
                                   {"Edit Race Info      ", "Enter Name and Date of Race"},
                                   {"Edit Competitor Info", "Add/Change Competitor Information"},
                                   {"Calculate Results   ", "Calculate and Display Results"},
                                   {"Countdown Menu      ", "Initiate a countdown sequence"},
                                   {"File Menu           ", "Load/Save race information"},
                                   {"Options             ", "Options Menu"},
                                   {"About               ", "About this program"},
                                   {"Quit Program        ", "Exit from this program"}}}};

// Cancel stands last, so Escape returns 2 and does not confirm.
const MenuTable quitMenuTable = {2, {{{"Confirm Quit", "Exit program"}, {"Cancel      ", "Return to Main Menu"}}}};

const MenuTable resultsMenuTable = {
    3,
    {{{"View results       ", "Displays the race results on screen"},
      {"Print results      ", "Prints the results to a printer connected to the parallel port"},
      {"Return to Main Menu", "Return to Main Menu"}}}};

// Labels of 21 characters make a box 23 wide; its column, 28.5, rounds to the even 28.
const MenuTable clearMenuTable = {3,
                                  {{{"Clear Finishing Times", "Clears competitor finishing times only"},
                                    {"Clear All            ", "Clears all competitor and time information"},
                                    {"Return to Main Menu  ", "Returns you to the main menu"}}}};

// optionsMenu tests for 1, 2 and 3 and returns on anything else, so a new item needs its own
// branch there.
const MenuTable optionsMenuTable = {4,
                                    {{{"Screen Mode        ", "Toggles between Monochrome and Colour"},
                                      {"Edit Handicaps     ", "Edit the handicap numbers"},
                                      {"Fleets             ", "Set up the fleets and how their starts are run"},
                                      {"Return to Main Menu", "Returns you to the main menu"}}}};

// Descriptions need no padding, because centreText fills the row with blanks. The longest here has
// 64 characters and gets 8 blanks on each side.
const MenuTable fileMenuTable = {
    6,
    {{{"Load Race          ", "Load a race file"},
      {"Save Race          ", "Save a race file"},
      {"Export Results HTML", "Exports the race results as a simple HTML file"},
      {"Export Results CSV ", "Exports the race information and times in delimited ASCII format"},
      {"Directory          ", "Displays all the race files you have saved"},
      {"Return to Main Menu", "Go back to the Main Menu"}}}};

// The leading blanks count towards the shared length of 19 and are drawn as they stand.
const MenuTable countdownMenuTable = {5,
                                      {{{"Time Sheet         ", "Blank page for recording times"},
                                        {" 5 Minute 10 Second", "Start a 5 minute 10 second countdown"},
                                        {" 5 Minute Countdown", "Start a 5 minute countdown"},
                                        {" 1 Minute Countdown", "Start a 1 minute countdown"},
                                        {"Return to Main Menu", "Exit to Main Menu"}}}};

}  // namespace halvex
