// The program's files on Windows: the one writer, new files, locks, the
// state folder, names read and refused, Windows error codes, paths with
// "\" and drives, and the folders the File menu lists.
#include <gtest/gtest.h>
#include <windows.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/channel_faults.h"
#include "platform/directory.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "platform/program_files.h"
#include "platform/state_lock.h"
#include "platform/windows/system_errors.h"
#include "support/test_system.h"

namespace halvex {
namespace {

namespace fs = std::filesystem;

class WindowsFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder = makeTemporaryFolder();
        ASSERT_FALSE(folder.empty());
    }
    void TearDown() override {
        clearChannelFaults();
        std::error_code ignored;
        // A read-only file would stay behind.
        for (const auto& entry : fs::recursive_directory_iterator(folder, ignored)) {
            fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ignored);
        }
        fs::remove_all(folder, ignored);
    }

    std::string at(const std::string& name) const { return folder + "\\" + name; }

    // The program's names are UTF-8; a std::string path is the ANSI code
    // page's.
    static fs::path pathOf(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }
    static std::string utf8Of(const fs::path& path) {
        const std::u8string text = path.u8string();
        return std::string(text.begin(), text.end());
    }

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(pathOf(at(name)), std::ios::binary) << bytes;
    }

    std::string bytesAt(const std::string& name) const {
        std::ifstream in(pathOf(at(name)), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Every name in the folder.
    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder)) found.insert(utf8Of(entry.path().filename()));
        return found;
    }

    std::string folder;
};

using WindowsOneWriter = WindowsFiles;

TEST_F(WindowsOneWriter, ReplacesTheFileWholeAndLeavesNothingBeside) {
    EXPECT_EQ(replaceFileQuietly(at("RACE.HVX"), "first\r\n"), 0);
    EXPECT_EQ(bytesAt("RACE.HVX"), "first\r\n");
    const std::string longer(100000, 'x');
    EXPECT_EQ(replaceFileQuietly(at("RACE.HVX"), longer), 0);
    EXPECT_EQ(bytesAt("RACE.HVX"), longer);
    EXPECT_EQ(replaceFileQuietly(at("RACE.HVX"), "short"), 0);
    EXPECT_EQ(bytesAt("RACE.HVX"), "short");
    EXPECT_EQ(names(), std::set<std::string>{"RACE.HVX"});
}

// A reader holds the file open while it is replaced, as a second Halvex or
// a viewer may: it is let go of or not, the file is whole either way.
TEST_F(WindowsOneWriter, AFileOpenToReadIsReplacedWholeOrLeftWhole) {
    write("RACE.HVX", "old\r\n");
    const FileHandle reader = openToRead(at("RACE.HVX"));
    ASSERT_NE(reader, noFileHandle);
    const int failure = replaceFileQuietly(at("RACE.HVX"), "new\r\n");
    std::string read;
    EXPECT_EQ(readOpenFile(reader, read), FileRead::whole);
    closeFile(reader);
    EXPECT_EQ(read, "old\r\n");
    EXPECT_EQ(bytesAt("RACE.HVX"), failure == 0 ? "new\r\n" : "old\r\n") << std::strerror(failure);
    EXPECT_EQ(names(), std::set<std::string>{"RACE.HVX"});
}

// Each step of a replacement and of a new file, failing in turn: the old
// file (or none) stays until the move, the new one stands after it, and no
// temporary file is left either way.
TEST_F(WindowsOneWriter, AFailureAtAnyStepLeavesTheOldFileAndNoTemporaryFile) {
    const struct {
        const char* what;
        std::optional<std::string> old;  // none: no file at the name
        int (*write)(const std::string& path, std::string_view contents);
    } writers[] = {
        {"a replacement", "old\r\n", replaceFileQuietly},
        {"a first replacement", std::nullopt, replaceFileQuietly},
        {"a new file", std::nullopt, createNewFile},
    };
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.what);
        fs::remove(at("RACE.HVX"));
        if (writer.old) write("RACE.HVX", *writer.old);
        failFileStep(0, 0);
        ASSERT_EQ(writer.write(at("RACE.HVX"), "new\r\n"), 0);
        const long steps = fileStepsTaken();
        // An open, a write, a flush, a close, the move and the folder's step
        // after it, as on Linux.
        ASSERT_GE(steps, 5);
        for (long step = 1; step <= steps; ++step) {
            SCOPED_TRACE("step " + std::to_string(step) + " of " + std::to_string(steps));
            fs::remove(at("RACE.HVX"));
            if (writer.old) write("RACE.HVX", *writer.old);
            failFileStep(step, ENOSPC);
            EXPECT_EQ(writer.write(at("RACE.HVX"), "new\r\n"), ENOSPC);
            clearChannelFaults();
            const bool moved = step == steps;  // only the step after the move is left
            if (moved) {
                EXPECT_EQ(bytesAt("RACE.HVX"), "new\r\n");
            } else if (writer.old) {
                EXPECT_EQ(bytesAt("RACE.HVX"), *writer.old);
            }
            const std::set<std::string> left =
                moved || writer.old ? std::set<std::string>{"RACE.HVX"} : std::set<std::string>{};
            EXPECT_EQ(names(), left);
        }
    }
}

TEST_F(WindowsOneWriter, ANewFileNeverTakesANameThatIsTaken) {
    write("RACE.HVX", "kept");
    EXPECT_EQ(createNewFile(at("RACE.HVX"), "new"), EEXIST);
    EXPECT_EQ(createNewFile(at("race.hvx"), "new"), EEXIST);  // in any letter case
    EXPECT_EQ(bytesAt("RACE.HVX"), "kept");
    fs::create_directory(at("folder"));
    EXPECT_NE(createNewFile(at("folder"), "new"), 0);
    EXPECT_TRUE(fs::is_directory(at("folder")));
    EXPECT_EQ(createNewFile(at("NEW.HVX"), "new"), 0);
    EXPECT_EQ(bytesAt("NEW.HVX"), "new");
    EXPECT_EQ(names(), (std::set<std::string>{"NEW.HVX", "RACE.HVX", "folder"}));
}

// A writer's temporary file goes once its writer has ended; the one of a
// process still running (this one) stays.
TEST_F(WindowsOneWriter, LeftTemporaryFilesGoOnceTheirWriterHasEnded) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    std::wstring command = L"cmd.exe /c exit 0";
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                               &startup, &child));
    WaitForSingleObject(child.hProcess, INFINITE);
    const long ended = static_cast<long>(child.dwProcessId);
    EXPECT_FALSE(processHasEnded(currentProcessId()));
    EXPECT_TRUE(processHasEnded(ended));  // its handle still open: the exit code answers
    const std::string running = ".RACE.HVX." + std::to_string(currentProcessId()) + ".1.0000abcd.part";
    const std::string left = ".RACE.HVX." + std::to_string(ended) + ".1.0000abcd.part";
    write("RACE.HVX", "race");
    write(running, "half");
    write(left, "half");
    removeLeftTemporaryFiles(at("RACE.HVX"));
    EXPECT_EQ(names(), (std::set<std::string>{"RACE.HVX", running}));
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
}

using WindowsStateLock = WindowsFiles;

TEST_F(WindowsStateLock, OneOpenHoldsTheLockUntilItLetsGo) {
    FileLock first = noLock;
    FileLock second = noLock;
    ASSERT_EQ(takeLock(at("own.lock"), true, first), 0);
    EXPECT_EQ(takeLock(at("own.lock"), false, second), EWOULDBLOCK);
    EXPECT_EQ(second, noLock);
    EXPECT_EQ(takeLock(at("own.lock"), true, second), EEXIST);
    releaseLock(first);
    EXPECT_EQ(takeLock(at("own.lock"), false, second), 0);
    EXPECT_NE(second, noLock);
    // The holder may remove the file it holds, as a left race's files go.
    removeFile(at("own.lock"));
    releaseLock(second);
    EXPECT_EQ(names(), std::set<std::string>{});
}

TEST_F(WindowsStateLock, NothingButAFileIsLocked) {
    fs::create_directory(at("folder"));
    FileLock lock = noLock;
    EXPECT_EQ(takeLock(at("folder"), false, lock), EINVAL);
    EXPECT_EQ(takeLock(at("none\\own.lock"), false, lock), ENOTDIR);
    EXPECT_EQ(lock, noLock);
}

TEST_F(WindowsStateLock, TheStateFolderIsMadeWithItsParentsAndIsPrivate) {
    const std::string state = folder + "\\Local/Halvex\\state";
    EXPECT_FALSE(folderIsPrivate(state));
    EXPECT_EQ(makeFolder(state), 0);
    EXPECT_TRUE(fs::is_directory(state));
    EXPECT_TRUE(folderIsPrivate(state));
    EXPECT_EQ(makeFolder(state + "\\"), 0);  // there already
    write("file", "");
    EXPECT_FALSE(folderIsPrivate(at("file")));
    EXPECT_EQ(makeFolder(at("file")), ENOTDIR);
    EXPECT_EQ(makeFolder(at("file\\below")), ENOTDIR);
}

TEST_F(WindowsStateLock, NamesTimesAndRenamesOfTheStateFolder) {
    const std::string name =
        "\xc3\x86gir \xe2\x80\x93 r\xc3\xa5"
        "ce.hvx";  // "Ægir – råce.hvx"
    ASSERT_EQ(replaceFileQuietly(at(name), "race"), 0);
    fs::create_directory(at("folder"));
    std::vector<std::string> listed = namesInFolder(folder);
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), (std::set<std::string>{name, "folder"}));
    EXPECT_TRUE(namesInFolder(at("none")).empty());

    const auto written = std::chrono::file_clock::to_sys(fs::last_write_time(pathOf(at(name))));
    const double expected = std::chrono::duration<double>(written.time_since_epoch()).count();
    EXPECT_NEAR(modifiedAt(at(name)), expected, 1.0);  // the C runtime's time is in whole seconds
    EXPECT_EQ(modifiedAt(at("none")), -1.0);

    write("other.hvx", "other");
    EXPECT_EQ(renameFile(at(name), at("other.hvx")), 0);
    EXPECT_EQ(bytesAt("other.hvx"), "race");
    EXPECT_EQ(renameFile(at(name), at("other.hvx")), ENOENT);
}

// LOCALAPPDATA names the state folder only when it is absolute.
TEST(WindowsStateFolder, ComesFromAnAbsoluteLocalAppData) {
    const char* const kept = std::getenv("LOCALAPPDATA");
    const std::string keptValue = kept != nullptr ? kept : "";
    // clang-format off
    const struct {
        const char* localAppData;  // null: unset
        const char* folder;
    } cases[] = {
        {"C:\\Users\\ann\\AppData\\Local", "C:\\Users\\ann\\AppData\\Local\\halvex"},
        {"d:/local/", "d:/local/halvex"},
        {"\\\\server\\share\\ann", "\\\\server\\share\\ann\\halvex"},
        {"Local\\AppData", ""},
        {"C:Local", ""},
        {"\\Local", ""},
        {nullptr, ""},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.localAppData != nullptr ? c.localAppData : "unset");
        if (c.localAppData != nullptr) {
            setEnvironment("LOCALAPPDATA", c.localAppData);
        } else {
            unsetEnvironment("LOCALAPPDATA");
        }
        EXPECT_EQ(stateFolder(), c.folder);
    }
    setEnvironment("LOCALAPPDATA", keptValue);
}

using WindowsNames = WindowsFiles;

// What the race-file channel sees at a name before it opens it.
TEST_F(WindowsNames, NamesThatCannotBeWrittenOrReadAreRefused) {
    write("RACE.HVX", "race");
    write("LOCKED.HVX", "race");
    fs::permissions(at("LOCKED.HVX"), fs::perms::owner_write, fs::perm_options::remove);
    fs::create_directory(at("folder"));
    // clang-format off
    const struct {
        std::string name;
        int writable;
    } cases[] = {
        {"RACE.HVX", 0},
        {"NONE.HVX", 0},
        {"LOCKED.HVX", EACCES},
        {"folder", EISDIR},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(writableName(at(c.name)), c.writable) << c.name;
    EXPECT_EQ(existingSpelling(at("race.hvx")), at("race.hvx"));
    EXPECT_TRUE(fileExists(at("race.hvx")));
    EXPECT_FALSE(fileExists(at("folder")));
    EXPECT_FALSE(fileExists(at("NONE.HVX")));
}

// Only a file on disk within the limit is read; a folder opens, to be
// told as one.
TEST_F(WindowsNames, OnlyAFileOnDiskIsRead) {
    write("RACE.HVX", "race\r\n");
    write("BIG.HVX", std::string(largestFileRead + 1, 'x'));
    write("LIMIT.HVX", std::string(largestFileRead, 'x'));
    fs::create_directory(at("folder"));
    const std::wstring pipeName = L"\\\\.\\pipe\\" + fs::path(folder).filename().wstring();
    HANDLE pipe = CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    // clang-format off
    const struct {
        const char* what;
        std::string path;
        bool folder;
        FileRead read;
        std::size_t size;
    } cases[] = {
        {"a race file", at("RACE.HVX"), false, FileRead::whole, 6},
        {"a file at the limit", at("LIMIT.HVX"), false, FileRead::whole, largestFileRead},
        {"a file past the limit", at("BIG.HVX"), false, FileRead::refused, 0},
        {"a folder", at("folder"), true, FileRead::refused, 0},
        {"the null device", "NUL", false, FileRead::refused, 0},
        {"a pipe", fs::path(pipeName).string(), false, FileRead::refused, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const FileHandle file = openToRead(c.path);
        ASSERT_NE(file, noFileHandle) << std::strerror(errno);
        EXPECT_EQ(isFolder(file), c.folder);
        std::string bytes = "left from before";
        EXPECT_EQ(readOpenFile(file, bytes), c.read);
        EXPECT_EQ(bytes.size(), c.size);
        closeFile(file);
    }
    CloseHandle(pipe);
}

TEST_F(WindowsNames, ANameThatCannotBeOpenedTellsWhy) {
    write("file", "");
    // clang-format off
    const struct {
        std::string path;
        int osError;  // as openFailure tells it
    } cases[] = {
        {at("NONE.HVX"), ENOENT},
        {at("none\\RACE.HVX"), ENOTDIR},
        {at("file\\RACE.HVX"), ENOTDIR},
        {at("RA?E.HVX"), EINVAL},
    };
    // clang-format on
    for (const auto& c : cases) {
        errno = 0;
        EXPECT_EQ(openToRead(c.path), noFileHandle) << c.path;
        EXPECT_EQ(openFailure(errno, c.path), c.osError) << c.path;
    }
}

// The failures no test can bring about in a folder of its own.
TEST(WindowsErrors, CodesTheTestsCannotCauseAreTheErrnoValuesTheyMean) {
    // clang-format off
    const struct {
        DWORD code;
        int osError;
    } cases[] = {
        {ERROR_SHARING_VIOLATION, EACCES},
        {ERROR_DISK_FULL, ENOSPC},
        {ERROR_HANDLE_DISK_FULL, ENOSPC},
        {ERROR_WRITE_PROTECT, EROFS},
        {ERROR_NOT_READY, EAGAIN},
        {ERROR_BAD_NETPATH, ENOTDIR},
        {ERROR_CRC, EIO},
        {ERROR_INVALID_DATA, EIO},  // none of the table's
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(errnoForWindowsError(c.code), c.osError) << c.code;
        errno = 0;
        SetLastError(c.code);
        EXPECT_EQ(lastErrorAsErrno(), c.osError) << c.code;
        EXPECT_EQ(errno, c.osError) << c.code;
    }
}

// Windows takes "\", "/" and a drive's ":" as separators.
TEST(WindowsPaths, FoldersAndNamesPartAtEverySeparator) {
    // clang-format off
    const struct {
        const char* path;
        const char* folder;
        const char* toOpen;
        const char* name;
    } cases[] = {
        {"C:\\Races\\RACE.HVX", "C:\\Races\\", "C:\\Races\\", "RACE.HVX"},
        {"C:/Races/RACE.HVX", "C:/Races/", "C:/Races/", "RACE.HVX"},
        {"Races\\2026/RACE.HVX", "Races\\2026/", "Races\\2026/", "RACE.HVX"},
        {"C:RACE.HVX", "C:", "C:", "RACE.HVX"},
        {"\\\\club\\races\\RACE.HVX", "\\\\club\\races\\", "\\\\club\\races\\", "RACE.HVX"},
        {"RACE.HVX", "", ".", "RACE.HVX"},
        {"C:\\Races\\", "C:\\Races\\", "C:\\Races\\", ""},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(folderOf(c.path), c.folder) << c.path;
        EXPECT_EQ(folderToOpen(c.path), c.toOpen) << c.path;
        EXPECT_EQ(nameOf(c.path), c.name) << c.path;
    }
}

TEST(WindowsPaths, ANameJoinsItsFolderWithOneSeparator) {
    // clang-format off
    const struct {
        const char* folder;
        const char* path;
    } cases[] = {
        {"C:\\Races", "C:\\Races\\RACE.HVX"},
        {"C:\\Races\\", "C:\\Races\\RACE.HVX"},
        {"C:/Races/", "C:/Races/RACE.HVX"},
        {"C:", "C:RACE.HVX"},
        {"", "RACE.HVX"},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(pathIn(c.folder, "RACE.HVX"), c.path) << c.folder;
}

using WindowsDirectory = WindowsFiles;

TEST_F(WindowsDirectory, ListsTheFilesOfAFolderAndTellsItsFullName) {
    write("RACE.HVX", "race");
    write("notes.txt", "notes");
    fs::create_directory(at("SUB.HVX"));
    std::vector<std::string> files;
    EXPECT_EQ(regularFilesIn(folder, files), 0);
    EXPECT_EQ(std::set<std::string>(files.begin(), files.end()), (std::set<std::string>{"RACE.HVX", "notes.txt"}));
    EXPECT_EQ(regularFilesIn(at("SUB.HVX"), files), 0);
    EXPECT_TRUE(files.empty());
    for (const std::string& missing : {at("none"), at("RACE.HVX")}) {
        EXPECT_EQ(directoryError(regularFilesIn(missing, files)), 76) << missing;
    }

    const std::string full = fs::canonical(folder).string();
    EXPECT_EQ(fullPathOf(folder + "/"), full);
    EXPECT_EQ(fullPathOf(folder + "\\SUB.HVX\\..\\"), full);
    EXPECT_EQ(fullPathOf(folder.substr(0, 3)), folder.substr(0, 3));  // a drive's root keeps its "\"
    EXPECT_GT(freeSpace(folder), 0);
    EXPECT_EQ(freeSpace(at("none")), -1);
}

// The time of day agrees with the system's local time, which asks the
// time zone at every call, to within the second that may turn between.
TEST(WindowsClock, GivesTheLocalTimeOfDay) {
    SYSTEMTIME local{};
    GetLocalTime(&local);
    const double expected = local.wHour * 3600.0 + local.wMinute * 60.0 + local.wSecond;
    const double apart =
        std::fmod(localClockSeconds() - expected + 1.5 * secondsPerDay, secondsPerDay) - 0.5 * secondsPerDay;
    EXPECT_GE(apart, 0.0);
    EXPECT_LT(apart, 2.0);
}

}  // namespace
}  // namespace halvex
