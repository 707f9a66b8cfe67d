#pragma once
// Controls carry their form name as object name ("Edit13"), so a test or
// a look at the widget tree finds them by the name the handlers use.

#include <QRect>
#include <QString>
#include <QWidget>

template <class Control>
Control* Named(Control* control, const char* name) {
  control->setObjectName(QString::fromLatin1(name));
  return control;
}

template <class Control>
Control* Placed(Control* control, const char* name, const QRect& geometry) {
  Named(control, name)->setGeometry(geometry);
  return control;
}
