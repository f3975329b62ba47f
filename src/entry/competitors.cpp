// The competitor editor. Each field is stored the moment it is left,
// whatever key left it; F1 and F2 step through the records, F5 opens the
// picker, F10 stamps the finish time and F6 blanks the record.
#include "entry/competitors.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/race_data.h"
#include "core/text.h"
#include "core/time_values.h"
#include "entry/picker.h"
#include "platform/error_codes.h"
#include "platform/platform.h"
#include "ui/fields.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/time_field.h"

namespace halvex {

namespace {

constexpr int labelColumn = 22;
constexpr int valueColumn = 36;
constexpr int helmField = 1;
constexpr int classField = 4;
constexpr int handicapField = 5;
constexpr int finishField = 6;
constexpr int lapsField = 7;
constexpr int lastField = 8;

struct FieldPlace {
    const char* label;
    int row;
    int width;
};

// Fields 1 to 8.
const FieldPlace fieldPlaces[lastField] = {
    {"Helm        :", 9, 20},  {"Crew        :", 10, 20}, {"Sail Number*:", 11, 10}, {"Class*      :", 12, 20},
    {"Handicap*   :", 13, 4},  {"Finish Time :", 15, 0},  {"Laps        :", 16, 1},  {"Result Code :", 17, 3},
};

const FieldPlace& placeOf(int field) { return fieldPlaces[field - 1]; }

std::string threeColumns(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%3d", n);
    return text;
}

// Laps as one column; a number too wide for it comes out whole behind "%".
std::string lapsText(std::int16_t laps) {
    if (laps == 0) return " ";
    if (laps > 0 && laps <= 9) return std::to_string(laps);
    return "%" + std::to_string(laps);
}

void drawScreen() {
    setColours(normalForeground, screenBackground);
    clearScreen();
    showFileName();
    setColours(7, screenBackground);
    putTextAt(20, 17, "F1 - Previous Competitor  F5 - Select from list");
    putTextAt(21, 17, "F2 - Next Competitor      F10 - Insert Current Time");
    putTextAt(22, 17, "F4 - Exit to Menu         *required field");
    setColours(normalForeground, screenBackground);
    std::int16_t column = 0;
    std::int16_t row = 0;
    drawWindow(column, row, 39, 11, "Competitor:    ", true);
    for (const auto& place : fieldPlaces) putTextAt(place.row, labelColumn, place.label);
}

void drawValues(std::int16_t number) {
    const Competitor& c = competitors[number];
    fieldColours(false);
    putTextAt(7, 34, threeColumns(number));
    for (int row = 9; row <= 13; ++row) putTextAt(row, valueColumn, std::string(20, ' '));
    putTextAt(9, valueColumn, c.helm.stored());
    putTextAt(10, valueColumn, c.crew.stored());
    putTextAt(11, valueColumn, c.sailNo.stored());
    putTextAt(12, valueColumn, c.boatClass.stored());
    putTextAt(15, valueColumn, formatTime(static_cast<float>(c.finishTime)));
    putTextAt(16, valueColumn, lapsText(c.laps));
    putTextAt(17, valueColumn, c.resultCode.stored());
    if (starMode) {
        // In a star race the handicap is a time allowance in seconds.
        std::int16_t hours = 0;
        std::int16_t minutes = 0;
        std::int16_t seconds = 0;
        splitTime(static_cast<float>(c.handicap), hours, minutes, seconds);
        putTextAt(13, valueColumn, twoDigits(minutes) + ":" + twoDigits(seconds));
    } else if (c.handicap > 0) {
        putTextAt(13, valueColumn - 1, " " + std::to_string(c.handicap));
    }
}

template <std::size_t Width>
void editStoredText(FixedText<Width>& stored, int field, bool upperCase) {
    std::string text = stored.str();
    editText(text, valueColumn, placeOf(field).row, placeOf(field).width, true, upperCase, keyResult);
    stored = text;
}

void editHandicap(Competitor& c) {
    std::string text = c.handicap == 0 ? std::string() : std::to_string(c.handicap);
    editText(text, valueColumn, placeOf(handicapField).row, placeOf(handicapField).width, true, false, keyResult);
    const double number = leadingNumber(text);
    if (number > 0) {
        checkRange(text, lowestHandicap, highestHandicap, errorHandicapRange);
        if (errorFlag) clearErrorState();
    }
    // The field is four columns wide, so the number always fits.
    c.handicap = static_cast<std::int16_t>(roundHalfEven(number));
}

void editFinishTime(std::int16_t number) {
    Competitor& c = competitors[number];
    const float typed = editTime(static_cast<float>(c.finishTime), valueColumn, placeOf(finishField).row, keyResult);
    c.finishTime = roundHalfEven(typed);
    if (c.finishTime > 0 && static_cast<double>(c.finishTime) < startTime) {
        raiseError(errorFinishBeforeStart);
        clearErrorState();
        keyResult = endNone;
    }
    drawValues(number);
}

void editField(std::int16_t number, int field) {
    Competitor& c = competitors[number];
    switch (field) {
        case 1: editStoredText(c.helm, field, false); break;
        case 2: editStoredText(c.crew, field, false); break;
        case 3: editStoredText(c.sailNo, field, false); break;
        case classField:
            editStoredText(c.boatClass, field, false);
            lookupHandicap(number);
            drawValues(number);
            break;
        case handicapField: editHandicap(c); break;
        case finishField: editFinishTime(number); break;
        case lapsField:
            c.laps = editDigit(c.laps, valueColumn, placeOf(field).row, true, keyResult);
            drawValues(number);
            break;
        default: editStoredText(c.resultCode, field, true); break;
    }
}

// A record with no helm yet is started from its first field.
void openRecord(std::int16_t number, int& field) {
    if (competitors[number].helm.blank()) field = helmField;
    drawValues(number);
}

}  // namespace

void lookupHandicap(std::int16_t number) {
    Competitor& c = competitors[number];
    std::string key = removeBlanks(c.boatClass.stored());
    for (char& ch : key) {
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    }
    // An empty Class field names no class: the unused rows of the table
    // are blank too, and would wipe a handicap typed by hand.
    if (key.empty()) return;
    for (int k = 1; k <= maxClasses; ++k) {
        if (removeBlanks(handicapTable[k].className.stored()) == key) {
            c.handicap = handicapTable[k].handicapNumber;
            return;
        }
    }
}

void deleteCompetitor(std::int16_t number) {
    showMessage("Delete Competitor", "Are you sure you <Y/N>", "", "", "");
    if (answeredYes()) {
        // Laps and the result code stay with the place in the list.
        Competitor& c = competitors[number];
        const std::int16_t laps = c.laps;
        const FixedText<3> resultCode = c.resultCode;
        c = Competitor{};
        c.laps = laps;
        c.resultCode = resultCode;
    }
    drawScreen();
    drawValues(number);
}

void editCompetitors(std::int16_t& number) {
    keyResult = endNone;
    int field = helmField;
    cursorVisible = flagTrue;
    drawScreen();
    openRecord(number, field);
    for (;;) {
        editField(number, field);
        bool recordChanged = false;
        switch (keyResult) {
            case endUp:
                if (field > 1) --field;
                break;
            case endDown:
            case endEnter:
                if (field < lastField) ++field;
                break;
            case 1:
                if (number > 1) {
                    --number;
                    recordChanged = true;
                }
                break;
            case 2:
                if (number < maxCompetitors) {
                    ++number;
                    recordChanged = true;
                }
                break;
            case endF4:
            case endEscape:
                return;
            case 5:
                number = pickCompetitor(number);
                drawScreen();
                openRecord(number, field);
                break;
            case 6:
                deleteCompetitor(number);
                break;
            case endF10:
                competitors[number].finishTime = static_cast<std::int32_t>(std::floor(clockSeconds()));
                drawValues(number);
                break;
            default:
                break;
        }
        if (recordChanged) openRecord(number, field);
    }
}

}  // namespace halvex
