#pragma once
// What the report window asks the user through the common dialogs. The
// window asks through one replaceable set of functions, so tests answer in
// place of the user; nothing here changes the window.

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "font_dialog.h"

class QWidget;

enum class FileRequest { Open, Save };

struct ReportDialogs {
  // The chosen path, or nothing when the user cancels. `proposedName` is
  // put into the save dialog's name field.
  std::function<std::optional<QString>(FileRequest request, const QString& proposedName)> fileName;
  // The chosen font (with its colour) or background colour, or nothing
  // when the user cancels.
  std::function<std::optional<FontChoice>(const FontChoice& initial)> font;
  std::function<std::optional<QColor>(const QColor& initial)> colour;
};

// The file dialogs' filters, text files first: each a description and, in
// its last parentheses, the pattern it matches.
QStringList ReportNameFilters(FileRequest request);

// The platform's file, font and colour dialogs, owned by `parent`.
ReportDialogs StandardReportDialogs(QWidget* parent);
