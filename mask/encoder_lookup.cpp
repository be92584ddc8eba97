/*
 * Walks the installed image encoders in the order reported and converts the first match's class
 * id.
 */
#include "mask/encoder_lookup.h"

#include "platform/imaging.h"

namespace duskpane {

Guid findEncoderForFormat(const std::string& formatId) {
    for (const platform::EncoderIds& encoder : platform::imageEncoders()) {
        if (encoder.formatId == formatId) return platform::guidFromText(encoder.classId);
    }
    return Guid{};
}

}  // namespace duskpane
