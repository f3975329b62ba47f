// What the race-file tests share: a data path in the test's own folder,
// fixtures read as bytes, and the channel's failures switched off again.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "core/race_data.h"
#include "errors/error_trap.h"
#include "platform/channel_faults.h"
#include "support/screen_test.h"
#include "support/source_files.h"

namespace halvex {

class FilesTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        dataPath = tempFolder() + "/";
    }
    void TearDown() override {
        clearChannelFaults();
        ScreenTest::TearDown();
    }
    static std::string fixture(const std::string& name) { return sourceFileBytes("tests/files/fixtures/" + name); }
    static std::string bytesOf(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void writeData(const std::string& name, const std::string& bytes) {
        std::ofstream(dataPath + name, std::ios::binary) << bytes;
    }
    std::string dataBytes(const std::string& name) { return bytesOf(dataPath + name); }
    bool screenShows(const std::string& text) { return screenDump().find(text) != std::string::npos; }
    // Runs a procedure that the error trap may abandon; "restarted" when it did.
    std::string outcome(const std::function<void()>& procedure) {
        try {
            return run(procedure) ? "returned" : "waiting";
        } catch (const RestartAtMainLoop&) {
            return "restarted";
        }
    }
};

}  // namespace halvex
