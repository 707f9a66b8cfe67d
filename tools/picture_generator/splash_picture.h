#pragma once

#include <QImage>

namespace pictures {

// 640 × 480. The start-up window writes two labels over it: white text in
// the night-blue band at (88,184)–(472,217) and navy text on the paper at
// (328,368)–(517,382); both places are kept free of drawing.
QImage drawSplashPicture();

}  // namespace pictures
