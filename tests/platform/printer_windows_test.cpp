// The Windows printer: a file named by HALVEX_PRINTER gets the bytes as
// they come, appended to; without it the default printer is the one, and
// none is "not ready". No test sends anything to a real printer.
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/error_codes.h"
#include "platform/printer.h"

namespace halvex {
namespace {

namespace fs = std::filesystem;

// Sets the variable for the system and for the C runtime, whose copy
// getenv reads; nullopt unsets it.
void setEnvironment(const wchar_t* name, const std::optional<std::wstring>& value) {
    SetEnvironmentVariableW(name, value ? value->c_str() : nullptr);
    _wputenv_s(name, value ? value->c_str() : L"");
}

std::optional<std::wstring> environmentValue(const wchar_t* name) {
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0) return std::nullopt;
    std::wstring value(size, L'\0');
    value.resize(GetEnvironmentVariableW(name, value.data(), size));
    return value;
}

bool defaultPrinterSet() {
    DWORD size = 0;
    return GetDefaultPrinterW(nullptr, &size) || GetLastError() == ERROR_INSUFFICIENT_BUFFER;
}

class WindowsPrinter : public ::testing::Test {
protected:
    void SetUp() override {
        saved = environmentValue(L"HALVEX_PRINTER");
        folder = fs::temp_directory_path() / ("halvex-printer-" + std::to_string(GetCurrentProcessId()));
        fs::remove_all(folder);
        ASSERT_TRUE(fs::create_directory(folder));
        setEnvironment(L"HALVEX_PRINTER", std::nullopt);
        printerJobCancel();
    }
    void TearDown() override {
        printerJobCancel();
        setEnvironment(L"HALVEX_PRINTER", saved);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    static std::string contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path folder;

private:
    std::optional<std::wstring> saved;
};

TEST_F(WindowsPrinter, FileGetsTheBytesUnchangedPieceByPieceAndIsAppendedTo) {
    const fs::path file = folder / "printer.out";
    std::ofstream(file, std::ios::binary) << "Earlier\r\n";
    setEnvironment(L"HALVEX_PRINTER", file.wstring());
    std::string expected = "Earlier\r\n";
    for (const char* body : {"Caf\x82 \xC4\xC4\r\n", "Second\r\n"}) {
        SCOPED_TRACE(body);
        EXPECT_EQ(printerJobWrite("\r\n"), 0);
        expected += "\r\n";
        EXPECT_EQ(contents(file), expected);  // written as the lines come
        EXPECT_EQ(printerJobWrite(body), 0);
        EXPECT_EQ(printerJobWrite("\f\r\n"), 0);
        expected += body + std::string("\f\r\n");
        EXPECT_EQ(contents(file), expected);
    }
}

TEST_F(WindowsPrinter, ProbeFailsWithoutAFileToWriteOrAPrinter) {
    const struct {
        const char* name;
        std::optional<fs::path> printer;  // HALVEX_PRINTER; nullopt: unset
    } cases[] = {
        {"no such folder", folder / "missing" / "printer.out"},
        {"a folder", folder},
        {"unset, and no default printer", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Never a printout on a machine's real printer.
        if (!c.printer && defaultPrinterSet()) continue;
        setEnvironment(L"HALVEX_PRINTER", c.printer ? std::optional<std::wstring>(c.printer->wstring()) : std::nullopt);
        EXPECT_EQ(printerJobWrite("\r\n"), errorDeviceTimeout);
        // Nothing was begun: the next write is a probe again.
        EXPECT_EQ(printerJobWrite("\r\n"), errorDeviceTimeout);
    }
}

}  // namespace
}  // namespace halvex
