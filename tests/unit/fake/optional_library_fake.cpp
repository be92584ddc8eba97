/*
 * Answers every function lookup with null, after recording which library and function were asked
 * for.
 */
#include <string>

#include "platform/optional_library.h"
#include "tests/unit/fake/fakes.h"

namespace duskpane::platform {

void* requireFunction(const char* library, const char* function, LibrarySource) {
    fake::record(std::string("requireFunction ") + library + " " + function);
    return nullptr;
}

}  // namespace duskpane::platform
