// The halvex command: --help and --version, or the program itself on the
// terminal, given back as it was found however the program ends.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "core/program.h"
#include "files/command_line.h"
#include "platform/platform.h"
#include "platform/terminal/terminal_backend.h"

namespace {

constexpr const char* usage = R"usage(Usage: halvex [MONO]
       halvex --csv | --html | --results RACE.HVX
       halvex --help | --version

halvex runs and scores one handicap race for a sailing club's race officer:
entries, start, finish times and results, on a full-screen 80x25 terminal.

  MONO        start in the monochrome colour scheme (black and grey)
  --help      show this text and end
  --version   show the program's version and end
  --csv, --html, --results RACE.HVX
              score the race file and write its CSV export, HTML page or
              printed result list to standard output, without the terminal
              (exit status 1: the file cannot be read; 2: nothing to score)

Keys:
  Arrows      move through menus, lists and fields
  Enter       choose the highlighted item, confirm an entry
  Escape      go back, cancel
  F1          in menus, change the colour scheme
  F10         in the competitor editor, stamp the finish time

Alt+1 to Alt+9 and Alt+0 give F1 to F10 as well, because desktop terminals
often keep F1 and F10 for themselves. To let F1 and F10 through:
  GNOME Terminal   Preferences > General: untick "Enable the menu accelerator
                   key (F10 by default)"; in Shortcuts, disable Help (F1).
  xfce4-terminal   Preferences > Advanced: tick "Disable menu shortcut key
                   (F10)" and "Disable help window shortcut key (F1)".
  Konsole          Settings > Configure Keyboard Shortcuts: remove F1 and
                   F10 where they are bound.

The program ends only through Quit Program on the main menu.
)usage";

}  // namespace

int main(int argc, char** argv) {
    std::string argument = argc > 1 ? argv[1] : "";
    if (argument == "--help") {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argument == "--version") {
        std::printf("halvex %s\n", halvex::programVersion);
        return 0;
    }

    if (halvex::commandLineMode(argument)) return halvex::runCommandLine(argument, argc > 2 ? argv[2] : "");

    std::unique_ptr<halvex::TerminalBackend> terminal;
    try {
        terminal = std::make_unique<halvex::TerminalBackend>();
    } catch (const halvex::TerminalUnavailable& failure) {
        std::fprintf(stderr, "halvex: %s\n", failure.what());
        return 1;
    }
    halvex::setBackend(terminal.get());
    std::string failure;
    try {
        halvex::runProgram(argument);
    } catch (const halvex::TerminationRequested&) {
        // Asked to end from outside: end as after Quit.
    } catch (const std::exception& error) {
        failure = error.what();
    }
    halvex::setBackend(nullptr);
    terminal.reset();
    if (!failure.empty()) {
        std::fprintf(stderr, "halvex: %s\n", failure.c_str());
        return 1;
    }
    return 0;
}
