#pragma once
// The report window TForm5: the design report in an editable memo and the
// ways back to the design window.

#include <QMainWindow>

class QAction;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QToolBar;
class QToolButton;

class TForm5 : public QMainWindow {
 public:
  // Sets `instance` first, then builds the controls and runs FormCreate.
  explicit TForm5(TForm5*& instance);

  QToolBar* ToolBar1;
  QToolButton* ToolButton5;
  QPlainTextEdit* Memo1;
  QMenuBar* MainMenu1;
  QMenu* N1;
  QAction* N6;
  QAction* N10;

  void FormCreate();
  void ToolButton5Click();
  void N6Click();
  void FormClose();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildToolBar();
  void buildMemo();
  void buildMenu();
  void connectHandlers();
};
