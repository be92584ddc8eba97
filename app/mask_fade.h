#pragma once

namespace duskpane {

// How often a fade steps. Each step reads its level from the clock, so a
// late tick catches up instead of making the fade last longer.
constexpr unsigned fadeStepMs = 15;

// Switched on: the masks are shown and rise from where they stand to their
// own opacity over "淡入淡出"; a fade out still running turns back.
void fadeMasksIn();
// Switched off: the masks sink from where they stand to clear over
// "淡入淡出", then hide; a fade in still running turns back.
void fadeMasksOut();
// A reload: the masks go clear now, the rebuild that follows opens its
// windows clear, and they rise from the moment they open.
void fadeRebuiltMasksIn();
// The rebuild is about to open its windows: a reload's rise starts now.
void onMasksOpening();
void onFadeTimerTick();

}  // namespace duskpane
