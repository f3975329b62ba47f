// A shared library opened by name at run time, for a part of the program
// that only some runs use: its functions and variables looked up by name.
#pragma once

#include <dlfcn.h>

#include <string>

namespace halvex {

// Looks the name up in the opened library (and the libraries it brought
// in); false when it has no such name.
template <typename Pointer>
bool lookUp(void* handle, const char* name, Pointer& pointer) {
    pointer = reinterpret_cast<Pointer>(dlsym(handle, name));
    return pointer != nullptr;
}

// Why a library could not be opened or lacked a name, in the loader's
// words, once an opening or a look-up has failed; the handle, when there
// is one, is let go.
inline std::string openingTrouble(void* handle, const std::string& file) {
    // Copied first: letting the library go may overwrite the loader's words.
    const char* reason = dlerror();
    std::string trouble = reason != nullptr ? reason : file + " cannot be opened";
    if (handle != nullptr) dlclose(handle);
    return trouble;
}

}  // namespace halvex
