#include "toolkit_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Qt's Chinese texts, except the font styles' names: the font dialog finds
// the style of the font it starts with by that name among the font files'
// own (English) names, and a translated "Normal" is found nowhere, so the
// dialog would fall back to the first style, often "Italic".
class ToolkitTranslator : public QTranslator {
 public:
  using QTranslator::QTranslator;

  QString translate(const char* context, const char* sourceText, const char* disambiguation,
                    int n) const override {
    if (qstrcmp(context, "QFontDatabase") == 0) return {};
    return QTranslator::translate(context, sourceText, disambiguation, n);
  }
};

}  // namespace

bool InstallChineseToolkitTexts(QCoreApplication& application) {
  // Owned by the application, so it lives as long as the texts are used.
  auto* translator = new ToolkitTranslator(&application);
  if (!translator->load("qtbase_zh_CN", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}
