// What every screen test needs: the virtual backend with the program's
// state at its start-up values, and the screen read back as text.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/virtual_backend.h"
#include "support/expect_screen.h"

namespace halvex {

// The screen's row as UTF-8 text (frames and shades as their Unicode
// look-alikes), all 80 columns.
std::string rowText(int row);
// Columns first..last of a row.
std::string rowText(int row, int first, int last);
// The whole screen, one line a row with "|" at the right edge, for failure
// messages and for writing new expectations.
std::string screenDump();
const Cell& cellAt(int row, int column);

// Colours of a cell as "fg/bg", e.g. "15/13".
std::string coloursAt(int row, int column);
// True when every cell of the span has the colours "fg/bg".
::testing::AssertionResult spanHasColours(int row, int first, int last, const std::string& colours);

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a procedure until the key script is used up (the program then
    // waits for a key that never comes) or the procedure returns. Returns
    // true when it returned by itself.
    bool run(const std::function<void()>& procedure);

    // A fresh folder for the files of this test, removed afterwards.
    const std::string& tempFolder();

    VirtualBackend keyboard;

private:
    std::string folder;
};

// For entry fields: a cleared screen in the window colours, and the cursor
// kept visible across clock ticks as the forms keep it.
class FieldTest : public ScreenTest {
protected:
    void SetUp() override;
};

}  // namespace halvex
