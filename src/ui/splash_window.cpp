#include "splash_window.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

#include "caption_label.h"
#include "named_control.h"
#include "window_look.h"

namespace {

// The picture: deep blue at the top, where the white notice stands, fading
// to a pale blue under the navy progress line.
class SplashPicture : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0.0, QColor(0x1F, 0x3A, 0x6E));
    gradient.setColorAt(1.0, QColor(0xC8, 0xDC, 0xF0));
    painter.fillRect(rect(), gradient);
  }
};

}  // namespace

Tsplash::Tsplash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName("splash");
  setWindowTitle("splash");
  setFixedSize(640, 480);
  look::SetWindowColour(this, look::kBtnFace);

  Image1 = Placed(new SplashPicture(this), "Image1", {0, 0, 640, 480});

  Label1 = Named(new CaptionLabel(this), "Label1");
  Label1->move(88, 184);
  Label1->setFont(look::Font(look::Face::Song, 32));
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
