#include "window_look.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QPalette>
#include <QWidget>

namespace look {

// One face and, for the sans faces, the Ming face for Chinese: every
// further name would cost a font lookup per size while the windows are
// built. Where a face is missing, fontconfig's own choice stands in.
QFont Font(Face face, int pixelSize, FontStyle style) {
  if (face == Face::Song) return Font(QStringList{"AR PL UMing CN"}, pixelSize, style);
  if (face == Face::SansSerifNarrow) {
    return Font(QStringList{"Nimbus Sans Narrow", "AR PL UMing CN"}, pixelSize, style);
  }
  return Font(QStringList{"Nimbus Sans", "AR PL UMing CN"}, pixelSize, style);
}

QFont Font(const QStringList& families, int pixelSize, FontStyle style) {
  QFont font;
  font.setFamilies(families);
  font.setPixelSize(pixelSize);
  font.setBold(style.bold);
  font.setItalic(style.italic);
  font.setUnderline(style.underline);
  return font;
}

void LookUpFallbackFaces() {
  // Chinese and Latin, as the windows' captions mix them; the faces and
  // styles the windows use (the Song face plain, bold, and bold italic in
  // the about window; the sans face plain and bold; the narrow one bold):
  // an engine made here for a style no window uses would stay for nothing.
  const QString sample = QStringLiteral("反激变压器 Ae 22.8");
  for (const QFont& font : {Font(Face::Song, 12), Font(Face::Song, 12, {.bold = true}),
                            Font(Face::Song, 12, {.bold = true, .italic = true}),
                            Font(Face::SansSerif, 12), Font(Face::SansSerif, 12, {.bold = true}),
                            Font(Face::SansSerifNarrow, 12, {.bold = true})}) {
    QFontMetrics(font).horizontalAdvance(sample);
  }
  QFontMetrics(QFont()).horizontalAdvance(sample);
}

void SetTextColour(QWidget* control, const QColor& colour) {
  QPalette palette = control->palette();
  palette.setColor(QPalette::WindowText, colour);
  palette.setColor(QPalette::ButtonText, colour);
  palette.setColor(QPalette::Text, colour);
  // A disabled control keeps the toolkit's grey text.
  const QPalette standard = QApplication::palette();
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
    palette.setColor(QPalette::Disabled, role, standard.color(QPalette::Disabled, role));
  }
  control->setPalette(palette);
}

void SetWindowColour(QWidget* control, const QColor& colour) {
  QPalette palette = control->palette();
  palette.setColor(QPalette::Window, colour);
  control->setPalette(palette);
  control->setAutoFillBackground(true);
}

void SetEditBackground(QWidget* edit, const QColor& colour) {
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Base, colour);
  edit->setPalette(palette);
}

// Qt takes a position given before the window exists for its frame's.
// A size that changes once the window exists, as a layout of fixed size
// sets it when the window first shows, turns that position into the
// client area's under X11 (static gravity), a title bar lower than
// designed; so the layout settles the size here, before the window exists.
void PlaceFrame(QWidget* window, QPoint topLeft) {
  if (QLayout* layout = window->layout()) layout->activate();
  window->move(topLeft);
}

void CentreOnScreen(QWidget* window) {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    window->move(screen->geometry().center() - window->rect().center());
  }
}

QRect ResizeWithinScreen(QWidget* window, QSize designed) {
  QRect available(QPoint(0, 0), designed);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    available = screen->availableGeometry();
    designed = designed.boundedTo(available.size() - QSize(16, 48));
  }
  window->resize(designed);
  return available;
}

void MakeFixedSingleBorder(QWidget* window) {
  window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                         Qt::WindowCloseButtonHint);
}

}  // namespace look
