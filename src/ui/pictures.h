#pragma once
// The program's pictures, compiled into the program from assets/pictures.qrc
// (":/pictures/splash.jpg", "about.jpg", "icon-256.png"; the scalable icon
// is installed for the desktop only).

#include <QIcon>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QString>

// One picture by its file name in the resource, e.g. "splash.jpg".
QPixmap Picture(const QString& name);

// The program's icon, in these sizes (pixels square).
inline constexpr int kProgramIconSizes[] = {16, 24, 32, 48, 64, 128};

// The icon's pictures in those sizes, as images: safe on a second thread
// once the application exists. IconOf makes the icon of them.
QList<QImage> ProgramIconImages();
QIcon IconOf(const QList<QImage>& images);
