#pragma once
// The memo's lines: appended one at a time, and read back as the memo
// divides its text on screen.

#include <QString>
#include <string>
#include <vector>

class QPlainTextEdit;

// Appends lines to a memo one by one, the first one replacing whatever
// the memo held. (QPlainTextEdit::appendPlainText would fold an empty
// first line into the next.)
class MemoAppender {
 public:
  explicit MemoAppender(QPlainTextEdit* memo);
  void append(const QString& line);

 private:
  QPlainTextEdit* memo_;
  bool first_ = true;
};

// The memo's lines as it shows them: with word wrap, a text line the memo
// breaks over several screen lines gives one line per piece. A last line
// that is empty is left out, so an empty memo has no lines.
std::vector<std::string> MemoLinesAsShown(QPlainTextEdit* memo);
