// Screen primitives: colour schemes, the current colours that survive the
// clock tick, framed windows with shadows, centred lines, the status line,
// opening a screen and waiting for a key.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/geometry.h"

namespace halvex {

// Code page 437 frame and shade characters.
constexpr char frameTopLeft = '\xDA';
constexpr char frameHorizontal = '\xC4';
constexpr char frameTopRight = '\xBF';
constexpr char frameVertical = '\xB3';
constexpr char frameBottomLeft = '\xC0';
constexpr char frameBottomRight = '\xD9';
constexpr char shadowCharacter = '\xB0';

void setColourScheme(bool monochrome);
// Flips the scheme in force (F1 in a menu, Screen Mode in the Options menu).
void toggleColourScheme();
void setColours(int foreground, int background);
// The pair for anything highlighted: reverse video in the monochrome scheme.
void highlightColours();
void fieldColours(bool active);

void centreText(std::string_view text, int row, bool highlight);
void drawWindow(std::int16_t& column, std::int16_t& row, int width, int height, std::string_view title, bool centre);
// drawWindow at a fixed place, for callers that need no position back.
void drawWindowAt(int column, int row, int width, int height, std::string_view title);

void showFileName();

// How a screen opens: in the screen's colours on a cleared screen, with the
// status line (the race file's name and the clock on row 1) at once, or
// plain for a screen that draws it later itself, as a menu does.
enum class Opening { plain, withStatusLine };
void openScreen(Opening opening = Opening::plain);

// Waits for one key (the clock tick runs meanwhile) and returns its text.
std::string waitKey();
void pause();

// Writes text at a position in the current colours.
void putTextAt(int row, int column, std::string_view text);

}  // namespace halvex
