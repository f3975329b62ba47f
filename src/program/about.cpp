// The About box: the program's name and version.
#include "program/about.h"

#include <string>

#include "program/program.h"
#include "ui/message.h"
#include "ui/screen.h"

namespace halvex {

void showAbout() {
    showMessage("About", "Halvex                  ", std::string("Version ") + programVersion,
                "(c) 2026 the Halvex team", "https://halvex.test/");
    pause();
}

}  // namespace halvex
