#include "splash_window.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include "caption_label.h"
#include "named_control.h"
#include "pictures.h"
#include "window_look.h"

namespace {

// "华文彩云" writes hollow letters: only the outline of each stroke, in the
// text colour, with the picture showing through. No such face is installed
// here, so the label draws the outline of a heavy round sans itself.
class HollowCaptionLabel : public CaptionLabel {
 public:
  using CaptionLabel::CaptionLabel;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainterPath outline;
    outline.addText(QPointF(0, fontMetrics().ascent()), font(), text());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(outline, QPen(palette().color(QPalette::WindowText), 1.6));
  }
};

}  // namespace

Tsplash::Tsplash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName("splash");
  setWindowTitle("splash");
  look::SetWindowColour(this, look::kBtnFace);

  // The picture is 640 × 480 and the window takes its size.
  setFixedSize(640, 480);
  Image1 = Placed(new QLabel(this), "Image1", {0, 0, 640, 480});
  Image1->setPixmap(Picture("splash.jpg"));

  Label1 = Named(new HollowCaptionLabel(this), "Label1");
  Label1->move(88, 184);
  QFont hollowFace;
  hollowFace.setFamilies({"WenQuanYi Zen Hei", "AR PL UMing CN"});
  hollowFace.setPixelSize(32);
  Label1->setFont(hollowFace);
  look::SetTextColour(Label1, look::kWhite);
  Label1->setCaption("该软件提供的数值仅供参考");

  Label2 = Named(new CaptionLabel(this), "Label2");
  Label2->move(328, 368);
  Label2->setFont(look::SongFont(14));
  look::SetTextColour(Label2, look::kNavy);
  Label2->setCaption("软件正在初始化，请等待.....");

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->geometry().center() - rect().center());
  }
}
