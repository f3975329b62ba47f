// The user this program runs as, for the owner of the folders it makes and
// the check that the state folder is the user's own.
#pragma once

#include <memory>

namespace halvex {

// This process's user, a TOKEN_USER; null when the token cannot be read.
std::unique_ptr<char[]> tokenUser();

}  // namespace halvex
