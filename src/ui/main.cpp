// flyback-designer: the windowed flyback-transformer design calculator.

#include <QApplication>

#include "font_configuration.h"
#include "startup.h"
#include "toolkit_language.h"

int main(int argc, char* argv[]) {
  const FontConfigurationReader fontConfiguration;
  QApplication application(argc, argv);
  // The desktop matches the windows to the installed desktop entry (and its
  // icon) by this id.
  QGuiApplication::setDesktopFileName("io.github.quorvix.FlybackDesigner");
  InstallChineseToolkitTexts(application);
  return RunProgram(application);
}
