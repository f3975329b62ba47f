// What the benchmarks share: programs run in 80x25 pseudo-terminals and
// their output read, their cost over a measured stretch read from /proc and
// reported beside the minimal program's, whole processes timed, and the
// median and worst case of a set of times.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

// A program run in a pseudo-terminal of its own, as a user's terminal would
// run it: TERM=xterm-256color, LC_ALL=C.UTF-8, 80 columns by 25 rows.
struct Program {
    std::string name;
    std::string path;  // whole, since the program may start in another folder
    std::vector<std::string> arguments;
    std::string folder;     // where it starts; empty for the driver's own
    std::string stateHome;  // its XDG_STATE_HOME; empty to keep the driver's
    pid_t pid = -1;
    Clock::time_point started;  // just before the fork
    int master = -1;            // the driver's side of the terminal
    long long bytes = 0;        // written to the terminal so far
    std::string seen;           // output kept for the benchmark to look through
};

// The path made whole, or empty when there is nothing there (errno says why).
std::string wholePath(const char* path);

// The whole paths of halvex and of the minimal program it is held up
// against, as given on a driver's command line; false, said on stderr, when
// either is not there. Whole, since the programs start in another folder.
bool wholePaths(const char* halvex, const char* minimal, std::string& halvexPath, std::string& minimalPath);

// A new empty folder named stem and six random characters, in $TMPDIR (or
// /tmp when it is not set), so that a run can be put on the disk it is to
// measure; or empty.
std::string makeTempFolder(const std::string& stem);

// Gives the programs one new folder to start in, made as makeTempFolder
// makes one, with their state kept inside it too; the folder, or empty.
std::string shareNewFolder(const std::vector<Program*>& programs, const std::string& stem);

// Starts the program in its terminal; false when no terminal could be had.
bool launch(Program& program);

// Starts each of the programs; false (said on stderr) at the first failure.
bool launchAll(const std::vector<Program*>& programs);

// Reads what the programs write, adding it to each one's bytes and seen,
// for up to the given time or until done() says so; onRead, when given, is
// told which program each piece came from as soon as it has been read.
// Returns done() at the end (true when there is no done).
bool pump(const std::vector<Program*>& programs, double seconds,
          const std::function<void(std::size_t)>& onRead = nullptr, const std::function<bool()>& done = nullptr);

void sendKeys(const Program& program, const std::string& keys);

// Ends the program with SIGTERM, as a user's session would; its wait status.
int endProgram(Program& program);

// Ends every one of the programs, and says on stderr of each that did not
// end cleanly; whether all did.
bool endAllCleanly(const std::vector<Program*>& programs);

// Ends the programs as endAllCleanly does, once what has been reported on
// standard output has gone out, and removes the folder they shared.
bool endAllAndRemoveFolder(const std::vector<Program*>& programs, const std::string& folder);

std::string readFile(const std::string& path);

// A number from /proc/<pid>/status ("VmHWM:", ...), or -1.
long long statusField(pid_t pid, const char* name);

double cpuSeconds(pid_t pid);

// What a program has cost so far.
struct Sample {
    double cpuSeconds = 0;
    long long wakeUps = 0;  // voluntary context switches
    long long bytes = 0;    // written to its terminal
};

Sample sample(const Program& program);

// What a program cost between two samples.
struct Rates {
    double cpuPerMinute = 0;
    double wakeUpsPerSecond = 0;
    double bytesPerSecond = 0;
};

Rates ratesBetween(const Sample& before, const Sample& after, double seconds);

// What each of the programs cost over a measured stretch, and how long the
// stretch took.
struct Stretch {
    std::vector<Rates> rates;  // in the order of the programs
    double seconds = 0;
};

// Samples the programs, calls begin when given (the stretch is timed from
// just before it), reads what they write for the given time, telling onRead
// as pump does, and samples them again.
Stretch measureStretch(const std::vector<Program*>& programs, double seconds,
                       const std::function<void(std::size_t)>& onRead = nullptr,
                       const std::function<void()>& begin = nullptr);

// One row of halvex's figure beside the minimal program's and their ratio,
// with the target ratio when there is one (a limit above 0).
void reportAgainst(const char* what, double halvex, double minimal, const char* format, double limit);

// The head of the table of halvex beside the minimal program, and its rows
// for CPU, wake-ups and bytes to the terminal, each with its target ratio
// (0 for none).
void reportRatesAgainst(const Rates& halvex, const Rates& minimal, double cpuLimit, double wakeUpLimit,
                        double bytesLimit);

double millisecondsSince(Clock::time_point start);

// The middle value (the upper one of an even count); 0 when there are none.
double median(std::vector<double> values);

// The largest value; 0 when there are none.
double worst(const std::vector<double>& values);

// Runs a command with standard output to /dev/null; the milliseconds taken,
// and its peak resident memory in kB where asked (as wait4 reports it). A
// failed command ends the benchmark, as its figure would mean nothing.
double runProcess(const std::vector<std::string>& command, long* peakKilobytes = nullptr);

}  // namespace bench
