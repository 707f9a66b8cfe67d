#include "memo_lines.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

MemoAppender::MemoAppender(QPlainTextEdit* memo) : memo_(memo) {}

void MemoAppender::append(const QString& line) {
  if (first_) {
    memo_->setPlainText(line);
    first_ = false;
    return;
  }
  QTextCursor cursor(memo_->document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertBlock();
  cursor.insertText(line);
}

std::vector<std::string> MemoLinesAsShown(QPlainTextEdit* memo) {
  std::vector<std::string> lines;
  QTextDocument* document = memo->document();
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    // Asking for the block's rectangle lays it out at the memo's width.
    document->documentLayout()->blockBoundingRect(block);
    const QTextLayout* layout = block.layout();
    const QString text = block.text();
    if (layout == nullptr || layout->lineCount() == 0) {
      lines.push_back(text.toStdString());
      continue;
    }
    for (int index = 0; index < layout->lineCount(); ++index) {
      const QTextLine line = layout->lineAt(index);
      lines.push_back(text.mid(line.textStart(), line.textLength()).toStdString());
    }
  }
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}
