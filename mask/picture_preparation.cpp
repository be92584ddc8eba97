#include "mask/picture_preparation.h"

namespace duskpane {

std::string preparePicture(const std::string&, std::int32_t) { return std::string(); }

}  // namespace duskpane
