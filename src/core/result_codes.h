// The result codes the program knows: the scoring abbreviations of the
// racing rules (Appendix A) and the club's codes of race duty. The
// competitor editor says when a code is neither; the series scores duty as
// it scores redress.
#pragma once

#include <string_view>

namespace halvex {

enum class ResultCodeKind {
    none,     // blank: the boat has no result code
    scoring,  // one of the racing rules' scoring abbreviations
    duty,     // the boat ran the race (OOD, DUT) instead of sailing it
    unknown,
};

// What the code is, in any letter case, blanks around it ignored.
ResultCodeKind resultCodeKind(std::string_view code);

}  // namespace halvex
