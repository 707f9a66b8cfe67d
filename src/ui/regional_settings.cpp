#include "regional_settings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace {

std::string FirstCharacter(const QString& text) {
  if (text.isEmpty()) return {};
  const int length = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
  return text.left(length).toStdString();
}

bool IsPatternLetter(QChar c) { return c.isLetter(); }

// Calls visit(index) for every character of a Qt date or time pattern that
// is outside single quotes.
template <class Visit>
void ForEachUnquoted(const QString& pattern, Visit visit) {
  bool quoted = false;
  for (int i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == QLatin1Char('\'')) {
      quoted = !quoted;
      continue;
    }
    if (!quoted && !visit(i)) return;
  }
}

// The first unquoted character that is no pattern letter and no blank.
QString FirstSeparator(const QString& pattern, int from) {
  QString separator;
  ForEachUnquoted(pattern, [&](int i) {
    if (i < from) return true;
    const QChar c = pattern[i];
    // Letters, blanks and direction marks (as in Arabic patterns) are no separator.
    if (IsPatternLetter(c) || c.isSpace() || c.category() == QChar::Other_Format) return true;
    separator = c;
    return false;
  });
  return separator;
}

bool IsCjk(QLocale::Language language) {
  return language == QLocale::Chinese || language == QLocale::Japanese ||
         language == QLocale::Korean;
}

QString ShortDatePattern(const QLocale& locale) {
  QString pattern = locale.dateFormat(QLocale::ShortFormat);
  // Qt's locales use the Gregorian calendar, never an era calendar, so for
  // Chinese, Japanese and Korean the era letters go.
  if (IsCjk(locale.language())) {
    QString withoutEra;
    bool quoted = false;
    for (QChar c : pattern) {
      if (c == QLatin1Char('\'')) quoted = !quoted;
      if (!quoted && (c == QLatin1Char('g') || c == QLatin1Char('G'))) continue;
      withoutEra.append(c);
    }
    pattern = withoutEra;
  }
  return pattern;
}

void ReadTimeFormat(const QLocale& locale, flyback::RegionalFormats& formats) {
  // The short time pattern holds the hour and minutes with the plain
  // separator (the long one may spell units out, as "H時mm分ss秒").
  const QString pattern = locale.timeFormat(QLocale::ShortFormat);
  int hourAt = -1;
  int hourDigits = 0;
  int designatorAt = -1;
  ForEachUnquoted(pattern, [&](int i) {
    const QChar c = pattern[i];
    if ((c == QLatin1Char('h') || c == QLatin1Char('H')) && hourAt < 0) {
      hourAt = i;
      while (i + hourDigits < pattern.size() && pattern[i + hourDigits] == c) ++hourDigits;
    }
    if ((c == QLatin1Char('a') || c == QLatin1Char('A')) && designatorAt < 0) designatorAt = i;
    return true;
  });
  if (hourAt < 0) return;
  formats.hourLeadingZero = hourDigits >= 2;
  // Qt writes a 12-hour clock only where the pattern shows AM/PM.
  formats.clock24Hour = designatorAt < 0;
  formats.amPmBeforeTime = designatorAt >= 0 && designatorAt < hourAt;
  const QString separator = FirstSeparator(pattern, hourAt + hourDigits);
  if (!separator.isEmpty()) formats.timeSeparator = FirstCharacter(separator);
  if (!locale.amText().isEmpty()) formats.amDesignator = locale.amText().toStdString();
  if (!locale.pmText().isEmpty()) formats.pmDesignator = locale.pmText().toStdString();
}

flyback::RegionalFormats& Current() {
  static flyback::RegionalFormats formats;
  return formats;
}

class LocaleChangeWatcher : public QObject {
 public:
  LocaleChangeWatcher(QObject* parent, LocaleSource source)
      : QObject(parent), source_(std::move(source)) {}

  void Read() { Current() = ReadRegionalFormats(source_()); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::LocaleChange && IsApplicationOrWindow(watched)) Read();
    return false;
  }

 private:
  static bool IsApplicationOrWindow(QObject* object) {
    if (object == QCoreApplication::instance()) return true;
    auto* widget = qobject_cast<QWidget*>(object);
    return widget != nullptr && widget->isWindow();
  }

  LocaleSource source_;
};

}  // namespace

flyback::RegionalFormats ReadRegionalFormats(const QLocale& locale) {
  flyback::RegionalFormats formats;
  if (locale.language() == QLocale::C) return formats;

  const std::string decimal = FirstCharacter(locale.decimalPoint());
  if (!decimal.empty()) formats.decimalSeparator = decimal;

  const QString datePattern = ShortDatePattern(locale);
  if (!datePattern.isEmpty()) formats.shortDatePattern = datePattern.toStdString();
  const QString dateSeparator = FirstSeparator(datePattern, 0);
  if (!dateSeparator.isEmpty()) formats.dateSeparator = FirstCharacter(dateSeparator);

  ReadTimeFormat(locale, formats);
  return formats;
}

const flyback::RegionalFormats& CurrentRegionalFormats() { return Current(); }

void WatchRegionalSettings(QCoreApplication& application, LocaleSource source) {
  static QPointer<LocaleChangeWatcher> watcher;
  delete watcher;
  if (!source) source = [] { return QLocale::system(); };
  watcher = new LocaleChangeWatcher(&application, std::move(source));
  // A filter on the application sees the events of every object.
  application.installEventFilter(watcher);
  watcher->Read();
}
