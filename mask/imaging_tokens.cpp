#include "mask/imaging_tokens.h"

#include "app/process_state.h"
#include "platform/imaging.h"

namespace duskpane {

bool startImaging() {
    ImagingToken& token = processState().imaging.imagingToken;
    if (token != 0) return true;
    platform::startGdiplus(token);
    return token != 0;
}

bool stopImaging() {
    ImagingToken& token = processState().imaging.imagingToken;
    if (token == 0) return false;
    platform::stopGdiplus(token);
    token = 0;
    return true;
}

}  // namespace duskpane
