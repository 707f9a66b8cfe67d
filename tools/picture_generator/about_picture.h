#pragma once

#include <QImage>

namespace pictures {

// 1024 × 768, shown squeezed into a 249 × 241 box: drawn in that box's
// units and stretched, so it looks right where it is shown.
QImage drawAboutPicture();

}  // namespace pictures
