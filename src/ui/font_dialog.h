#pragma once
// The report window's font dialog: the platform's font choice (face,
// style, size, underline, strike-out) with the text colour beside it, as
// one dialog that is confirmed or cancelled as a whole.

#include <QColor>
#include <QDialog>
#include <QFont>

class QComboBox;
class QFontDialog;

struct FontChoice {
  QFont font;
  QColor colour;
  bool operator==(const FontChoice&) const = default;
};

class FontDialog : public QDialog {
 public:
  FontDialog(const FontChoice& initial, QWidget* parent);

  // What the dialog shows now; after exec() returns Accepted, the choice.
  FontChoice choice() const;
  QComboBox* colourBox() const { return colourBox_; }
  QFontDialog* fontBox() const { return fontBox_; }

 private:
  void fillColours(const QColor& initial);

  QFontDialog* fontBox_;
  QComboBox* colourBox_;
};
