// The failure display and the one wrapper every handler runs in.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "failure.h"
#include "failure_display.h"
#include "forms.h"
#include "toolkit_language.h"

class FailureDisplayTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetApplicationTitle(QString::fromUtf8(kApplicationTitle)); }

  void theBoxIsModalWithTheTitleTheErrorIconAndOneOkButton() {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    qsizetype buttons = 0;
    bool modal = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box != nullptr);
      title = box->windowTitle();
      text = box->text();
      icon = box->icon();
      buttons = box->buttons().size();
      modal = box->windowModality() == Qt::ApplicationModal;
      QVERIFY(box->textFormat() == Qt::PlainText);
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    ShowFailure("'<b>x</b>' is not a valid floating point value");
    QCOMPARE(title, QString("Quorvix动力"));
    QCOMPARE(text, QString("'<b>x</b>' is not a valid floating point value."));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, 1);
    QVERIFY(modal);
  }

  // The program installs Qt's Chinese texts: the box's button then reads
  // "确定" like the windows' own OK buttons.
  void theOkButtonSpeaksChinese() {
    QVERIFY2(InstallChineseToolkitTexts(*qApp), "Qt's Chinese translation is not installed");
    QString buttonText;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box != nullptr);
      buttonText = box->button(QMessageBox::Ok)->text();
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    ShowFailure("File not found");
    QCOMPARE(buttonText, QString("确定"));
  }

  void aFailureStopsTheHandlerAndIsShownOnce() {
    QStringList shown;
    SetMessageBoxShower([&](QMessageBox::Icon, const QString& message) { shown << message; });
    QStringList done;
    RunHandler([&] {
      done << "before";
      flyback::FailOverflow();
      done << "after";
    });
    SetMessageBoxShower({});
    QCOMPARE(done, QStringList{"before"});
    QCOMPARE(shown, QStringList{"Floating point overflow."});
  }
};

QTEST_MAIN(FailureDisplayTest)
#include "failure_display_test.moc"
