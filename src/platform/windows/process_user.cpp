// The process token's user.
#include "platform/windows/process_user.h"

#include <windows.h>

namespace halvex {

// The SID lies inside the returned block, so User.Sid is good only while the caller keeps that
// block.
std::unique_ptr<char[]> tokenUser() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return nullptr;
    DWORD size = 0;
    // With no buffer this call fails but sets the size needed, SID included.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    auto user = size != 0 ? std::make_unique<char[]>(size) : nullptr;
    if (user && !GetTokenInformation(token, TokenUser, user.get(), size, &size)) user.reset();
    CloseHandle(token);
    return user;
}

}  // namespace halvex
