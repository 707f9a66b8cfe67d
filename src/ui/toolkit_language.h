#pragma once
// The toolkit's own texts (the buttons of message boxes, the file, font and
// colour dialogs) in Chinese, like the windows around them.

class QCoreApplication;

// Installs Qt's Chinese translation into `application`; false when the
// translation is not installed, and the toolkit then keeps its English.
bool InstallChineseToolkitTexts(QCoreApplication& application);
