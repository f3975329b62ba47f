// The listing of a directory's race files, the same on every system.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <string_view>
#include <vector>

#include "platform/directory.h"
#include "platform/platform.h"

namespace halvex {

int directoryError(int osError) { return osError == ENOENT || osError == ENOTDIR ? 76 : errorNumberForErrno(osError); }

namespace {

std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

constexpr std::size_t cellWidth = 18;

// "NAME    .EXT      ": the name padded to 8, a point, the extension
// padded to 3 and 6 blanks. A longer name runs on into the blanks; one too
// long for the cell is cut, a "~" where it is cut, so that a blank still
// parts it from the next cell.
std::string cellOf(const std::string& fileName) {
    auto dot = fileName.rfind('.');
    std::string name = fileName.substr(0, dot);
    const std::string extension = "." + padded(fileName.substr(dot + 1), 3);
    const std::size_t room = cellWidth - 1 - extension.size();
    if (name.size() > room) name = name.substr(0, room - 1) + "~";
    return padded(padded(name, 8) + extension, cellWidth);
}

bool matches(const std::string& name, const std::string& extension) {
    if (name.size() <= extension.size()) return false;
    const std::string_view end = std::string_view(name).substr(name.size() - extension.size());
    return std::equal(end.begin(), end.end(), extension.begin(), extension.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

void lineOut(const std::string& text) {
    putText(text);
    if (cursorColumn() != 1) newLine();
}

}  // namespace

void listDirectory(const std::string& directory, const std::string& extension) {
    std::vector<std::string> names;
    if (int osError = regularFilesIn(directory, names); osError != 0) return reportFailure(directoryError(osError));
    std::erase_if(names, [&](const std::string& name) { return !matches(name, extension); });
    std::sort(names.begin(), names.end());

    lineOut(fullPathOf(directory));
    if (names.empty()) return reportFailure(53);
    for (const std::string& name : names) {
        const std::string cell = cellOf(name);
        if (cursorColumn() != 1 && cursorColumn() - 1 + static_cast<int>(cell.size()) > screenColumns) newLine();
        putText(cell);
    }
    if (cursorColumn() != 1) newLine();
    lineOut(" " + std::to_string(freeSpace(directory)) + " Bytes free");
}

}  // namespace halvex
