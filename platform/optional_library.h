#pragma once

namespace duskpane::platform {

// Where a library that the program loads by name at run time may come from.
enum class LibrarySource {
    System,       // the system directory only, so a DLL planted beside us is never taken
    ProgramThenSearchPath,  // the program's folder, then the normal search path
};

// Looks up a function of a library that the program loads at run time (the
// table in optional_functions.h says which). When the library
// or the function is missing the program cannot go on: a message names both and
// the process ends.
void* requireFunction(const char* library, const char* function, LibrarySource source);

}  // namespace duskpane::platform
