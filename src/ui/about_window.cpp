#include "about_window.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "caption_label.h"
#include "forms.h"
#include "named_control.h"
#include "window_look.h"

namespace {
constexpr int kClientWidth = 475;
constexpr int kClientHeight = 283;
}  // namespace

Tabout::Tabout(Tabout*& instance) {
  instance = this;
  setWindowTitle(QString::fromUtf8(kWindowCaption));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(kClientWidth, kClientHeight);
  look::SetWindowColour(this, palette().color(QPalette::Base));  // clWindow

  Label1 = Named(new CaptionLabel(this), "Label1");
  // "隶书" has narrow Latin letters; the narrow sans keeps "Quorvix" in the
  // designed 155 pixels, the Ming face writes the Chinese.
  Label1->setFont(look::Font(look::Face::SansSerifNarrow, 29, {.bold = true}));
  look::SetTextColour(Label1, look::kBlue);
  Label1->move(288, 24);
  Label1->setCaption("Quorvix工作室");

  Label2 = Named(new CaptionLabel(this), "Label2");
  Label2->setFont(look::SongFont(19, true));
  Label2->move(272, 80);
  Label2->setCaption("反激变压器 计算软件");

  BitBtn1 = Placed(new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), "确定", this),
                   "BitBtn1", {376, 208, 75, 25});
  BitBtn1->setFont(look::Font(look::Face::Song, 16, {.bold = true, .italic = true}));
  look::SetTextColour(BitBtn1, look::kRed);
  BitBtn1->setDefault(true);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->geometry().center() - rect().center());
  }
  FormCreate();
}

void Tabout::FormCreate() {}

void Tabout::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}
