// flyback-designer: the windowed flyback-transformer design calculator.

#include <QApplication>

#include "startup.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  return RunProgram(application);
}
