#pragma once
// The process-wide window instances and the application title. Handlers
// of one window reach another's controls through these; a window's own
// header does not include the others.

#include <QString>

class TForm1;
class TForm4;
class TForm5;
class Tabout;

// Each is set when its window starts being created, before its creation
// handler runs, and stays until the program ends.
extern TForm1* Form1;
extern TForm4* Form4;
extern TForm5* Form5;
extern Tabout* about;

// The caption of every message box; set at start-up.
inline constexpr const char* kApplicationTitle = "Quorvix动力";
QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

// The caption of the input, design, report and about windows.
inline constexpr const char* kWindowCaption = "反激变压器设计";
