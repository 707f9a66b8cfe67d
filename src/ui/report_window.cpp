#include "report_window.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include "failure_display.h"
#include "forms.h"
#include "named_control.h"
#include "design_window.h"
#include "window_look.h"
#include "window_moves.h"

namespace {
// The designed outer size 574 x 498 less a usual frame and title bar.
constexpr int kClientWidth = 566;
constexpr int kClientHeight = 464;
}  // namespace

TForm5::TForm5(TForm5*& instance) {
  instance = this;
  setWindowTitle(QString::fromUtf8(kWindowCaption));
  look::SetWindowColour(this, look::kSkyBlue);
  setFont(look::SansFont(11));
  buildToolBar();
  buildMemo();
  buildMenu();
  connectHandlers();
  resize(kClientWidth, kClientHeight);
  move(300, 132);
  Memo1->setFocus();  // the window's first focus
  FormCreate();
}

void TForm5::buildToolBar() {
  ToolBar1 = Named(addToolBar("ToolBar1"), "ToolBar1");
  ToolBar1->setMovable(false);
  ToolBar1->setIconSize({16, 16});
  ToolButton5 = Named(new QToolButton(ToolBar1), "ToolButton5");
  ToolButton5->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
  ToolButton5->setFocusPolicy(Qt::NoFocus);
  ToolBar1->addWidget(ToolButton5);
}

void TForm5::buildMemo() {
  Memo1 = Named(new QPlainTextEdit(this), "Memo1");
  Memo1->setFont(look::SongFont(24, true));
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setPlainText("Memo1");  // the layout's text; FormCreate empties it
  setCentralWidget(Memo1);
}

void TForm5::buildMenu() {
  MainMenu1 = Named(menuBar(), "MainMenu1");
  MainMenu1->setFont(QFont());
  N1 = Named(MainMenu1->addMenu("文件(&F)"), "N1");
  N6 = Named(N1->addAction("退出(&E)"), "N6");
  N6->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  N10 = Named(MainMenu1->addAction("上一步(&B)"), "N10");
}

void TForm5::connectHandlers() {
  connect(ToolButton5, &QToolButton::clicked, this, Guarded([this] { ToolButton5Click(); }));
  connect(N10, &QAction::triggered, this, Guarded([this] { ToolButton5Click(); }));
  connect(N6, &QAction::triggered, this, Guarded([this] { N6Click(); }));
}

void TForm5::FormCreate() { Memo1->clear(); }

void TForm5::ToolButton5Click() {
  ShowWindow(Form4);
  hide();
}

void TForm5::N6Click() {
  close();
  ShowWindow(Form4);
}

void TForm5::FormClose() { ShowWindow(Form4); }

void TForm5::closeEvent(QCloseEvent* event) {
  RunHandler([this] { FormClose(); });
  event->accept();  // the window is hidden, never destroyed
}
