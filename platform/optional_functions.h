#pragma once
// Every function the program takes from a library at run time, in one table:
// the library, the exported name and its type. Windows Vista and 7 lack some of
// them, and the player library is absent in
// the modes without a clip, so none is looked up before its first call; a
// missing one then ends the program with a message that names library and
// function. Only platform code includes this.
#include <windows.h>
#include <objidl.h>

#include "platform/desktop_composition.h"
#include "platform/optional_library.h"
#include "player/aplayer_api.h"

namespace duskpane::platform::optional {

// X(library, exported name, function pointer type)
#define DUSKPANE_OPTIONAL_FUNCTIONS(X)                                                                         \
    /* Vista and 7: the blur behind a window; 8 and later answer but draw none. */                           \
    X(dwmapi, DwmEnableBlurBehindWindow, HRESULT(WINAPI*)(HWND, const BlurBehindRecord*))                     \
    X(dwmapi, DwmIsCompositionEnabled, HRESULT(WINAPI*)(BOOL*))                                                \
    /* Exported but undocumented; see desktop_composition.h. */                                               \
    X(user32, SetWindowCompositionAttribute, BOOL(WINAPI*)(HWND, WindowCompositionAttributeData*))            \
    /* Since Vista. */                                                                                         \
    X(kernel32, QueryFullProcessImageNameA, BOOL(WINAPI*)(HANDLE, DWORD, LPSTR, PDWORD))                       \
    /* Our own video-player library, beside the program. */                                                   \
    X(player, APlayer_Create, APlayerCreateFunction)                                                           \
    X(player, APlayer_SetVolume, APlayerSetVolumeFunction)                                                     \
    X(player, APlayer_SetConfigA, APlayerSetConfigFunction)                                                    \
    X(player, APlayer_OpenA, APlayerOpenFunction)                                                              \
    X(player, APlayer_Play, APlayerControlFunction)                                                            \
    X(player, APlayer_Pause, APlayerControlFunction)                                                           \
    X(player, APlayer_Close, APlayerControlFunction)                                                           \
    X(player, APlayer_SetWindow, APlayerSetWindowFunction)

// Each entry becomes a function that answers the address, looked up at its first call.
#define DUSKPANE_DECLARE_OPTIONAL_FUNCTION(library, name, type) \
    using name##Pointer = type;                                 \
    name##Pointer name();
DUSKPANE_OPTIONAL_FUNCTIONS(DUSKPANE_DECLARE_OPTIONAL_FUNCTION)
#undef DUSKPANE_DECLARE_OPTIONAL_FUNCTION

}  // namespace duskpane::platform::optional
