#include "group_box_style.h"

#include <QPainter>
#include <qdrawutil.h>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>

GroupBoxStyle::GroupBoxStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

QRect GroupBoxStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                    SubControl subControl, const QWidget* widget) const {
  const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (control != CC_GroupBox || group == nullptr || (group->features & QStyleOptionFrame::Flat) ||
      (group->subControls & SC_GroupBoxCheckBox)) {
    return QProxyStyle::subControlRect(control, option, subControl, widget);
  }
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
  const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (control != CC_GroupBox || group == nullptr || (group->features & QStyleOptionFrame::Flat) ||
      (group->subControls & SC_GroupBoxCheckBox)) {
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
    proxy()->drawItemText(painter, label, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextShowMnemonic,
                          group->palette, group->state & State_Enabled, group->text,
                          QPalette::WindowText);
  }
  painter->restore();
}
