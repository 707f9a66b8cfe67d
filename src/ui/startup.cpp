#include "startup.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QWindow>
#include <chrono>
#include <memory>
#include <thread>

#include "caret_rest.h"
#include "design_files.h"
#include "failure_display.h"
#include "group_box_style.h"
#include "input_window.h"
#include "pictures.h"
#include "program_windows.h"
#include "regional_settings.h"
#include "splash_window.h"
#include "window_captions.h"
#include "window_look.h"
#include "window_moves.h"

namespace {

std::unique_ptr<ProgramWindows>& Program() {
  static std::unique_ptr<ProgramWindows> program;
  return program;
}

// No message loop runs yet: the splash is mapped, waited for until the
// display has exposed it, and painted once by hand.
void PaintAtOnce(QWidget* window) {
  window->show();
  const QDeadlineTimer deadline(1000);
  while (!(window->windowHandle() && window->windowHandle()->isExposed()) &&
         !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
  }
  window->repaint();
  QGuiApplication::sync();
}

}  // namespace

int RunProgram(QApplication& application, const StartupOptions& options) {
  WatchRegionalSettings(application);
  LetTheCaretRest(application);
  // The program ends when the input window closes, not when the last
  // window goes: the input window is hidden while the about window shows.
  application.setQuitOnLastWindowClosed(false);
  application.setStyle(new GroupBoxStyle);

  auto splash = std::make_unique<SplashWindow>();
  PaintAtOnce(splash.get());
  // The icon's pictures are read and scaled, and the faces' fallbacks
  // looked up, while the splash shows, on this thread: its sleep is
  // shortened by what they take, no second thread (nor its memory) is
  // made, and the font engines they make are the ones the windows use.
  const auto splashEnds = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(options.splashMilliseconds);
  const QIcon icon = IconOf(ProgramIconImages());
  if (options.splashMilliseconds > 0) look::LookUpFallbackFaces();
  std::this_thread::sleep_until(splashEnds);
  if (options.splashEnded) options.splashEnded();
  QApplication::setWindowIcon(icon);

  SetApplicationTitle(QString::fromUtf8(kApplicationTitle));
  Program() = std::make_unique<ProgramWindows>(options.windowCreated);
  ProgramWindows& program = *Program();

  splash->hide();
  splash.reset();

  ShowWindow(program.input());
  if (!options.designFile.isEmpty()) {
    RunHandler([&] {
      OpenDesign(program.workspace(), options.designFile);
      program.input()->ShowRecentDesigns();
    });
  }
  if (!options.runMessageLoop) return 0;
  const int exitCode = QApplication::exec();
  EndProgram();
  return exitCode;
}

void EndProgram() { Program().reset(); }

ProgramWindows* RunningProgram() { return Program().get(); }
