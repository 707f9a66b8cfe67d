#include "push_buttons.h"

#include <QPushButton>

void PressOnEnterAndSpace(QWidget* window) {
  // An auto-default button clicks on Enter and Return when it has the
  // focus; Space it takes anyway. Outside a dialog nothing else changes.
  for (QPushButton* button : window->findChildren<QPushButton*>()) button->setAutoDefault(true);
}
