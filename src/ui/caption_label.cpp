#include "caption_label.h"

#include "named_control.h"
#include "window_look.h"

CaptionLabel::CaptionLabel(QWidget* parent, bool autoSize) : QLabel(parent), autoSize_(autoSize) {
  // Captions are plain text: a "<" typed into a field must not turn into markup.
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setContentsMargins(0, 0, 0, 0);
}

void CaptionLabel::setCaption(const QString& caption) {
  caption_ = caption;
  QString shown = caption;
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  setText(shown);
  if (!autoSize_) return;
  if (isVisible() || fitsWhileHidden_) {
    adjustSize();
  } else {
    sizePending_ = true;
  }
}

void CaptionLabel::showEvent(QShowEvent* event) {
  if (sizePending_) {
    sizePending_ = false;
    adjustSize();
  }
  QLabel::showEvent(event);
}

CaptionLabel* MakeCaptionLabel(QWidget* parent, const char* name, QPoint place, const QFont& font,
                               const QColor& colour) {
  auto* label = Named(new CaptionLabel(parent), name);
  label->setFont(font);
  look::SetTextColour(label, colour);
  label->move(place);
  return label;
}
