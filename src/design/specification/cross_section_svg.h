#pragma once
// The bobbin's window in cross-section as an SVG document, in millimetres,
// from the winding sheet's construction: the core's centre post, outer leg
// and yokes, the bobbin's tube and flanges (at a nominal thickness: the
// catalogue knows only the winding width and height), each section's
// layers of wire as a circle a strand of its outer diameter, its margin
// tapes and the tape over it, what does not fit the window's height in
// red, and a legend. The same drawing as the winding-sheet window's, made
// without a window so that the specification's HTML carries it.

#include <string>

#include "construction_figures.h"

namespace flyback {

// A whole SVG document (with its XML declaration unless `embedded`, for an
// <svg> element inside HTML), `widthMm` wide on the page (0: its own size).
std::string CrossSectionSvg(const WindingConstruction& construction, double widthMm = 0.0,
                            bool embedded = false);

}  // namespace flyback
