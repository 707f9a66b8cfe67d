#include "pictures.h"

#include <QImage>

// Outside any namespace: Q_INIT_RESOURCE declares the resource's
// registration function in the enclosing namespace.
static void RegisterPictures() {
  // The resource lives in a static library, whose registration would
  // otherwise be dropped by the linker; registering twice is harmless.
  Q_INIT_RESOURCE(pictures);
}

// Not through QPixmapCache, as QPixmap's own loading would: the picture
// is held by the window that shows it and goes with it (the splash's
// 640 × 480 picture would otherwise stay for the whole run).
QPixmap Picture(const QString& name) {
  RegisterPictures();
  return QPixmap::fromImage(QImage(QStringLiteral(":/pictures/") + name));
}

QList<QImage> ProgramIconImages() {
  // Pictures alone: an SVG icon would load the SVG engine at start-up, and
  // desktops take the scalable icon from the installed theme anyway.
  // X11 takes every size of a window's icon in one request of at most
  // 65 535 words; the 256-pixel picture alone is 65 538, and with it no
  // window would get an icon at all. So the icon is scaled from it.
  RegisterPictures();
  const QImage picture(QStringLiteral(":/pictures/icon-256.png"));
  QList<QImage> images;
  for (const int size : kProgramIconSizes) {
    images << picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  return images;
}

QIcon IconOf(const QList<QImage>& images) {
  QIcon icon;
  for (const QImage& image : images) icon.addPixmap(QPixmap::fromImage(image));
  return icon;
}
