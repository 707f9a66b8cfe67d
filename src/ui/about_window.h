#pragma once
// The about window Tabout, shown modally from the input window.

#include <QDialog>

class CaptionLabel;
class QPushButton;

class Tabout : public QDialog {
 public:
  // Sets `instance` first, then builds the controls and runs FormCreate.
  explicit Tabout(Tabout*& instance);

  CaptionLabel* Label1;
  CaptionLabel* Label2;
  QPushButton* BitBtn1;

  void FormCreate();

 protected:
  // OK, Enter and the close box end the window; Escape does not.
  void keyPressEvent(QKeyEvent* event) override;
};
