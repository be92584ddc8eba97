#pragma once

namespace duskpane::platform {

// Where a library that the program loads by name at run time may come from.
enum class LibrarySource {
    System,       // the system directory only, so a DLL planted beside us is never taken
    ProgramThenSearchPath,  // the program's folder, then the normal search path
};

// Resolves a function of an optional library at its first use. When the library
// or the function is missing the program cannot go on: a message names both and
// the process ends.
void* requireFunction(const char* library, const char* function, LibrarySource source);

template <typename FunctionPointer>
FunctionPointer requireFunctionAs(const char* library, const char* function, LibrarySource source) {
    return reinterpret_cast<FunctionPointer>(requireFunction(library, function, source));
}

}  // namespace duskpane::platform
