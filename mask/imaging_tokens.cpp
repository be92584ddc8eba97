/*
 * Starts and stops GDI+ through one token slot, where 0 means not running.
 */
#include "mask/imaging_tokens.h"

#include "platform/imaging.h"

namespace duskpane {

bool startImaging(ImagingState& imaging) {
    ImagingToken& token = imaging.imagingToken;
    if (token != 0) return true;
    platform::startGdiplus(token);
    // Success is read from the slot, not from the call.
    return token != 0;
}

bool stopImaging(ImagingState& imaging) {
    ImagingToken& token = imaging.imagingToken;
    if (token == 0) return false;
    platform::stopGdiplus(token);
    token = 0;
    return true;
}

}  // namespace duskpane
