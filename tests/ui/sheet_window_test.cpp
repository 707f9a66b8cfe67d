// The winding-sheet window: opened from the report window's menu item and
// from the design window's Ctrl+W after step 3, its figures against
// flyback-calc --winding-sheet --json for the same inputs, an option change
// computing again, a bad text's warning beside its field, the options kept
// across a restart, the sheet appended to the report, the read-out under the
// mouse, the plot saved, and the keyboard path.

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGraphicsView>
#include <QGraphicsWidget>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>
#include <QTextBlock>
#include <nlohmann/json.hpp>

#include "calculator.h"
#include "construction_view.h"
#include "cross_section.h"
#include "design_file.h"
#include "design_files.h"
#include "design_window.h"
#include "fill_bar.h"
#include "window_captions.h"
#include "input_window.h"
#include "key_press_edit.h"
#include "program_fixture.h"
#include "workspace.h"
#include "regional_settings.h"
#include "report_window.h"
#include "sheet_figures.h"
#include "sheet_figures_view.h"
#include "sheet_options.h"
#include "sheet_window.h"
#include "waveform_plot.h"
#include "window_moves.h"

Q_DECLARE_METATYPE(flyback::SheetOption)

namespace {

using Json = nlohmann::json;
using flyback::SheetOption;

struct CalculatorOutput {
  int exitCode;
  std::string out;
};

CalculatorOutput RunCalculator(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int code = flyback::cli::RunCalculator(args, out, err);
  return {code, out.str()};
}

Json SheetJson(const std::vector<std::string>& args) {
  std::vector<std::string> all = args;
  for (const char* extra : {"--winding-sheet", "--json"}) all.push_back(extra);
  const CalculatorOutput run = RunCalculator(all);
  if (run.exitCode != 0) return Json();
  return Json::parse(run.out)["windingSheet"];
}

QString Fig(double value, int digits = 4) {
  return QString::fromStdString(flyback::sheet::Figure(value, CurrentRegionalFormats(), digits));
}

QString Cell(QTableWidget* table, int row, int column) {
  const QTableWidgetItem* item = table->item(row, column);
  return item ? item->text() : "<none>";
}

QComboBox* ListOf(SheetOption option) {
  return qobject_cast<QComboBox*>(Sheet()->Options->fieldOf(option));
}
QLineEdit* EditOf(SheetOption option) {
  return qobject_cast<QLineEdit*>(Sheet()->Options->fieldOf(option));
}

// Picks an item by its data with the keyboard, as a user would: Home, then
// Down until it is current (typed letters would depend on the keyboard
// search's time between keys).
void Choose(QComboBox* list, const QString& data) {
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Home);
  for (int i = 0; i < list->count() && list->currentData().toString() != data; ++i) {
    QTest::keyClick(list, Qt::Key_Down);
  }
}

// The figures the window shows beside the command line's.
void CompareWithJson(const Json& json) {
  SheetFiguresView* figures = Sheet()->Figures;
  const Json& windings = json["windings"];
  QCOMPARE(figures->WindingTable->rowCount(), int(windings.size()));
  for (int row = 0; row < int(windings.size()); ++row) {
    const Json& w = windings[row];
    QCOMPARE(Sheet()->sheet().windings[row].rmsA, w["rmsA"].get<double>());
    QCOMPARE(Cell(figures->WindingTable, row, SheetFiguresView::Turns),
             Fig(w["turns"].get<double>(), 6));
    QCOMPARE(Cell(figures->WindingTable, row, SheetFiguresView::PeakCurrent),
             Fig(w["peakA"].get<double>()));
    QCOMPARE(Cell(figures->WindingTable, row, SheetFiguresView::RmsCurrent),
             Fig(w["rmsA"].get<double>()));
    QCOMPARE(Cell(figures->WindingTable, row, SheetFiguresView::AverageCurrent),
             Fig(w["averageA"].get<double>()));
    QCOMPARE(Cell(figures->WindingTable, row, SheetFiguresView::Wire),
             Fig(w["wire"]["diameterMm"].get<double>()) + " × " +
                 QString::number(w["wire"]["strands"].get<int>()));
  }
  const Json& outputs = json["outputs"];
  QCOMPARE(figures->OutputTable->rowCount(), int(outputs.size()));
  for (int row = 0; row < int(outputs.size()); ++row) {
    QCOMPARE(Cell(figures->OutputTable, row, SheetFiguresView::OutputTurns),
             QString::number(outputs[row]["turns"].get<int>()));
    QCOMPARE(Cell(figures->OutputTable, row, SheetFiguresView::Voltage),
             Fig(outputs[row]["voltage"].get<double>()));
  }
  // With the stack laid out the bar is its build-up against the window's
  // height.
  const Json& construction = json["construction"];
  const double buildUp = construction["buildUpHeightMm"].get<double>();
  const double height = construction["windowHeightMm"].get<double>();
  QVERIFY(figures->Fill->used() == buildUp / height);
  QVERIFY2(figures->FillText->text().startsWith("叠高 " + Fig(buildUp) + " mm / 窗口高 " +
                                                Fig(height) + " mm（导线 " +
                                                Fig(json["fit"]["usedAreaMm2"].get<double>())),
           qPrintable(figures->FillText->text()));
  const Json& losses = json["losses"];
  QCOMPARE(figures->valueOf(SheetFigure::CoreLoss)->text(),
           Fig(losses["coreW"].get<double>()) + " W（" +
               Fig(losses["coreDensityKWpm3"].get<double>()) + " kW/m³）");
  QCOMPARE(figures->valueOf(SheetFigure::CopperLoss)->text(),
           Fig(losses["copperW"].get<double>()) + " W");
  QCOMPARE(figures->valueOf(SheetFigure::TotalLoss)->text(),
           Fig(losses["totalW"].get<double>()) + " W");
  QCOMPARE(figures->valueOf(SheetFigure::TemperatureRise)->text(),
           Fig(losses["temperatureRiseK"].get<double>()) + " K");
  QCOMPARE(figures->valueOf(SheetFigure::Efficiency)->text(),
           Fig(losses["efficiency"].get<double>() * 100.0) + "%");
  QCOMPARE(figures->valueOf(SheetFigure::SkinDepth)->text(),
           Fig(json["skinDepthMm"].get<double>()) + " mm（100 °C 铜）");
  // The core at the ambient plus its rise, and the material's Bsat there.
  const QString core = figures->valueOf(SheetFigure::CoreTemperature)->text();
  QVERIFY2(core.startsWith(Fig(json["coreTemperatureC"].get<double>()) + " °C（环境 " +
                           Fig(json["ambientTemperatureC"].get<double>()) + " °C 加温升"),
           qPrintable(core));
  QVERIFY2(core.contains("Bsat " + Fig(json["materialSaturationFluxDensityT"].get<double>()) +
                         " T"),
           qPrintable(core));
  QCOMPARE(Sheet()->sheet().warnings.size(), json["warnings"].size());
}

}  // namespace

class SheetWindowTest : public QObject {
  Q_OBJECT

  ProgramFixture program;
  QTemporaryDir folder;

  void designAndReport(Mode mode) {
    ChooseModeAndGoOn(mode);
    RunThreeSteps();
    Click(Design()->Button5);
  }

 private slots:
  // The settings are read once, at start: they are cleared before it.
  void init() {
    ProgramFixture::clearSettings();
    program.start();
  }
  void cleanup() { QVERIFY2(program.end(), "a message box showed that the test did not expect"); }

  void opensFromTheReportWindowsMenuByItsShortcut() {
    designAndReport(Mode::Rcc);
    const QString report = Report()->Memo1->toPlainText();
    QCOMPARE(Report()->WindingSheetItem->text(), QString("绕组表(&W)"));
    QVERIFY(Sheet() == nullptr);  // nothing of it before it is asked for
    QVERIFY(QTest::qWaitForWindowActive(Report()));
    QTest::keyClick(Report()->Memo1, Qt::Key_W, Qt::ControlModifier);
    QVERIFY(Sheet() && Sheet()->isVisible());
    QCOMPARE(Sheet()->windowTitle(), QString("绕组表与损耗"));
    QCOMPARE(Report()->Memo1->toPlainText(), report);  // the memo neither typed nor appended
    QVERIFY2(Sheet()->Plot != nullptr, qPrintable(Sheet()->PlotMissing->text()));
  }

  void opensFromTheDesignWindowByCtrlWOnlyAfterStepThree() {
    ChooseModeAndGoOn(Mode::Pwm);
    Click(Design()->Button1);
    Click(Design()->Button2);
    QVERIFY(QTest::qWaitForWindowActive(Design()));
    QTest::keyClick(Design()->Edit3, Qt::Key_W, Qt::ControlModifier);
    QVERIFY2(Sheet() == nullptr, "before step 3 Ctrl+W does nothing");
    Click(Design()->Button3);
    QTest::keyClick(Design()->Button5, Qt::Key_W, Qt::ControlModifier);
    QVERIFY(Sheet() && Sheet()->isVisible());
    QCOMPARE(Sheet()->sheet().mode, flyback::WindingSheetMode::PwmDcm);
    QVERIFY(Design()->isVisible());
    // Escape closes it and the design window has the keyboard again.
    QVERIFY(QTest::qWaitForWindowActive(Sheet()));
    QTest::keyClick(Sheet()->focusWidget(), Qt::Key_Escape);
    QVERIFY(!Sheet()->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(Design()));
  }

  void showsTheFiguresOfTheCommandLine_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("material");
    QTest::addColumn<QStringList>("typed");  // Input() edit, text, ...
    QTest::addColumn<QStringList>("options");
    // The window's ferrite types no µr into the design: the command line's
    // --material would, so --ur keeps the start-up 2400.
    QTest::newRow("RCC on E 19/8/5 in PC47")
        << Mode::Rcc << "PC47" << QStringList{} << QStringList{"--material", "PC47", "--ur", "2400"};
    QTest::newRow("PWM, two outputs, EE25 in N87")
        << Mode::Pwm << "N87"
        << QStringList{"Edit3", "12", "Edit4", "0.5", "Edit16", "EE25", "Edit19", "2400"}
        << QStringList{"--material",        "N87",  "--v2", "12", "--i2", "0.5", "--set",
                       "Form1.Edit16=EE25", "--ur", "2400"};
  }

  void showsTheFiguresOfTheCommandLine() {
    QFETCH(Mode, mode);
    QFETCH(QString, material);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, options);
    for (qsizetype i = 0; i + 1 < typed.size(); i += 2) {
      if (typed[i] == "Edit3") Click(Input()->CheckBox2);
      TypeInto(Input()->findChild<QLineEdit*>(typed[i]), typed[i + 1]);
    }
    designAndReport(mode);
    Report()->WindingSheetItem->trigger();
    Choose(ListOf(SheetOption::Material), material);
    QCOMPARE(ListOf(SheetOption::Material)->currentData().toString(), material);

    std::vector<std::string> args{"--mode", mode == Mode::Rcc ? "rcc" : "pwm"};
    for (const QString& option : options) args.push_back(option.toStdString());
    const Json json = SheetJson(args);
    QVERIFY(json.is_object());
    QCOMPARE(QString::fromStdString(json["material"].get<std::string>()), material);
    CompareWithJson(json);
  }

  void recomputesOnAnOptionChange() {
    designAndReport(Mode::Rcc);
    Report()->WindingSheetItem->trigger();
    const QString before = Cell(Sheet()->Figures->WindingTable, 0, SheetFiguresView::Wire);
    TypeInto(EditOf(SheetOption::CurrentDensity), "8");
    TypeInto(EditOf(SheetOption::WindingTemperature), "60");
    const Json json =
        SheetJson({"--mode", "rcc", "--current-density", "8", "--winding-temperature", "60"});
    QVERIFY(json.is_object());
    QCOMPARE(Cell(Sheet()->Figures->WindingTable, 0, SheetFiguresView::Wire),
             Fig(json["windings"][0]["wire"]["diameterMm"].get<double>()) + " × 1");
    QVERIFY(Cell(Sheet()->Figures->WindingTable, 0, SheetFiguresView::Wire) != before);
    QCOMPARE(Sheet()->Figures->valueOf(SheetFigure::SkinDepth)->text(),
             Fig(json["skinDepthMm"].get<double>()) + " mm（60 °C 铜）");
    // The wire grade is a list; a step down picks grade 1.
    Choose(ListOf(SheetOption::WireGrade), "1");
    QCOMPARE(Sheet()->sheet().wireGrade, flyback::WireGrade::Grade1);
  }

  void showsAWarningBesideABadText_data() {
    QTest::addColumn<SheetOption>("option");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("warning");
    QTest::newRow("current density")
        << SheetOption::CurrentDensity << "4.5x"
        << "电流密度(A/mm²)的文本'4.5x'不是有效数值，改用默认值 4.5 A/mm²";
    QTest::newRow("fill factor out of range") << SheetOption::FillFactor << "1.5"
                                              << "填充系数 1.5 不在 0 与 1 之间，不作窗口填充检查";
    QTest::newRow("drop of output 3")
        << SheetOption::RectifierDrop3 << "0,7"
        << "输出3整流管压降(V)的文本'0,7'不是有效数值，改用主输出压降";
    QTest::newRow("flux-density limit, offered as on the command line")
        << SheetOption::SaturationFluxDensity << "0.3T"
        << "饱和磁通密度(T)的文本'0.3T'不是有效数值，改用默认值 0.3 T";
  }

  void showsAWarningBesideABadText() {
    QFETCH(SheetOption, option);
    QFETCH(QString, text);
    QFETCH(QString, warning);
    designAndReport(Mode::Rcc);
    Report()->WindingSheetItem->trigger();
    TypeInto(EditOf(option), text);
    QCOMPARE(Sheet()->Options->warningOf(option)->text(), warning);
    for (SheetOption other : {SheetOption::CurrentDensity, SheetOption::FillFactor,
                              SheetOption::MaxLayers, SheetOption::RectifierDrop3}) {
      if (other != option) QCOMPARE(Sheet()->Options->warningOf(other)->text(), QString());
    }
    QVERIFY(!Sheet()->Figures->Notes->text().contains(warning));
    // Mended, it goes.
    TypeInto(EditOf(option), "");
    QCOMPARE(Sheet()->Options->warningOf(option)->text(), QString());
  }

  void warnsBesideTheFigureInRedWhereALimitIsCrossed() {
    designAndReport(Mode::Rcc);
    Report()->WindingSheetItem->trigger();
    // A 200 V clamp over the 373 V bus: 573 V against 90 % of 600 V.
    TypeInto(EditOf(SheetOption::ClampVoltage), "200");
    QLabel* warning = Sheet()->Figures->warningOf(SheetFigure::SwitchVoltage);
    QCOMPARE(
        warning->text(),
        QString(
            "开关管峰值电压 573 V（最高母线 373 V + 钳位 200 V）超过耐压 600 V 的 90%（540 V）"));
    QCOMPARE(warning->palette().color(QPalette::WindowText), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(Sheet()
                 ->Figures->valueOf(SheetFigure::SwitchVoltage)
                 ->palette()
                 .color(QPalette::WindowText),
             QColor(0xFF, 0x00, 0x00));
    QCOMPARE(Sheet()->Figures->warningOf(SheetFigure::DutyCycle)->text(), QString());
    QCOMPARE(Sheet()->Options->warningOf(SheetOption::Material)->text(),
             QString("未选择磁芯材料，磁芯损耗与温升从略；请选择磁芯材料（如 N87、3C95）"));
  }

  void keepsItsOptionsAcrossARestart() {
    designAndReport(Mode::Rcc);
    Report()->WindingSheetItem->trigger();
    Choose(ListOf(SheetOption::Material), "N87");
    Choose(ListOf(SheetOption::WireGrade), "1");
    TypeInto(EditOf(SheetOption::MaxLayers), "6");
    TypeInto(EditOf(SheetOption::RectifierDrop2), "0.7");
    TypeInto(EditOf(SheetOption::FillFactor), "");

    QVERIFY(program.end());
    program.start();
    designAndReport(Mode::Rcc);
    Report()->WindingSheetItem->trigger();
    QCOMPARE(ListOf(SheetOption::Material)->currentData().toString(), QString("N87"));
    QCOMPARE(ListOf(SheetOption::WireGrade)->currentData().toString(), QString("1"));
    QCOMPARE(EditOf(SheetOption::MaxLayers)->text(), QString("6"));
    QCOMPARE(EditOf(SheetOption::RectifierDrop2)->text(), QString("0.7"));
    QCOMPARE(EditOf(SheetOption::FillFactor)->text(), QString());           // cleared: the default
    QCOMPARE(EditOf(SheetOption::CurrentDensity)->text(), QString("4.5"));  // never changed
    QCOMPARE(Sheet()->sheet().material, std::optional<std::string>("N87"));
  }

  // The options are the design's choices: a design file opened brings its
  // own, and what the window changes is saved with the design.
  void takesTheOpenedDesignsOptionsAndGivesThemBack() {
    using flyback::DesignChoice;
    flyback::DesignInputs inputs = flyback::StartupDesignInputs();
    inputs.workMode = flyback::WorkMode::Rcc;
    flyback::ApplyWorkModeDefaults(inputs, flyback::WorkMode::Rcc);
    flyback::DesignChoices choices;
    choices[DesignChoice::Material] = "N87";
    choices[DesignChoice::CurrentDensity] = "6";
    choices[DesignChoice::WireGrade] = "1";
    choices[DesignChoice::SaturationFluxDensity] = "0.25";  // no field shows it
    const QString file = folder.filePath("options.flyback.json");
    flyback::WriteDesignFile(file.toStdString(), flyback::DesignFileOf(inputs, {}, choices));
    QVERIFY(program.end());
    program.start(file);

    Click(Input()->Button1);
    RunThreeSteps();
    Click(Design()->Button5);
    Report()->WindingSheetItem->trigger();
    QCOMPARE(ListOf(SheetOption::Material)->currentData().toString(), QString("N87"));
    QCOMPARE(EditOf(SheetOption::CurrentDensity)->text(), QString("6"));
    QCOMPARE(ListOf(SheetOption::WireGrade)->currentData().toString(), QString("1"));
    QCOMPARE(Sheet()->sheet().saturationFluxDensityT, 0.25);
    const Json json = SheetJson({"--design", file.toStdString()});
    QVERIFY(json.is_object());
    CompareWithJson(json);

    TypeInto(EditOf(SheetOption::FillFactor), "0.3");
    const flyback::DesignChoices saved = DesignToSave(Work()).choices;
    QCOMPARE(saved[DesignChoice::FillFactor], std::optional<std::string>("0.3"));
    QCOMPARE(saved[DesignChoice::Material], std::optional<std::string>("N87"));
    QCOMPARE(saved[DesignChoice::SaturationFluxDensity], std::optional<std::string>("0.25"));
    // The window's start texts stand in for what the file left to the default.
    QCOMPARE(saved[DesignChoice::MaxLayers], std::optional<std::string>("4"));
  }

  void appendsTheSheetToTheReportOnlyWhenAsked_data() {
    QTest::addColumn<bool>("fromDesignWindow");
    QTest::newRow("from the report window") << false;
    QTest::newRow("from the design window") << true;
  }

  void appendsTheSheetToTheReportOnlyWhenAsked() {
    QFETCH(bool, fromDesignWindow);
    designAndReport(Mode::Rcc);
    const QStringList report = MemoLines();
    if (fromDesignWindow) {
      QTest::mouseClick(Report()->ToolButton5, Qt::LeftButton);  // back to the design window
      QVERIFY(QTest::qWaitForWindowActive(Design()));
      QTest::keyClick(Design()->Button5, Qt::Key_W, Qt::ControlModifier);
    } else {
      Report()->WindingSheetItem->trigger();
    }
    QVERIFY(Sheet() && Sheet()->isVisible());
    Sheet()->close();
    QCOMPARE(MemoLines(), report);  // nothing appended unless asked

    Work().moves().OpenWindingSheet(fromDesignWindow ? WindowRole::Design : WindowRole::Report);
    Click(Sheet()->AppendButton);
    QVERIFY(Report()->isVisible());
    // What flyback-calc writes after its report and an empty line.
    const CalculatorOutput text = RunCalculator({"--mode", "rcc", "--winding-sheet"});
    QStringList expected = QString::fromStdString(text.out).split('\n');
    expected = expected.mid(expected.indexOf("") + 1);
    expected.removeLast();  // after the last line end
    // The report's lines stay (from the design window it is written again:
    // all but its last line, the time, are the same).
    QCOMPARE(MemoLines().mid(0, report.size() - 1), report.mid(0, report.size() - 1));
    QCOMPARE(MemoLines().mid(report.size()), QStringList{""} + expected);
    QCOMPARE(Report()->Memo1->textCursor().block().text(),
             expected.front());  // shown from its heading

    // Saved and opened again, the memo's text is the same.
    const QString all = Report()->Memo1->toPlainText().remove('\n');
    ReportDialogs dialogs;
    const QString file = folder.filePath("with-sheet.txt");
    dialogs.fileName = [&](FileRequest, const QString&) { return std::optional<QString>(file); };
    Report()->setDialogs(dialogs);
    Report()->ToolButton3Click();
    Report()->ToolButton1Click();
    QCOMPARE(Report()->Memo1->toPlainText().remove('\n'), all);
  }

  void readsTheValuesUnderTheMouse() {
    designAndReport(Mode::Rcc);
    Report()->WindingSheetItem->trigger();
    QVERIFY(Sheet()->Plot);
    const auto views = Sheet()->Plot->findChildren<QGraphicsView*>();
    QCOMPARE(views.size(), 4);  // primary, secondary, switch voltage, flux
    QLabel* readout = Sheet()->Plot->findChild<QLabel*>("WaveformReadout");
    QWidget* viewport = views[1]->viewport();
    QTest::mouseMove(viewport, viewport->rect().center());
    QVERIFY(readout->property("timeUs").isValid());
    const double time = readout->property("timeUs").toDouble();
    QVERIFY(time > 0 && time < Sheet()->waveforms().periodUs * 2);
    QCOMPARE(readout->text(), QString::fromStdString(flyback::WaveformReadout(
                                  Sheet()->waveforms(), time, CurrentRegionalFormats())));
    QVERIFY(readout->text().contains("主输出电流"));
    // The keyboard moves the cursor too: End reads the axis' end.
    Sheet()->Plot->setFocus();
    QTest::keyClick(Sheet()->Plot, Qt::Key_End);
    QCOMPARE(readout->property("timeUs").toDouble(), Sheet()->waveforms().periodUs * 2);
  }

  // One time is one x in all four charts: their plot areas, one above the
  // other, have one left and one right edge (to the pixel), so a switching
  // edge lines up under the read-out whichever chart the mouse is over.
  void theChartsShareOneTimeAxis() {
    designAndReport(Mode::Rcc);
    Report()->WindingSheetItem->trigger();
    QTest::qWait(0);  // the charts line up once they have their sizes
    const auto views = Sheet()->Plot->findChildren<QGraphicsView*>();
    QCOMPARE(views.size(), 4);
    std::vector<QRectF> areas;  // on the screen
    for (QGraphicsView* view : views) {
      for (QGraphicsItem* item : view->scene()->items()) {
        auto* chart = dynamic_cast<QGraphicsWidget*>(item);
        if (!chart || !chart->property("plotArea").isValid()) continue;
        const QRectF area = chart->mapRectToScene(chart->property("plotArea").toRectF());
        const QPoint topLeft = view->viewport()->mapToGlobal(view->mapFromScene(area.topLeft()));
        areas.emplace_back(topLeft, area.size());
      }
    }
    QCOMPARE(areas.size(), std::size_t(4));
    for (const QRectF& area : areas) {
      QVERIFY(area.width() > 100 && area.height() > 10);
      QVERIFY2(std::abs(area.left() - areas[0].left()) < 1.0,
               qPrintable(QString::number(area.left())));
      QVERIFY2(std::abs(area.right() - areas[0].right()) < 1.0,
               qPrintable(QString::number(area.right())));
      QVERIFY(area.top() >= areas[0].top());  // one above the other
    }
    for (std::size_t i = 1; i < areas.size(); ++i) QVERIFY(areas[i].top() > areas[i - 1].bottom());
  }

  // It opens at its top, whatever the last look scrolled to, and within
  // the screen.
  void opensAtItsTopWithinTheScreen() {
    designAndReport(Mode::Rcc);
    Report()->WindingSheetItem->trigger();
    auto* scroll = Sheet()->findChild<QScrollArea*>("SheetScroll");
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    Sheet()->close();
    Report()->WindingSheetItem->trigger();
    QCOMPARE(scroll->verticalScrollBar()->value(), 0);
    QVERIFY(Sheet()->screen()->availableGeometry().contains(Sheet()->frameGeometry()));
  }

  void savesThePlotAsPngAndSvg() {
    designAndReport(Mode::Rcc);
    Report()->WindingSheetItem->trigger();
    QStringList answers{folder.filePath("plot.png"), folder.filePath("plot.svg"),
                        folder.filePath("plot")};
    QString proposed;
    Sheet()->setPlotFileRequest([&](const QString& name) -> std::optional<QString> {
      proposed = name;
      return answers.takeFirst();
    });
    for (int i = 0; i < 3; ++i) Click(Sheet()->SavePlotButton);
    QCOMPARE(proposed, QString("qv10w波形.png"));
    const QImage png(folder.filePath("plot.png"), "PNG");
    QCOMPARE(png.size(), Sheet()->Plot->size());
    QVERIFY(QImage(folder.filePath("plot.png.png"), "PNG").isNull());
    QVERIFY(!QImage(folder.filePath("plot.png"), "PNG").isNull());
    QFile svg(folder.filePath("plot.svg"));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(svg.readAll());
    QVERIFY(text.contains("<svg"));
    QVERIFY(text.contains("主输出电流"));
    QVERIFY(QFile::exists(folder.filePath("plot.png")));  // "plot" got ".png"

    // Into a folder that does not exist: one failure, shown once.
    answers = QStringList{folder.filePath("missing/plot.png")};
    Click(Sheet()->SavePlotButton);
    const auto messages = program.takeMessages();
    QCOMPARE(messages.size(), std::size_t(1));
    QVERIFY2(messages[0].text.startsWith("波形图未能保存到'" + folder.filePath("missing/plot.png")),
             qPrintable(messages[0].text));
  }

  // The default design on E 19/8/5: the stack, drawn to scale, with the
  // insulation, leakage and clamp beside it, as the sheet has them.
  void showsHowItIsWoundBesideItsWarnings() {
    designAndReport(Mode::Rcc);
    Report()->WindingSheetItem->trigger();
    ConstructionView* view = Sheet()->Construction;
    const flyback::WindingSheet& sheet = Sheet()->sheet();
    QVERIFY(sheet.construction && sheet.clamp && sheet.insulation);
    QCOMPARE(view->valueOf(ConstructionFigure::Arrangement)->text(), QString("P,S1"));
    QVERIFY(view->valueOf(ConstructionFigure::Creepage)->text().contains("三层绝缘线"));
    QVERIFY(view->valueOf(ConstructionFigure::Clamp)->text().startsWith("RCD 137 V"));
    QVERIFY(view->CrossSection->hasPicture());
    // The stack of 3.379 mm fits the bobbin's 3.77 mm with the factor 1.1,
    // not with 1.2: the build-up in red with its warning beside it.
    QCOMPARE(view->warningOf(ConstructionFigure::BuildUp)->text(), QString());
    TypeInto(EditOf(SheetOption::BuildUpFactor), "1.2");
    QCOMPARE(view->warningOf(ConstructionFigure::BuildUp)->text(),
             QString("第 2 段（主输出）放不进窗口：叠到 4.055 mm（叠高系数 1.2），窗口高 3.77 mm"));
    QCOMPARE(view->valueOf(ConstructionFigure::BuildUp)->palette().color(QPalette::WindowText),
             QColor(0xFF, 0x00, 0x00));
    QCOMPARE(view->warningOf(ConstructionFigure::Creepage)->text(), QString());
    // An enamelled secondary with 1 mm margins: the creepage and the
    // clearance short, each beside its own row; the options keep no
    // warning of theirs.
    Choose(ListOf(SheetOption::SecondaryWire), "enamelled");
    TypeInto(EditOf(SheetOption::Margin), "1");
    QVERIFY(view->warningOf(ConstructionFigure::Creepage)->text().startsWith("爬电距离 2 mm"));
    QVERIFY(view->warningOf(ConstructionFigure::Clearance)->text().startsWith("电气间隙 2 mm"));
    QCOMPARE(view->valueOf(ConstructionFigure::Creepage)->palette().color(QPalette::WindowText),
             QColor(0xFF, 0x00, 0x00));
    QCOMPARE(Sheet()->Options->warningOf(SheetOption::Margin)->text(), QString());
    QCOMPARE(sheet.construction->sections[0].marginMm, 1.0);
    // The picture holds the core, the bobbin and every strand.
    int circles = 0;
    for (const CrossSectionShape& shape : view->CrossSection->picture().shapes) {
      circles += shape.kind == CrossSectionShape::Circle;
    }
    QCOMPARE(circles, sheet.construction->sections[0].conductors +
                          sheet.construction->sections[1].conductors);
  }

  void savesTheCrossSectionAsPngAndSvg() {
    designAndReport(Mode::Rcc);
    Report()->WindingSheetItem->trigger();
    QStringList answers{folder.filePath("section.png"), folder.filePath("section.svg")};
    QString proposed;
    Sheet()->setPlotFileRequest([&](const QString& name) -> std::optional<QString> {
      proposed = name;
      return answers.takeFirst();
    });
    Click(Sheet()->Construction->SaveButton);
    Click(Sheet()->Construction->SaveButton);
    QCOMPARE(proposed, QString("qv10w截面.png"));
    const QImage png(folder.filePath("section.png"), "PNG");
    QCOMPARE(png.width(), 1600);
    QFile svg(folder.filePath("section.svg"));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(svg.readAll());
    QVERIFY(text.contains("<svg"));
    QVERIFY(text.contains("<circle"));
    QVERIFY(text.contains("第 1 段 初级"));
  }

  void everyFieldAndButtonIsOnTheKeyboardPath() {
    designAndReport(Mode::Rcc);
    Report()->WindingSheetItem->trigger();
    QList<QWidget*> expected = Sheet()->Options->fields();
    expected << Sheet()->PointBusVoltage << Sheet()->PointLoad << Sheet()->Plot
             << Sheet()->Construction->SaveButton
             << Sheet()->AppendButton << Sheet()->SavePlotButton
             << Sheet()->SpecificationButton << Sheet()->CloseButton;
    QCOMPARE(Sheet()->focusWidget(), expected.front());
    // Enter moves on through the fields, Tab through all of it.
    for (int i = 1; i < 3; ++i) {
      QTest::keyClick(Sheet()->focusWidget(), Qt::Key_Return);
      QCOMPARE(Sheet()->focusWidget(), expected[i]);
    }
    for (qsizetype i = 3; i < expected.size(); ++i) {
      QTest::keyClick(Sheet()->focusWidget(), Qt::Key_Tab);
      QCOMPARE(Sheet()->focusWidget(), expected[i]);
    }
    // Enter on the close button closes the window.
    QTest::keyClick(Sheet()->CloseButton, Qt::Key_Return);
    QVERIFY(!Sheet()->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(Report()));
  }
};

QTEST_MAIN(SheetWindowTest)
#include "sheet_window_test.moc"
