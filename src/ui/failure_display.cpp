#include "failure_display.h"

#include <QApplication>
#include <QPointer>
#include <exception>

#include "failure.h"
#include "forms.h"

namespace {

MessageBoxShower& Shower() {
  static MessageBoxShower shower;
  return shower;
}

void ShowModalBox(QMessageBox::Icon icon, const QString& text) {
  const QPointer<QWidget> active = QApplication::activeWindow();
  QMessageBox box(icon, ApplicationTitle(), text, QMessageBox::Ok, active);
  // The text is shown as it is: a field text quoted in a message is no markup.
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
  // The window that was active takes the keyboard back, also where no
  // window manager hands it back.
  if (active) active->activateWindow();
}

}  // namespace

void SetMessageBoxShower(MessageBoxShower shower) { Shower() = std::move(shower); }

void ShowMessageBox(QMessageBox::Icon icon, const QString& text) {
  if (Shower()) {
    Shower()(icon, text);
  } else {
    ShowModalBox(icon, text);
  }
}

void ShowFailure(const std::string& message) {
  ShowMessageBox(QMessageBox::Critical, QString::fromStdString(flyback::WithFullStop(message)));
}

void RunHandler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const flyback::Failure& failure) {
    ShowFailure(failure.message());
  } catch (const std::exception& unexpected) {
    // Nothing but a Failure is expected; anything else is still shown the
    // same way rather than let through Qt's event loop.
    ShowFailure(unexpected.what());
  }
}
