#pragma once
// The program's pictures, compiled into the program from assets/pictures.qrc
// (":/pictures/splash.jpg", "about.jpg", "icon.svg", "icon-256.png").

#include <QIcon>
#include <QPixmap>
#include <QString>

// One picture by its file name in the resource, e.g. "splash.jpg".
QPixmap Picture(const QString& name);

// The program's icon: the scalable drawing, with the 256-pixel picture for
// where no SVG reader is installed.
QIcon ProgramIcon();
