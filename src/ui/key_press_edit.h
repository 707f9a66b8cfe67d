#pragma once
// A single-line edit with a key-press event: onKeyPress receives each
// typed character before the edit handles the key (Enter as '\r'). The
// key then goes on to the edit unchanged.

#include <QChar>
#include <QLineEdit>
#include <functional>

class KeyPressEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

  std::function<void(QChar key)> onKeyPress;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};
