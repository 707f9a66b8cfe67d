#pragma once
// The program's start-up sequence and its end.

#include <QString>
#include <functional>

class ProgramWindows;
class QApplication;
class QWidget;

struct StartupOptions {
  // How long the splash stays on screen, the thread asleep (ms).
  int splashMilliseconds = 3000;
  // With false, RunProgram returns as soon as the input window shows and
  // leaves the windows alive (EndProgram destroys them).
  bool runMessageLoop = true;
  // Called right after each of the input, about, design and report
  // windows is created.
  std::function<void(QWidget* window)> windowCreated;
  // Called when the splash's sleep ends, before anything after it.
  std::function<void()> splashEnded;
  // A design file opened into the windows once the input window shows
  // (the program's one argument); a bad one shows its message.
  QString designFile;
};

// Splash, sleep, title, the four windows in their order, splash gone,
// input window shown, the design file opened if one was given, then the
// message loop until the input window closes.
// Returns the loop's exit code.
int RunProgram(QApplication& application, const StartupOptions& options = {});

// Destroys the windows and their workspace.
void EndProgram();

// The windows of the program that runs now; null before RunProgram and
// after EndProgram. For tests and the start-up only: the windows
// themselves reach each other through their workspace.
ProgramWindows* RunningProgram();
