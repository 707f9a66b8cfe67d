#include "key_press_edit.h"

#include <QKeyEvent>

void KeyPressEdit::keyPressEvent(QKeyEvent* event) {
  if (onKeyPress) {
    QChar key;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      key = QLatin1Char('\r');
    } else if (!event->text().isEmpty()) {
      key = event->text().at(0);
    }
    if (!key.isNull()) onKeyPress(key);
  }
  QLineEdit::keyPressEvent(event);
}
