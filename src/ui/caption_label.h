#pragma once
// A label whose caption may hold "\r" line breaks. The caption is kept as
// given (the report copies captions); the label shows each "\r" as a line
// break. An auto-sized label fits itself to its text after every change.

#include <QLabel>
#include <QString>

class CaptionLabel : public QLabel {
 public:
  explicit CaptionLabel(QWidget* parent, bool autoSize = true);

  QString caption() const { return caption_; }
  void setCaption(const QString& caption);

 private:
  QString caption_;
  bool autoSize_;
};
