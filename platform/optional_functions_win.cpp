#include "platform/optional_functions.h"

namespace duskpane::platform::optional {

namespace {

struct Library {
    const char* file;
    LibrarySource source;
};

constexpr Library dwmapi{"dwmapi.dll", LibrarySource::System};
constexpr Library user32{"user32.dll", LibrarySource::System};
constexpr Library kernel32{"kernel32.dll", LibrarySource::System};
// Beside the program first: it ships with it.
constexpr Library player{"APlayerCaller.dll", LibrarySource::ProgramThenSearchPath};

}  // namespace

#define DUSKPANE_DEFINE_OPTIONAL_FUNCTION(library, name, type)                                     \
    name##Pointer name() {                                                                         \
        static const auto address =                                                                \
            reinterpret_cast<name##Pointer>(requireFunction(library.file, #name, library.source)); \
        return address;                                                                            \
    }
DUSKPANE_OPTIONAL_FUNCTIONS(DUSKPANE_DEFINE_OPTIONAL_FUNCTION)
#undef DUSKPANE_DEFINE_OPTIONAL_FUNCTION

}  // namespace duskpane::platform::optional
