// The about window: its scrolling line (the four moves of Timer1Timer, the
// line moving from start-up as if the timer ticked also while hidden, the
// timer ticking inside the modal loop and only while shown), the line
// holding the start time, and its picture.

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <memory>

#include "about_window.h"
#include "caption_label.h"
#include "date_time_text.h"
#include "window_captions.h"
#include "input_window.h"
#include "pictures.h"
#include "program_fixture.h"
#include "regional_settings.h"
#include "splash_window.h"

namespace {

// A label's Left as the table writes it: a base that depends on the window
// and the two labels, plus pixels.
struct Place {
  enum Base { W, TwoW, MinusOwnWidth, TwoWMinusOtherWidth };
  Base base;
  int offset = 0;

  int resolve(const QWidget* own, const QWidget* other) const {
    const int w = About()->outerWidth();
    switch (base) {
      case W:
        return w + offset;
      case TwoW:
        return 2 * w + offset;
      case MinusOwnWidth:
        return -own->width() + offset;
      case TwoWMinusOtherWidth:
        return 2 * w - other->width() + offset;
    }
    return 0;
  }
};

QString LineAt(std::chrono::system_clock::time_point when) {
  return "Quorvix动力, " +
         QString::fromStdString(flyback::FormatDateTime(when, CurrentRegionalFormats()));
}

// Shows the about window from the input window's menu, runs `inside` from
// its modal loop `afterMs` later, then closes it with OK.
void WhileAboutShows(int afterMs, const std::function<void()>& inside) {
  QTimer::singleShot(afterMs, [inside] {
    inside();
    About()->accept();
  });
  Input()->N7->trigger();
}

}  // namespace

Q_DECLARE_METATYPE(Place)

class AboutWindowTest : public QObject {
  Q_OBJECT

  ProgramFixture program;

 private slots:
  void init() { program.start(); }
  void cleanup() { QVERIFY(program.end()); }

  void theLineStartsOneWindowWidthBeyondTheEdgeAndTwo() {
    // Never shown yet: the outer width is the client width.
    QCOMPARE(About()->outerWidth(), 475);
    QCOMPARE(About()->Label5->x(), 475);
    QCOMPARE(About()->Label6->x(), 950);
    QCOMPARE(About()->Label6->y(), About()->Label5->y());
    QCOMPARE(About()->Label6->caption(), About()->Label5->caption());
    QVERIFY(About()->Label5->width() > 0);
    QCOMPARE(About()->Label6->width(), About()->Label5->width());
  }

  void eachTickMovesOrWrapsBothLabels_data() {
    QTest::addColumn<Place>("label5");
    QTest::addColumn<Place>("label6");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<Place>("label5After");
    QTest::addColumn<Place>("label6After");
    using P = Place;
    QTest::newRow("from the start one pixel a tick")
        << P{P::W} << P{P::TwoW} << 1 << P{P::W, -1} << P{P::TwoW, -1};
    QTest::newRow("a hundred ticks, a hundred pixels")
        << P{P::W} << P{P::TwoW} << 100 << P{P::W, -100} << P{P::TwoW, -100};
    QTest::newRow("Label5 one pixel short of -Width reaches it")
        << P{P::MinusOwnWidth, 1} << P{P::W} << 1 << P{P::MinusOwnWidth} << P{P::W, -1};
    QTest::newRow("Label5 at -Width jumps to 2W less Label6's width")
        << P{P::MinusOwnWidth} << P{P::W} << 1 << P{P::TwoWMinusOtherWidth} << P{P::W, -1};
    QTest::newRow("Label5 stays at -Width one tick, then jumps, then moves on")
        << P{P::MinusOwnWidth, 1} << P{P::W} << 3 << P{P::TwoWMinusOtherWidth, -1} << P{P::W, -3};
    QTest::newRow("Label5 beyond -Width jumps too")
        << P{P::MinusOwnWidth, -40} << P{P::W} << 1 << P{P::TwoWMinusOtherWidth} << P{P::W, -1};
    QTest::newRow("Label6 at -Width jumps to 2W less Label5's width")
        << P{P::W} << P{P::MinusOwnWidth} << 1 << P{P::W, -1} << P{P::TwoWMinusOtherWidth};
    QTest::newRow("both at -Width jump in the same tick")
        << P{P::MinusOwnWidth} << P{P::MinusOwnWidth} << 1 << P{P::TwoWMinusOtherWidth}
        << P{P::TwoWMinusOtherWidth};
  }

  void eachTickMovesOrWrapsBothLabels() {
    QFETCH(Place, label5);
    QFETCH(Place, label6);
    QFETCH(int, ticks);
    QFETCH(Place, label5After);
    QFETCH(Place, label6After);
    About()->Timer1->stop();
    CaptionLabel* five = About()->Label5;
    CaptionLabel* six = About()->Label6;
    // Different widths show which label's width each wrap uses.
    six->setCaption(five->caption() + " +");
    QVERIFY(six->width() > five->width());
    five->move(label5.resolve(five, six), five->y());
    six->move(label6.resolve(six, five), six->y());

    for (int tick = 0; tick < ticks; ++tick) About()->Timer1Timer();

    QCOMPARE(five->x(), label5After.resolve(five, six));
    QCOMPARE(six->x(), label6After.resolve(six, five));
    QCOMPARE(six->y(), five->y());
  }

  void theCopiesStayOneWindowWidthApartRoundAfterRound() {
    About()->Timer1->stop();
    const int w = About()->outerWidth();
    const int rounds = 3;
    for (int tick = 1; tick <= rounds * (w + About()->Label5->width()); ++tick) {
      About()->Timer1Timer();
      const int distance = std::abs(About()->Label6->x() - About()->Label5->x());
      if (distance != w && distance != w + 1) {
        QFAIL(qPrintable(QString("tick %1: Label5 at %2, Label6 at %3")
                             .arg(tick)
                             .arg(About()->Label5->x())
                             .arg(About()->Label6->x())));
      }
    }
  }

  // Steps made at once stand where as many ticks would have left the
  // labels, from each kind of place and around more than one round.
  void manyStepsAtOnceAreAsManyTicks_data() {
    QTest::addColumn<Place>("label5");
    QTest::addColumn<Place>("label6");
    QTest::addColumn<bool>("sameWidths");
    using P = Place;
    QTest::newRow("from the start") << P{P::W} << P{P::TwoW} << true;
    QTest::newRow("one short of -Width and at it")
        << P{P::MinusOwnWidth, 1} << P{P::MinusOwnWidth} << true;
    QTest::newRow("beyond -Width, at the wrap place")
        << P{P::MinusOwnWidth, -40} << P{P::TwoWMinusOtherWidth} << true;
    QTest::newRow("other widths, from the start") << P{P::W} << P{P::TwoW} << false;
    QTest::newRow("other widths, at -Width") << P{P::MinusOwnWidth} << P{P::W, 7} << false;
  }

  void manyStepsAtOnceAreAsManyTicks() {
    QFETCH(Place, label5);
    QFETCH(Place, label6);
    QFETCH(bool, sameWidths);
    About()->Timer1->stop();
    CaptionLabel* five = About()->Label5;
    CaptionLabel* six = About()->Label6;
    if (!sameWidths) six->setCaption(five->caption() + " +");
    const int start5 = label5.resolve(five, six);
    const int start6 = label6.resolve(six, five);
    const int round = 2 * About()->outerWidth() + 1;
    for (const int ticks : {0, 1, 2, 39, 41, 475, round - 1, round, round + 1, 3 * round + 17}) {
      five->move(start5, five->y());
      six->move(start6, six->y());
      for (int tick = 0; tick < ticks; ++tick) About()->Timer1Timer();
      const QPoint ticked5 = five->pos();
      const QPoint ticked6 = six->pos();
      five->move(start5, five->y());
      six->move(start6, six->y());
      About()->AdvanceLine(ticks);
      QCOMPARE(five->pos(), ticked5);
      QCOMPARE(six->pos(), ticked6);
    }
  }

  // Hidden, the window's timer does not run (the program sleeps); when it
  // shows, the line has moved a pixel for every 10 ms since start-up (a
  // tick or two either way: the test cannot see the very moments), and
  // inside the modal loop it moves with each tick. Closed, the timer stops
  // again, and the next opening finds the ticks of the time in between.
  void theTimerTicksOnlyWhileShownAndTheLineMovesAsIfItHadTicked() {
    QElapsedTimer sinceStart;
    sinceStart.start();
    program.end();
    program.start();
    QCOMPARE(About()->Timer1->interval(), 10);
    const int start = About()->Label5->x();
    QCoreApplication::processEvents();
    QElapsedTimer sinceFirstTurn;
    sinceFirstTurn.start();
    QTest::qWait(300);
    QVERIFY(!About()->isVisible());
    QVERIFY(!About()->Timer1->isActive());
    QCOMPARE(About()->Label5->x(), start);

    for (int opening = 0; opening < 2; ++opening) {
      QSignalSpy ticks(About()->Timer1, &QTimer::timeout);
      // Ticks that came late while the window showed (as any timer's may)
      // leave the line a little behind the clock.
      const qint64 atLeast = sinceFirstTurn.elapsed() / 10 - 5 * opening;
      int moved = 0;
      qint64 atMost = 0;
      bool ticking = false;
      QTimer::singleShot(0, [&] {
        moved = start - About()->Label5->x();
        atMost = sinceStart.elapsed() / 10 + 2;
        ticking = About()->Timer1->isActive();
      });
      int ticksInside = -1;
      int movedInside = 0;
      WhileAboutShows(300, [&] {
        ticksInside = int(ticks.count());
        movedInside = start - About()->Label5->x() - moved;
      });
      QVERIFY2(atLeast <= moved && moved <= atMost,
               qPrintable(QString("opening %1: %2 pixels, %3 to %4 ticks of 10 ms")
                              .arg(opening)
                              .arg(moved)
                              .arg(atLeast)
                              .arg(atMost)));
      QVERIFY(ticking);
      QVERIFY2(ticksInside >= 3, "the modal loop delivers the ticks");
      QCOMPARE(movedInside, ticksInside);
      QVERIFY(!About()->Timer1->isActive());
      QTest::qWait(300);
    }
  }

  void theLineHoldsTheStartTimeNotTheTimeOfOpening() {
    program.end();
    const auto before = std::chrono::system_clock::now();
    program.start();
    const auto after = std::chrono::system_clock::now();
    const QString line = About()->Label5->caption();
    QVERIFY2(line == LineAt(before) || line == LineAt(after), qPrintable(line));

    // Over a second later the clock shows another time.
    QTest::qWait(1100);
    QString shown5;
    QString shown6;
    QString lineOfOpening;
    WhileAboutShows(0, [&] {
      shown5 = About()->Label5->caption();
      shown6 = About()->Label6->caption();
      lineOfOpening = LineAt(std::chrono::system_clock::now());
    });
    QCOMPARE(shown5, line);
    QCOMPARE(shown6, line);
    QVERIFY(lineOfOpening != line);
  }

  // Each text control of the two windows: place, text, face size and
  // style, and colour, as the windows are laid out.
  void eachTextControlHasItsPlaceTextAndLook_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QString>("text");  // the whole text, or its end after "…"
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QColor>("colour");
    const auto row = [](const char* window, const char* control, QPoint place, const char* text,
                        int pixelSize, bool bold, bool italic, QColor colour) {
      QTest::addRow("%s.%s", window, control)
          << QString(window) << QString(control) << place << QString::fromUtf8(text) << pixelSize
          << bold << italic << colour;
    };
    row("about", "Label1", {288, 24}, "Quorvix工作室", 29, true, false, QColor(0, 0, 255));
    row("about", "Label2", {272, 80}, "反激变压器 计算软件", 19, true, false, QColor(0, 0, 0));
    row("about", "Label3", {272, 120}, "…", 20, true, true, QColor(0, 0x80, 0x80));
    row("about", "Label4", {264, 168}, "… 版本 1.0.0.2", 14, true, true, QColor());
    row("about", "BitBtn1", {376, 208}, "确定", 16, true, true, QColor(255, 0, 0));
    row("splash", "Label1", {88, 184}, "该软件提供的数值仅供参考", 32, false, false,
        QColor(255, 255, 255));
    row("splash", "Label2", {328, 368}, "软件正在初始化，请等待.....", 14, false, false,
        QColor(0, 0, 0x80));
  }
  void eachTextControlHasItsPlaceTextAndLook() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QPoint, place);
    QFETCH(QString, text);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QColor, colour);
    std::unique_ptr<SplashWindow> splash;
    QWidget* form = About();
    if (window == "splash") {
      splash = std::make_unique<SplashWindow>();
      form = splash.get();
    }
    auto* widget = form->findChild<QWidget*>(control);
    QVERIFY(widget != nullptr);
    QCOMPARE(widget->pos(), place);
    QString shown;
    if (auto* label = qobject_cast<CaptionLabel*>(widget)) shown = label->caption();
    if (auto* button = qobject_cast<QPushButton*>(widget)) shown = button->text();
    if (text.startsWith("…")) {
      QVERIFY2(shown.endsWith(text.mid(1)), qPrintable(shown));
    } else {
      QCOMPARE(shown, text);
    }
    QCOMPARE(widget->font().pixelSize(), pixelSize);
    QCOMPARE(widget->font().bold(), bold);
    QCOMPARE(widget->font().italic(), italic);
    if (colour.isValid()) QCOMPARE(widget->palette().color(widget->foregroundRole()), colour);
  }

  void theWindowsHaveTheirSizesAndTheAboutWindowItsOpacity() {
    QCOMPARE(About()->size(), QSize(475, 283));
    QCOMPARE(About()->windowTitle(), QString("反激变压器设计"));
    QCOMPARE(qRound(About()->windowOpacity() * 255), 250);
    QVERIFY(!(About()->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(About()->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(About()->BitBtn1->isDefault());
    const SplashWindow splash;
    QCOMPARE(splash.size(), QSize(640, 480));
    QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
  }

  void thePictureFillsItsBox() {
    const QLabel* image = About()->Image1;
    About()->show();
    const QSize shown = image->pixmap().size();
    About()->hide();
    QCOMPARE(shown, QSize(1024, 768));
    QVERIFY(image->hasScaledContents());
    QCOMPARE(image->geometry(), QRect(0, 0, 249, 241));
  }

  // Start-up gives every window the program's icon.
  void theProgramIconDraws() {
    QVERIFY(!QApplication::windowIcon().pixmap(48, 48).isNull());
    QCOMPARE(Input()->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
  }

  // The style's drawn glyphs (the OK button's check mark, the menu bars'
  // extension arrows) are painted when first asked for; they must answer as
  // an icon of their one 16-pixel picture does, in every size and mode.
  void theDrawnGlyphsAnswerAsTheirPicture() {
    for (const QStyle::StandardPixmap glyph :
         {QStyle::SP_DialogOkButton, QStyle::SP_ToolBarHorizontalExtensionButton}) {
      const QIcon drawn = QApplication::style()->standardIcon(glyph);
      const QPixmap picture = drawn.pixmap(QSize(16, 16), 1.0);
      QCOMPARE(picture.size(), QSize(16, 16));
      QVERIFY(!picture.toImage().isNull() && picture.toImage().pixel(8, 8) != 0u);
      const QIcon plain(picture);
      QCOMPARE(drawn.availableSizes(), plain.availableSizes());
      for (const QIcon::Mode mode :
           {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
        for (const int size : {8, 12, 16, 24, 32}) {
          for (const qreal ratio : {1.0, 2.0}) {
            const QPixmap shown = drawn.pixmap(QSize(size, size), ratio, mode);
            const QPixmap expected = plain.pixmap(QSize(size, size), ratio, mode);
            QCOMPARE(shown.size(), expected.size());
            QCOMPARE(shown.devicePixelRatio(), expected.devicePixelRatio());
            QCOMPARE(shown.toImage(), expected.toImage());
          }
          QCOMPARE(drawn.actualSize(QSize(size, size), mode), plain.actualSize(QSize(size, size), mode));
        }
      }
    }
  }

  // An X11 window takes all sizes of its icon in one request of at most
  // 65 535 words (two per size and one per pixel), or none of them.
  void theProgramIconFitsOneX11Request() {
    const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
    QCOMPARE(sizes, (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}}));
    qint64 words = 0;
    for (const QSize& size : sizes) words += 2 + qint64(size.width()) * size.height();
    QVERIFY2(words <= 65535, qPrintable(QString::number(words)));
  }
};

QTEST_MAIN(AboutWindowTest)
#include "about_window_test.moc"
