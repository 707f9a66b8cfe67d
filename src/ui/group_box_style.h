#pragma once
// The windows' style: Fusion, with group boxes drawn the classic way, the
// frame line running through the middle of the title, the title at left 8
// on the group's background. Group captions and the controls placed just
// below them then sit as designed.

#include <QProxyStyle>

class GroupBoxStyle : public QProxyStyle {
 public:
  GroupBoxStyle();

  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                       SubControl subControl, const QWidget* widget) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override;
};
