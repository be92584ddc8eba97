#pragma once
#include <cstdint>
#include <string>

#include "platform/types.h"

// The Win32 and GDI+ operations of the layered picture surface.
namespace duskpane::platform {

// A GDI+ picture decoded from bytes, together with the memory it was decoded
// from (GDI+ may read it whenever the picture is drawn); 0 for none.
using PictureId = std::uintptr_t;

// Window properties the surface keeps on its window.
inline constexpr const char* timerProperty = "PngControl_Time";
inline constexpr const char* backImageProperty = "PngControl_BackImage";  // the GDI+ image

// GetPropA / SetPropA; 0 when the property is missing.
std::uintptr_t windowProperty(WindowId window, const std::string& name);
void setWindowProperty(WindowId window, const std::string& name, std::uintptr_t value);
// SetWindowLongA(GWL_EXSTYLE): exactly this extended style.
void setExtendedStyle(WindowId window, std::uint32_t style);
// The thread's caret, without a bitmap; the system never shows it.
void createCaret(WindowId window, int width, int height);
// A timer on the window whose procedure blinks the caret of a skinned edit field.
void startBlinkTimer(WindowId window, unsigned timerId, unsigned periodMs);

// GlobalAlloc (GMEM_FIXED), CreateStreamOnHGlobal and GdipLoadImageFromStream.
PictureId decodePicture(const std::string& bytes);
void selectActiveFrame(PictureId picture, const Guid& dimension, unsigned frame);
void releasePicture(PictureId picture);
// Stores the picture as the window's back image, which the window now owns:
// it is released when the window gets another or is destroyed.
void setBackPicture(WindowId window, PictureId picture);
// Stretches the back image over a window-sized 32-bit ARGB picture and hands
// that to UpdateLayeredWindow with per-pixel alpha.
void composeAndPresent(WindowId window);

}  // namespace duskpane::platform
