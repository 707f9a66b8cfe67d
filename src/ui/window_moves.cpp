#include "window_moves.h"

#include <QWidget>

#include "failure.h"

void ShowWindow(QWidget* window) {
  window->show();
  window->raise();
  window->activateWindow();
}

void FocusControl(QWidget* control) {
  if (!control->isEnabled() || !control->isVisible()) flyback::FailFocusRefused();
  control->setFocus(Qt::OtherFocusReason);
}
