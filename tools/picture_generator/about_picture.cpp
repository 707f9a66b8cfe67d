#include "about_picture.h"

#include <QPainter>
#include <QRadialGradient>

#include "core_cross_section.h"
#include "night_band.h"
#include "picture_style.h"

namespace pictures {
namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr double kShownWidth = 249, kShownHeight = 241;  // the box it is stretched into

}  // namespace

QImage drawAboutPicture() {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                         QPainter::SmoothPixmapTransform);
  painter.scale(kWidth / kShownWidth, kHeight / kShownHeight);
  drawNightBand(painter, QRectF(0, 0, kShownWidth, kShownHeight), 16);

  const QRectF outline(34, 20, 181, 130);
  QRadialGradient glow(outline.center(), 120);
  glow.setColorAt(0.0, QColor(0x4a, 0x8c, 0xcf, 80));
  glow.setColorAt(1.0, QColor(0x4a, 0x8c, 0xcf, 0));
  painter.fillRect(QRectF(0, 0, kShownWidth, 175), glow);
  drawCoreCrossSection(painter, outline, CoreCrossSectionLook{2, 1, 1.5});

  painter.setPen(Qt::white);
  painter.setFont(pixelFont(kChineseFace, 26, true));
  painter.drawText(QRectF(0, 160, kShownWidth, 36), Qt::AlignCenter,
                   QStringLiteral("反激变压器设计"));
  QFont subtitle = pixelFont(kLatinFace, 9);
  subtitle.setLetterSpacing(QFont::AbsoluteSpacing, 1.6);
  painter.setFont(subtitle);
  painter.setPen(kSkyText);
  painter.drawText(QRectF(0, 197, kShownWidth, 14), Qt::AlignCenter,
                   QStringLiteral("FLYBACK TRANSFORMER DESIGN"));
  painter.fillRect(QRectF(kShownWidth / 2 - 24, 218, 48, 2.5), kCopper);
  return image;
}

}  // namespace pictures
