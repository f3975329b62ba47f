// The halvex command: --help and --version, or the program itself on the
// terminal, given back as it was found however the program ends.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "core/program.h"
#include "platform/platform.h"
#include "platform/sound.h"
#include "platform/terminal/terminal_backend.h"

namespace {

// Settles the command line first, answering --help and --version before any terminal backend
// exists, and otherwise runs the program between a setup and a teardown. Setup builds the backend,
// registers it and starts sound; teardown undoes these in reverse, whether runProgram returns, is
// asked to end or throws a std::exception. The exit status is 0 after a normal or requested end, 1
// when the terminal is unavailable or a failure message was caught, and 2 for a --sound= value
// that is not accepted.
constexpr const char* usage = R"usage(Usage: halvex [--sound=WAY] [MONO]
       halvex --help | --version

halvex runs and scores one handicap race for a sailing club's race officer:
entries, start, finish times and results, on a full-screen 80x25 terminal.

  MONO        start in the monochrome colour scheme (black and grey)
  --help      show this text and end
  --version   show the program's version and end
  --sound=WAY how the start signals sound: auto (the first that works of
              console, speaker, audio), console (the Linux console's bell),
              speaker (the PC speaker), audio (the default ALSA device),
              bell (the terminal bell) or off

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
    std::string argument;
    halvex::SoundChoice sound = halvex::SoundChoice::automatic;
    // HALVEX_SOUND gives a way for every start; --sound= overrides it.
    if (const char* way = std::getenv("HALVEX_SOUND"); way != nullptr) halvex::soundChoiceFromName(way, sound);
    bool argumentTaken = false;
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        // The prefix is 8 characters long, so "--sound=bell" passes "bell" on. A later --sound= is
        // read after an earlier one, and a bad value ends the program here even when --help was
        // also given.
        if (word.rfind("--sound=", 0) == 0) {
            if (!halvex::soundChoiceFromName(word.substr(8), sound)) {
                std::fprintf(stderr, "halvex: --sound= takes auto, console, speaker, audio, bell or off\n");
                return 2;
            }
        } else if (!argumentTaken) {
            // Only the first word that is not --sound= is kept; later ones are ignored, so "MONO
            // --help" starts the program.
            argument = word;
            argumentTaken = true;
        }
    }
    if (argument == "--help") {
        std::fputs(usage, stdout);
        // Probes with the automatic choice, not with the way given by --sound= or HALVEX_SOUND.
        halvex::SoundChoice found = halvex::chooseSound(halvex::SoundChoice::automatic,
                                                        halvex::probeSoundEnvironment(STDOUT_FILENO));
        std::printf("\nOn this terminal, --sound=auto uses: %s\n", halvex::soundChoiceName(found));
        return 0;
    }
    if (argument == "--version") {
        std::printf("halvex %s\n", halvex::programVersion);
        return 0;
    }

    // Declared outside the try block so that the backend outlives it and can be destroyed at a
    // chosen point below.
    std::unique_ptr<halvex::TerminalBackend> terminal;
    try {
        terminal = std::make_unique<halvex::TerminalBackend>();
    } catch (const halvex::TerminalUnavailable& failure) {
        std::fprintf(stderr, "halvex: %s\n", failure.what());
        return 1;
    }
    // The backend is lent as a plain pointer; ownership stays with terminal.
    halvex::setBackend(terminal.get());
    halvex::startSound(sound, STDOUT_FILENO);
    std::string failure;
    try {
        halvex::runProgram(argument);
    } catch (const halvex::TerminationRequested&) {
        // Asked to end from outside: end as after Quit.
    } catch (const std::exception& error) {
        // The text is copied because the exception is gone after the handler, while the message
        // has to wait until the terminal is given back.
        failure = error.what();
    }
    halvex::stopSound();
    // Unregistered before it is destroyed, so that no pointer to a dead backend stays behind.
    halvex::setBackend(nullptr);
    terminal.reset();
    if (!failure.empty()) {
        std::fprintf(stderr, "halvex: %s\n", failure.c_str());
        return 1;
    }
    return 0;
}
