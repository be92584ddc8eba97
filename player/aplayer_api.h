#pragma once
// The functions of APlayerCaller.dll, the video-player library, as both the
// library and the program declare them. Every argument and result is a 32-bit
// value; every function is __stdcall and exported under its plain name.
// What the library does with each call is told where it defines them, in
// player/exports.cpp.
#include <cstdint>

#define APLAYER_CALL __stdcall

extern "C" {

// Notifications the library may call back; the program's do nothing, and the
// library never calls them.
typedef void(APLAYER_CALL* APlayerCallbackA)(std::int32_t, std::int32_t, std::int32_t);
typedef void(APLAYER_CALL* APlayerCallbackB)(std::int32_t, std::int32_t);
typedef void(APLAYER_CALL* APlayerCallbackC)();

// A player drawing into `window` at (left, top) with the given size; 0 on failure.
// The last five arguments are reserved and passed as 0.
typedef std::int32_t(APLAYER_CALL* APlayerCreateFunction)(std::int32_t window, std::int32_t left, std::int32_t top,
                                                          std::int32_t width, std::int32_t height,
                                                          APlayerCallbackA, APlayerCallbackB, APlayerCallbackC,
                                                          std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                                          std::int32_t);
typedef std::int32_t(APLAYER_CALL* APlayerSetVolumeFunction)(std::int32_t player, std::int32_t volume);
typedef std::int32_t(APLAYER_CALL* APlayerSetConfigFunction)(std::int32_t player, std::int32_t item,
                                                             const char* value);
typedef std::int32_t(APLAYER_CALL* APlayerOpenFunction)(std::int32_t player, const char* path);
typedef std::int32_t(APLAYER_CALL* APlayerControlFunction)(std::int32_t player);  // Play, Pause, Close
// Moves a player's picture into `window` at (left, top), keeping its size;
// window 0 takes it out of every window.
typedef std::int32_t(APLAYER_CALL* APlayerSetWindowFunction)(std::int32_t player, std::int32_t window,
                                                             std::int32_t left, std::int32_t top);

}  // extern "C"
