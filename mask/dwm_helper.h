#pragma once

namespace duskpane {

// The process's one helper for questions to the desktop window manager.
class DwmHelper {
public:
    // Whether desktop composition is on; false when the question fails.
    bool isCompositionEnabled() const;
};

}  // namespace duskpane
