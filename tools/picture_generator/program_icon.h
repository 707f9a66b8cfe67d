#pragma once

#include <QByteArray>
#include <QImage>

namespace pictures {

// The program icon as SVG text (256 × 256 units): a gapped E-E core with
// the primary and secondary windings in its windows, on a blue tile.
QByteArray programIconSvg();

// The same icon rendered from the SVG at `pixels` × `pixels`.
QImage renderProgramIcon(const QByteArray &svg, int pixels);

}  // namespace pictures
