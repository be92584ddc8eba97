/*
 * Reports the Windows version held in the fake's state, 10.0 unless a test sets another, without
 * recording the call.
 */
#include "tests/unit/fake/os_version_fake.h"

#include "tests/unit/fake/fakes.h"

namespace duskpane::fake {

OsVersionFake& osVersionFake() { return lastingState<OsVersionFake>(); }
void resetOsVersionFake() { osVersionFake() = OsVersionFake{}; }

}  // namespace duskpane::fake

namespace duskpane::platform {

OsVersion processOsVersion() { return fake::osVersionFake().osVersion; }

}  // namespace duskpane::platform
