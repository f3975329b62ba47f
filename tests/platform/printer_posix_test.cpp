// The printer: a device or file named by HALVEX_PRINTER gets the bytes as
// they come; otherwise the printout goes to lp as one job. Fake lp and
// lpstat scripts on a PATH of the test's own stand in for CUPS.
#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/error_codes.h"
#include "platform/virtual_backend.h"

namespace halvex {
namespace {

namespace fs = std::filesystem;

// Gives each test a temporary folder whose bin is the whole PATH, so an lp or lpstat of the
// machine can't be reached by name. The printer's job and time limits outlive a test, so they are
// reset around each one.
class Printer : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"PATH", "HALVEX_PRINTER", "LC_ALL"}) {
            const char* value = std::getenv(name);
            // An unset variable is kept as nullopt, apart from an empty one, so that TearDown can
            // unset it again.
            saved.push_back({name, value != nullptr ? std::optional<std::string>(value) : std::nullopt});
        }
        // mkdtemp overwrites the X's in place, so it needs a writable string, and folder is set
        // from it only afterwards.
        std::string pattern = (fs::temp_directory_path() / "halvex-printer-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        fs::create_directory(folder / "bin");
        ::unsetenv("HALVEX_PRINTER");
        ::setenv("PATH", (folder / "bin").c_str(), 1);
        printerJobCancel();
        // A print system that never answers is given up on sooner here.
        printerTimeLimits = {0.3, 0.3, 0.3};
    }
    void TearDown() override {
        printerJobCancel();
        printerTimeLimits = {};
        // A test may have set a backend that lived on its own stack and is gone by now.
        setBackend(nullptr);
        for (const auto& [name, value] : saved) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // The stream is a temporary, closed at the end of its statement: the script is complete and no
    // longer open for writing when it is run, which Linux would otherwise refuse.
    void script(const std::string& name, const std::string& body) {
        const fs::path path = folder / "bin" / name;
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        ::chmod(path.c_str(), 0755);
    }
    // lp that keeps each job it is given as job1, job2, ...
    void fakeLp() {
        const std::string jobs = (folder / "job").string();
        // The quotes close before $i so that the shell expands it: with job1 there, i becomes 2
        // and the text goes to job2. cat needs its full path, as PATH holds only the test's
        // scripts.
        script("lp", "i=1\nwhile [ -e '" + jobs + "'$i ]; do i=$((i+1)); done\nexec /bin/cat > '" + jobs + "'$i");
    }
    // The answer stands in single quotes in the script, so it can't contain one.
    void fakeLpstat(const std::string& answer) { script("lpstat", "echo '" + answer + "'"); }

    std::string contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // One printout as printResults sends it: a probe line, the text, the
    // form feed. Returns the first failure, or 0.
    static int printout(const std::string& text) {
        // Stops at the first failure, so after a refused probe neither the text nor the form feed
        // is sent.
        for (const std::string& piece : {std::string("\r\n"), text, std::string("\f\r\n")}) {
            int failure = printerJobWrite(piece);
            if (failure != 0) return failure;
        }
        return 0;
    }

    // A script that keeps its pid and then waits for ever.
    void hangingScript(const std::string& name) {
        // exec keeps the shell's process id, so the one written by $$ is that of the sleep itself.
        script(name, "echo $$ > '" + (folder / (name + ".pid")).string() + "'\nexec /bin/sleep 600");
    }
    // Signal 0 only asks whether the process exists. One that has ended but not been waited for
    // still counts, so false takes reaping too. Without a pid file pid stays 0, which also gives
    // false; kill would take 0 as the whole process group.
    bool stillRunning(const std::string& name) {
        std::ifstream in(folder / (name + ".pid"));
        pid_t pid = 0;
        in >> pid;
        return pid > 0 && ::kill(pid, 0) == 0;
    }

    fs::path folder;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(Printer, DeviceGetsTheBytesUnchangedAndAFileIsAppendedTo) {
    const fs::path device = folder / "printer.out";
    ::setenv("HALVEX_PRINTER", device.c_str(), 1);
    EXPECT_EQ(printerJobWrite("\r\n"), 0);
    EXPECT_EQ(contents(device), "\r\n");  // a device prints as the lines come
    EXPECT_EQ(printerJobWrite("Caf\x82 \xC4\xC4\r\n"), 0);
    EXPECT_EQ(printerJobWrite("\f\r\n"), 0);
    EXPECT_EQ(printout("Next\r\n"), 0);
    EXPECT_EQ(contents(device), "\r\nCaf\x82 \xC4\xC4\r\n\f\r\n\r\nNext\r\n\f\r\n");
}

// /dev/full opens but answers every write with ENOSPC, which is how the paper runs out here; a
// system without it skips that case.
TEST_F(Printer, DeviceThatCannotBeOpenedOrWrittenFailsTheProbe) {
    const struct {
        const char* name;
        std::string device;
        int failure;
    } cases[] = {
        {"no such folder", (folder / "missing" / "lp0").string(), errorDeviceTimeout},
        {"a folder", folder.string(), errorDeviceTimeout},
        {"out of paper", "/dev/full", errorOutOfPaper},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.failure == errorOutOfPaper && !fs::exists(c.device)) continue;
        ::setenv("HALVEX_PRINTER", c.device.c_str(), 1);
        EXPECT_EQ(printerJobWrite("\r\n"), c.failure);
        // Nothing was begun: the next write is a probe again.
        EXPECT_EQ(printerJobWrite("\r\n"), c.failure);
    }
}

TEST_F(Printer, QueueGetsThePrintoutAsOneJobInUtf8) {
    fakeLp();
    fakeLpstat("system default destination: clubhouse");
    EXPECT_EQ(printout("Caf\x82 \xC4\xC4\r\n"), 0);
    // Code page 437's 0x82 becomes the two bytes C3 A9 and each 0xC4 the three bytes E2 94 80. A
    // device gets the same text unconverted.
    EXPECT_EQ(contents(folder / "job1"), "\r\nCaf\xC3\xA9 \xE2\x94\x80\xE2\x94\x80\r\n\f\r\n");
    EXPECT_FALSE(fs::exists(folder / "job2"));

    EXPECT_EQ(printout("Second\r\n"), 0);
    EXPECT_EQ(contents(folder / "job2"), "\r\nSecond\r\n\f\r\n");
}

TEST_F(Printer, ProbeFailsWithoutAPrintSystemOrADefaultQueue) {
    const struct {
        const char* name;
        bool lp;
        const char* lpstat;  // the script's body; nullptr = no lpstat
        int failure;
    } cases[] = {
        {"no lp and no lpstat", false, nullptr, errorDeviceTimeout},
        {"no lp", false, "echo 'system default destination: clubhouse'", errorDeviceTimeout},
        {"no lpstat", true, nullptr, errorDeviceTimeout},
        {"no default queue", true, "echo 'no system default destination'", errorDeviceTimeout},
        {"lpstat fails", true, "echo 'system default destination: clubhouse'; exit 1", errorDeviceTimeout},
        {"a default queue", true, "echo 'system default destination: clubhouse'", 0},
        {"asked in C whatever the user's language", true,
         "if [ \"$LC_ALL\" = C ]; then echo 'system default destination: clubhouse'; "
         "else echo 'destination par defaut du systeme : clubhouse'; fi",
         0},
    };
    ::setenv("LC_ALL", "fr_FR.UTF-8", 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty bin, or the lp of an earlier case would still be found.
        fs::remove_all(folder / "bin");
        fs::create_directory(folder / "bin");
        if (c.lp) fakeLp();
        if (c.lpstat != nullptr) script("lpstat", c.lpstat);
        EXPECT_EQ(printerJobWrite("\r\n"), c.failure);
        // The cases that succeed leave a printout begun; without this the next case's write would
        // not be a probe.
        printerJobCancel();
    }
}

TEST_F(Printer, LpRefusingTheJobFailsAtTheFormFeed) {
    script("lp", "exit 1");  // gives up without reading: the program's writes meet a closed pipe
    fakeLpstat("system default destination: clubhouse");
    EXPECT_EQ(printerJobWrite("\r\n"), 0);
    // Far more than a Linux pipe holds by default (64 KiB), yet the write reports success: lp's
    // refusal shows only at the form feed, which ends the job.
    EXPECT_EQ(printerJobWrite(std::string(300000, 'x')), 0);
    EXPECT_EQ(printerJobWrite("\f\r\n"), errorDeviceTimeout);

    // The refused printout is over; the next one starts with a probe.
    fakeLp();
    EXPECT_EQ(printout("Again\r\n"), 0);
    EXPECT_EQ(contents(folder / "job1"), "\r\nAgain\r\n\f\r\n");
}

TEST_F(Printer, PipeWithoutAWorkingReaderFailsInsteadOfHanging) {
    const fs::path fifo = folder / "lp0";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ::setenv("HALVEX_PRINTER", fifo.c_str(), 1);
    EXPECT_EQ(printerJobWrite("\r\n"), errorDeviceTimeout) << "nobody reads";

    // O_NONBLOCK lets the reading end open at once, with no writer there yet.
    int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(printerJobWrite("\r\n"), 0);
    ::close(reader);
    EXPECT_EQ(printerJobWrite("Results\r\n"), errorDeviceTimeout) << "the reader went away";
    printerJobCancel();

    reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(printerJobWrite("\r\n"), 0);
    // 1 MiB overfills the pipe while its reader stays open but never reads, so only the time limit
    // can end this write.
    EXPECT_EQ(printerJobWrite(std::string(1 << 20, 'x')), errorDeviceTimeout) << "the reader takes nothing";
    ::close(reader);
}

// A hanging lpstat is met at the probe, a hanging lp only once the form feed has ended the job.
TEST_F(Printer, PrintSystemThatNeverAnswersFailsAndIsEnded) {
    hangingScript("lpstat");
    fakeLp();
    EXPECT_EQ(printerJobWrite("\r\n"), errorDeviceTimeout);
    EXPECT_FALSE(stillRunning("lpstat"));

    hangingScript("lp");
    fakeLpstat("system default destination: clubhouse");
    EXPECT_EQ(printout("Results\r\n"), errorDeviceTimeout);
    EXPECT_FALSE(stillRunning("lp"));
}

TEST_F(Printer, AskedToEndWhileThePrintSystemHangs) {
    // With limits of ten minutes, only the request to end can stop the wait within the test's
    // time.
    printerTimeLimits = {600, 600, 600};
    VirtualBackend terminal;
    setBackend(&terminal);
    hangingScript("lp");
    fakeLpstat("system default destination: clubhouse");
    EXPECT_EQ(printerJobWrite("\r\n"), 0);
    terminal.terminationAsked = true;  // SIGTERM, say, while lp holds the printout
    // The form feed comes in the same piece as the text, so this one call ends the job and waits
    // for lp. The exception may leave only after lp has been ended, as the next check shows.
    EXPECT_THROW(printerJobWrite("Results\f\r\n", terminationRequested), TerminationRequested);
    EXPECT_FALSE(stillRunning("lp"));
}

}  // namespace
}  // namespace halvex
