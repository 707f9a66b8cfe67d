#pragma once
// The windows' style: Fusion, with group boxes drawn the classic way, the
// frame line running through the middle of the title, the title at left 8
// on the group's background. Group captions and the controls placed just
// below them then sit as designed.
//
// The few standard pictures that windows build while they are created
// (the menu and tool bars' extension arrows, the OK glyph) are drawn here:
// asking the desktop's icon theme for them loads every image-format plugin
// and costs a noticeable part of the start-up.

#include <QProxyStyle>

class GroupBoxStyle : public QProxyStyle {
 public:
  GroupBoxStyle();

  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                       SubControl subControl, const QWidget* widget) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override;
  QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                     const QWidget* widget) const override;
};
