#include "mask/layered_picture.h"

namespace duskpane {

void showBackdropPicture() {}

}  // namespace duskpane
