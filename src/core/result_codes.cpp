// The known result codes.
#include "core/result_codes.h"

#include "core/text.h"

namespace halvex {

namespace {

// Tells a result code's kind by looking it up in a fixed table: the text loses its outer blanks,
// is compared with each entry in turn, and takes the kind of the one it equals.
struct KnownCode {
    std::string_view code;
    ResultCodeKind kind;
};

// The rules' list since their 2021 edition, which brought NSC in and took
// DGM out (DNE stands for it now).
constexpr KnownCode knownCodes[] = {
    {"DNC", ResultCodeKind::scoring}, {"DNS", ResultCodeKind::scoring}, {"OCS", ResultCodeKind::scoring},
    {"ZFP", ResultCodeKind::scoring}, {"UFD", ResultCodeKind::scoring}, {"BFD", ResultCodeKind::scoring},
    {"SCP", ResultCodeKind::scoring}, {"NSC", ResultCodeKind::scoring}, {"DNF", ResultCodeKind::scoring},
    {"RET", ResultCodeKind::scoring}, {"DSQ", ResultCodeKind::scoring}, {"DNE", ResultCodeKind::scoring},
    {"RDG", ResultCodeKind::scoring}, {"DPI", ResultCodeKind::scoring}, {"OOD", ResultCodeKind::duty},
    {"DUT", ResultCodeKind::duty},
};

// Raises only code to capitals, so known must be in capitals already, as the table's entries are:
// "dnf" finds "DNF".
bool sameInCapitals(std::string_view code, std::string_view known) {
    // Equal lengths keep known[k] inside its text in the loop below.
    if (code.size() != known.size()) return false;
    for (std::size_t k = 0; k < code.size(); ++k) {
        if (capital(code[k]) != known[k]) return false;
    }
    return true;
}

}  // namespace

ResultCodeKind resultCodeKind(std::string_view code) {
    code = blanksSkipped(code);
    // Without this a blank field would match no entry and come out as unknown.
    if (code.empty()) return ResultCodeKind::none;
    for (const KnownCode& known : knownCodes) {
        if (sameInCapitals(code, known.code)) return known.kind;
    }
    // Blanks inside the text stay, so "D NF" ends here.
    return ResultCodeKind::unknown;
}

}  // namespace halvex
