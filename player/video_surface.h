#pragma once
// The child window a player draws into, placed at the player's area inside the
// caller's window. It is black wherever no frame is drawn: before the first
// frame, after a file that cannot be played, and in the margins of a video
// without pictures.
#include <windows.h>

#include <functional>
#include <memory>

namespace duskpane::player {

class VideoSurface {
public:
    // paintVideo redraws the current frame and says whether there was one.
    VideoSurface(HWND parent, const RECT& area, std::function<bool()> paintVideo);
    ~VideoSurface();
    VideoSurface(const VideoSurface&) = delete;
    VideoSurface& operator=(const VideoSurface&) = delete;

    // nullptr when the window could not be made or has been destroyed with
    // its parent.
    HWND window() const { return window_; }
    SIZE size() const { return size_; }
    void repaint();
    // Into another parent, its top-left corner at `at`, shown.
    void moveInto(HWND parent, POINT at);
    // Hidden and out of its parent, so that it outlives the parent's destruction.
    void takeOut();
    // Taken out for good: it paints black from now on, whatever its player was.
    void retire();

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void paint();

    HWND window_ = nullptr;
    SIZE size_;
    std::function<bool()> paintVideo_;
};

// The window of the last player released, kept hidden until the next one is
// released or the library unloaded: under Wine the renderer's own thread may
// still draw into it for a moment after the player has shut down, and a window
// destroyed under it had Wine size that drawing from freed state, which X
// refused with an error that ended the process.
void retireSurface(std::unique_ptr<VideoSurface> surface);

// Called when the library is unloaded: destroys the retired window, as a class
// left registered would point at code that is gone.
void unregisterSurfaceClass();

}  // namespace duskpane::player
