#include "group_box_style.h"

#include <QGuiApplication>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <qdrawutil.h>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>

namespace {

enum class Glyph { Chevrons, CheckMark };

// A 16 x 16 picture painted by hand.
QIcon DrawnIcon(Glyph glyph, const QColor& colour) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  if (glyph == Glyph::Chevrons) {
    painter.drawPolyline(QPolygonF({{4, 4}, {8, 8}, {4, 12}}));
    painter.drawPolyline(QPolygonF({{9, 4}, {13, 8}, {9, 12}}));
  } else {
    painter.drawPolyline(QPolygonF({{3, 8.5}, {6.5, 12}, {13, 4}}));
  }
  return QIcon(pixmap);
}

// That picture, painted when it is first shown or measured: the menu bars
// ask for their extension arrows when they are made (and show them only
// when their menus do not fit), the about window for its OK glyph, and
// stroking the lines at start-up took the stroker's and the maths
// library's pages for nothing. Once painted it answers as the icon of that
// one picture does: the same sizes, and its pixmaps (scaled, and made
// disabled or selected by the style) taken from that icon at device size.
class DrawnIconEngine : public QIconEngine {
 public:
  DrawnIconEngine(Glyph glyph, const QColor& colour) : glyph_(glyph), colour_(colour) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const QPaintDevice* device = painter->device();
    const qreal ratio = device != nullptr ? device->devicePixelRatio() : qApp->devicePixelRatio();
    painter->drawPixmap(rect, scaledPixmap(rect.size() * ratio, mode, state, ratio));
  }
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    QSize actual(16, 16);
    if (actual.width() > size.width() || actual.height() > size.height()) {
      actual.scale(size, Qt::KeepAspectRatio);
    }
    return actual;
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return painted().pixmap(size, 1.0, mode, state);
  }
  // One picture of scale 1 serves every scale: the size asked is in device pixels.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override {
    return pixmap(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {QSize(16, 16)}; }
  bool isNull() override { return false; }
  QString key() const override { return QStringLiteral("DrawnIconEngine"); }
  QIconEngine* clone() const override { return new DrawnIconEngine(*this); }

 private:
  const QIcon& painted() {
    if (painted_.isNull()) painted_ = DrawnIcon(glyph_, colour_);
    return painted_;
  }

  Glyph glyph_;
  QColor colour_;
  QIcon painted_;
};

QIcon LazilyDrawnIcon(Glyph glyph, const QColor& colour) {
  return QIcon(new DrawnIconEngine(glyph, colour));
}

// The group box this style draws itself: a framed one with a title and no
// check box; nothing for any other control.
const QStyleOptionGroupBox* ClassicGroupBox(QStyle::ComplexControl control,
                                            const QStyleOptionComplex* option) {
  const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (control != QStyle::CC_GroupBox || group == nullptr ||
      (group->features & QStyleOptionFrame::Flat) ||
      (group->subControls & QStyle::SC_GroupBoxCheckBox)) {
    return nullptr;
  }
  return group;
}

}  // namespace

GroupBoxStyle::GroupBoxStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

QIcon GroupBoxStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                  const QWidget* widget) const {
  switch (standardIcon) {
    case SP_ToolBarHorizontalExtensionButton:
    case SP_ToolBarVerticalExtensionButton:
      return LazilyDrawnIcon(Glyph::Chevrons, QColor(0x40, 0x40, 0x40));
    case SP_DialogOkButton:
      return LazilyDrawnIcon(Glyph::CheckMark, QColor(0x00, 0x80, 0x00));
    default:
      return QProxyStyle::standardIcon(standardIcon, option, widget);
  }
}

QRect GroupBoxStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                    SubControl subControl, const QWidget* widget) const {
  const QStyleOptionGroupBox* group = ClassicGroupBox(control, option);
  if (group == nullptr) return QProxyStyle::subControlRect(control, option, subControl, widget);
  const QFontMetrics metrics = option->fontMetrics;
  const int titleHeight = metrics.height();
  const QRect all = option->rect;
  switch (subControl) {
    case SC_GroupBoxFrame:
      return all.adjusted(0, titleHeight / 2, 0, 0);
    case SC_GroupBoxLabel:
      return {all.left() + 8, all.top(), metrics.horizontalAdvance(group->text) + 4, titleHeight};
    case SC_GroupBoxContents:
      return all.adjusted(2, titleHeight, -2, -2);
    default:
      return QProxyStyle::subControlRect(control, option, subControl, widget);
  }
}

void GroupBoxStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                       QPainter* painter, const QWidget* widget) const {
  const QStyleOptionGroupBox* group = ClassicGroupBox(control, option);
  if (group == nullptr) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  const QRect label = subControlRect(control, option, SC_GroupBoxLabel, widget);
  painter->save();
  // The frame leaves a gap where the title stands.
  QRegion frameArea(option->rect);
  if (!group->text.isEmpty()) frameArea -= QRegion(label);
  painter->setClipRegion(frameArea);
  // An etched line, as the classic group frame (Fusion's own frame keeps
  // a title-high margin of its own above it).
  qDrawShadeRect(painter, subControlRect(control, option, SC_GroupBoxFrame, widget), group->palette,
                 true, 1, 0);
  painter->setClipping(false);
  if (!group->text.isEmpty()) {
    proxy()->drawItemText(
        painter, label, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextShowMnemonic, group->palette,
        group->state & State_Enabled, group->text, QPalette::WindowText);
  }
  painter->restore();
}
