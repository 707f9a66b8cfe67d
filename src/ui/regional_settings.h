#pragma once
// The user's regional formats, read from the locale, and the one
// process-wide value the handlers hand to the conversions.

#include <QLocale>
#include <functional>

#include "regional_formats.h"

class QCoreApplication;

// The formats a locale gives. The C/POSIX locale gives no settings of its
// own, so it yields the fallback values.
flyback::RegionalFormats ReadRegionalFormats(const QLocale& locale);

// The value in force, read at start-up and again when the desktop
// announces a change of the user's settings.
const flyback::RegionalFormats& CurrentRegionalFormats();

// Where the user's locale comes from; the default is QLocale::system().
using LocaleSource = std::function<QLocale()>;

// Reads the formats now and again on every QEvent::LocaleChange that
// reaches the application or one of its windows.
void WatchRegionalSettings(QCoreApplication& application, LocaleSource source = {});
