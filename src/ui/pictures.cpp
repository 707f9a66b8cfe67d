#include "pictures.h"

// Outside any namespace: Q_INIT_RESOURCE declares the resource's
// registration function in the enclosing namespace.
static void RegisterPictures() {
  // The resource lives in a static library, whose registration would
  // otherwise be dropped by the linker; registering twice is harmless.
  Q_INIT_RESOURCE(pictures);
}

QPixmap Picture(const QString& name) {
  RegisterPictures();
  return QPixmap(QStringLiteral(":/pictures/") + name);
}

QIcon ProgramIcon() {
  RegisterPictures();
  // The PNG alone: an SVG icon would load the SVG engine at start-up, and
  // desktops take the scalable icon from the installed theme anyway.
  return QIcon(QStringLiteral(":/pictures/icon-256.png"));
}
