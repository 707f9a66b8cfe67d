// The transformer specification's window: opened by "规格书…" in the
// winding-sheet window with the sheet's design, its data equal to
// flyback-calc --specification-json for the same design, its fields and
// pins kept as the design's choices, the page exported as a one-page PDF
// whose text holds every figure of its tables (pdfinfo and pdftotext of
// poppler-utils read it), printed through a printer set up to print to a
// file, and nothing to print once the design is no longer verified.

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QPrinter>
#include <nlohmann/json.hpp>

#include "calculator.h"
#include "design_window.h"
#include "program_fixture.h"
#include "regional_settings.h"
#include "report_window.h"
#include "sheet_figures.h"
#include "sheet_window.h"
#include "specification_json.h"
#include "specification_printing.h"
#include "specification_window.h"
#include "design_document.h"
#include "sheet_option_texts.h"
#include "workspace.h"

namespace {

using Json = nlohmann::json;
using flyback::DesignChoice;

// Read afresh through the sheet on every call, so no test keeps a window pointer from an earlier
// run of the program. The sheet must be open already; the result may be null until its
// specification button has been clicked, which openTheSpecification checks.
SpecificationWindow* Window() { return Sheet()->Specification; }

// Null when the field is not a line edit. The gap's form is a combo box and is cast on its own in
// the test that sets it.
QLineEdit* EditOf(DesignChoice choice) {
  return qobject_cast<QLineEdit*>(Window()->fieldOf(choice));
}

// Runs the calculator inside the test process. A non-zero exit code gives a null Json, and so does
// output without the "specification" key, since operator[] adds a missing key as null; the caller
// therefore checks is_null before comparing.
Json CalculatorSpecification(std::vector<std::string> args) {
  for (const char* extra : {"--winding-sheet", "--specification-json", "--json"}) {
    args.push_back(extra);
  }
  std::ostringstream out, err;
  if (flyback::cli::RunCalculator(args, out, err) != 0) return Json();
  return Json::parse(out.str())["specification"];
}

// Both sides of a text comparison have to pass through this, the PDF's text and the expected
// figure alike: "0.3 mm × 2" becomes "0.3mm×2" in each.
QString WithoutBlanks(QString text) { return text.remove(QRegularExpression("\\s")); }

// The text of a PDF by pdftotext without its blanks and line breaks (which
// it puts where the page's lines and cells end), and its pages by pdfinfo.
QString PdfText(const QString& path) {
  QProcess process;
  process.start("pdftotext", {"-enc", "UTF-8", path, "-"});
  // False on a timeout and also when the program could not be started. The marker text returned
  // holds none of the expected figures, so the checks fail and the marker says why.
  if (!process.waitForFinished(20000)) return "<pdftotext did not finish>";
  return WithoutBlanks(QString::fromUtf8(process.readAllStandardOutput()));
}

int PdfPages(const QString& path) {
  QProcess process;
  process.start("pdfinfo", {path});
  // -1 stands for every failure, here or when no "Pages:" line is found; it can never equal the
  // expected count of 1.
  if (!process.waitForFinished(20000)) return -1;
  for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split('\n')) {
    // "Pages:" has six characters, so mid(6) leaves the padded number for trimmed() to clear.
    if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
  }
  return -1;
}

QString Fig(double value, const flyback::RegionalFormats& formats, int digits = 4) {
  return QString::fromStdString(flyback::sheet::Figure(value, formats, digits));
}

// Every figure of the page's tables as the page writes it.
QStringList PrintedFigures(const flyback::WindingSpecification& spec,
                           const flyback::RegionalFormats& formats) {
  // The starred fields are dereferenced unchecked, so the specification passed in must hold its
  // inductance, gap, test voltages, core and window sizes. The tolerance is a fraction, printed as
  // a percentage: 0.1 gives "10%".
  const flyback::ElectricalTable& e = spec.electrical;
  QStringList figures{Fig(*e.inductanceUh, formats) + " µH",
                      Fig(e.inductanceTolerance * 100.0, formats) + "%",
                      Fig(*e.alNh, formats),
                      Fig(*e.gapMm, formats) + " mm",
                      Fig(*e.leakageMaxUh, formats) + " µH",
                      Fig(*e.testVoltageV, formats) + " V",
                      Fig(*e.testVoltageRmsV, formats) + " V",
                      Fig(e.testSeconds, formats) + " s"};
  for (const flyback::WindingResistance& r : e.resistances) {
    figures << Fig(r.rdcMilliohm, formats) + " mΩ";
  }
  const flyback::MechanicalTable& m = spec.mechanical;
  figures << QString::fromStdString(*m.core) << QString::fromStdString(*m.material)
          << Fig(*m.windowWidthMm, formats) + " mm" << Fig(*m.windowHeightMm, formats) + " mm";
  for (const flyback::SpecificationWinding& w : spec.windings) {
    // Only the start pin carries the dot, so a winding from 4 to 3 is expected as "●4" and "3".
    // Turns are written with 6 digits instead of the default 4.
    figures << "● " + QString::number(w.startPin) << QString::number(w.finishPin)
            << Fig(w.turns, formats, 6)
            << Fig(w.wireDiameterMm, formats) + " mm × " + QString::number(w.strands)
            << Fig(w.outerDiameterMm, formats) + " mm"
            << QString::number(w.tapeLayersAfter) + " 层" << Fig(w.marginMm, formats) + " mm";
  }
  // Windings often share a wire or a margin. Dropping the repeats makes the list's size count
  // distinct figures, which the export test relies on.
  for (QString& figure : figures) figure = WithoutBlanks(figure);
  figures.removeDuplicates();
  return figures;
}

// A PWM design of five outputs on ETD 39, its default sandwich of seven
// sections, through the core alone.
flyback::WindingSpecification FiveOutputSpecification() {
  using flyback::InputField;
  flyback::DesignDocument document;
  document.ChooseWorkMode(flyback::WorkMode::Pwm);
  const std::pair<InputField, const char*> texts[] = {
      {InputField::CoreName, "ETD39"},       {InputField::CoreArea, "125"},
      {InputField::CorePathLength, "92.2"},  {InputField::Output2Voltage, "12"},
      {InputField::Output2Current, "0.5"},   {InputField::Output3Voltage, "15"},
      {InputField::Output3Current, "0.3"},   {InputField::Output4Voltage, "3.3"},
      {InputField::Output4Current, "1"},     {InputField::Output5Voltage, "24"},
      {InputField::Output5Current, "0.2"}};
  // The mode is chosen before the texts, and the steps run after them, because the sheet below is
  // computed from the state that RunSteps leaves. The texts use a decimal point, read with default
  // regional formats.
  for (const auto& [field, text] : texts) document.SetText(field, text);
  document.RunSteps(flyback::RegionalFormats{}, {});
  flyback::WindingSheetTexts sheetTexts;
  sheetTexts[flyback::SheetOption::Material] = "N87";
  const flyback::WindingSheet sheet = flyback::ComputeRequestedWindingSheet(
      document.Inputs(), document.State(), sheetTexts, flyback::RegionalFormats{});
  flyback::SpecificationRequest request;
  request.designFile = "five.flyback.json";
  return flyback::ComputeWindingSpecification(document.Inputs(), document.State(), sheet,
                                              request, flyback::RegionalFormats{});
}

}  // namespace

// Qt Test runs each private slot as a test, with init and cleanup around every one and around
// every data row. The program is thus started anew each time, while the temporary folder is shared
// by all tests, so their PDF files need different names.
class SpecificationWindowTest : public QObject {
  Q_OBJECT

  ProgramFixture program;
  QTemporaryDir folder;

  // An RCC design with N87, its sheet open and the specification shown.
  void openTheSpecification() {
    ChooseModeAndGoOn(Mode::Rcc);
    RunThreeSteps();
    Work().setChoice(DesignChoice::Material, "N87");
    Click(Design()->Button5);
    Report()->WindingSheetItem->trigger();
    // A failed QVERIFY returns from this helper only, not from the test that called it. That is
    // why each caller asks currentTestFailed() before it touches Window(), which could be null.
    QVERIFY(Sheet() && Sheet()->isVisible());
    Click(Sheet()->SpecificationButton);
    QVERIFY(Window() && Window()->isVisible());
  }

 private slots:
  void init() {
    // Settings go before the program starts, so that nothing an earlier test stored is there to be
    // read.
    ProgramFixture::clearSettings();
    program.start();
  }
  void cleanup() { QVERIFY2(program.end(), "a message box showed that the test did not expect"); }

  void showsTheCalculatorsSpecificationOfTheDesign() {
    openTheSpecification();
    if (QTest::currentTestFailed()) return;
    QVERIFY(Window()->specification().has_value());
    Json shown = flyback::WindingSpecificationJson(*Window()->specification());
    // These arguments must describe the same design that openTheSpecification builds. A change to
    // the fixture's steps or to the material there needs the same change here.
    Json calculated = CalculatorSpecification({"--mode", "rcc", "--material", "N87", "--ur",
                                               "2400"});
    QVERIFY(!calculated.is_null());
    // The day and the file are the window's own.
    for (Json* json : {&shown, &calculated}) {
      (*json)["titleBlock"]["date"] = nullptr;
      (*json)["titleBlock"]["designFile"] = nullptr;
    }
    // Json objects keep their keys sorted, so equal data gives equal text whatever order it was
    // filled in; comparing strings also shows both sides on a failure.
    QCOMPARE(QString::fromStdString(shown.dump()), QString::fromStdString(calculated.dump()));
    const QString preview = Window()->Preview->toPlainText();
    QVERIFY(preview.contains("变压器规格书"));
    QVERIFY(preview.contains("绕制表"));
    QVERIFY(preview.contains("E 19/8/5"));
    QVERIFY(Window()->PrintButton->isEnabled());
  }

  void keepsItsFieldsAndPinsAsTheDesignsChoices() {
    openTheSpecification();
    if (QTest::currentTestFailed()) return;
    TypeInto(EditOf(DesignChoice::Revision), "C");
    QTest::keyClick(EditOf(DesignChoice::Revision), Qt::Key_Return);
    TypeInto(EditOf(DesignChoice::PinCount), "10");
    QTest::keyClick(EditOf(DesignChoice::PinCount), Qt::Key_Return);
    auto* gap = qobject_cast<QComboBox*>(Window()->fieldOf(DesignChoice::GapForm));
    // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so the signal
    // is sent by hand.
    gap->setCurrentIndex(1);
    emit gap->activated(1);
    QCOMPARE(Work().choices()[DesignChoice::Revision], std::optional<std::string>("C"));
    QCOMPARE(Work().choices()[DesignChoice::PinCount], std::optional<std::string>("10"));
    QCOMPARE(Work().choices()[DesignChoice::GapForm], std::optional<std::string>("spacer"));
    // Used only up to the spacer check. After the later edits the specification is asked for
    // again.
    const flyback::WindingSpecification& spec = *Window()->specification();
    QCOMPARE(spec.titleBlock.revision, std::string("C"));
    QCOMPARE(spec.mechanical.pinCount, 10);
    QCOMPARE(spec.windings[1].startPin, 6);  // the secondaries' row starts at 6 of 10
    QCOMPARE(*spec.electrical.spacerMm, 0.15);
    // The primary's pins typed over the rule's: the assignment keeps that
    // winding only.
    QTableWidget* pins = Window()->PinTable;
    QCOMPARE(pins->item(0, 1)->text(), QString("1-2"));
    // setText makes the table report a changed item, as a finished edit would. The text is
    // start-finish, and the start may be the higher number; the stored choice puts the winding's
    // name before it.
    pins->item(0, 1)->setText("4-3");
    QCOMPARE(Work().choices()[DesignChoice::PinAssignment], std::optional<std::string>("P:4-3"));
    QCOMPARE(Window()->specification()->windings[0].startPin, 4);
    QCOMPARE(Window()->specification()->windings[0].finishPin, 3);
    QCOMPARE(Window()->PinTable->item(0, 1)->text(), QString("4-3"));
    // A count the windings cannot use is said, and the rule's stands.
    TypeInto(EditOf(DesignChoice::PinCount), "7");
    QTest::keyClick(EditOf(DesignChoice::PinCount), Qt::Key_Return);
    QVERIFY2(Window()->Warnings->text().contains("引脚数'7'不是偶数"),
             qPrintable(Window()->Warnings->text()));
    // Not the 10 typed earlier: the refused 7 has replaced that choice, and the rule decides
    // alone.
    QCOMPARE(Window()->specification()->mechanical.pinCount, 8);
    // A design saved keeps them.
    const flyback::DesignFile file = Work().designFile();
    QCOMPARE(file.choices[DesignChoice::GapForm], std::optional<std::string>("spacer"));
    QCOMPARE(file.choices[DesignChoice::PinAssignment], std::optional<std::string>("P:4-3"));
  }

  void exportsOnePageWhoseTextHoldsEveryFigure_data() {
    // The column is the index into PaperList, and it also names the row's PDF file.
    QTest::addColumn<int>("paper");
    QTest::newRow("A4") << 0;
    QTest::newRow("Letter") << 1;
  }
  void exportsOnePageWhoseTextHoldsEveryFigure() {
    QFETCH(int, paper);
    openTheSpecification();
    if (QTest::currentTestFailed()) return;
    Window()->PaperList->setCurrentIndex(paper);
    const QString path = folder.filePath(QString("spec%1.pdf").arg(paper));
    QString proposed;
    // Stands in for the file dialog. It captures locals by reference, so the click has to happen
    // within this test.
    Window()->setPdfFileRequest([&](const QString& name) -> std::optional<QString> {
      proposed = name;
      return path;
    });
    Click(Window()->PdfButton);
    QCOMPARE(proposed, QString("qv10w规格书.pdf"));
    QCOMPARE(PdfPages(path), 1);
    const QString text = PdfText(path);
    // The window writes in the current regional formats, so the expected figures must use them
    // too.
    const QStringList figures = PrintedFigures(*Window()->specification(), CurrentRegionalFormats());
    // Keeps the loop below from passing on a nearly empty list.
    QVERIFY(figures.size() > 20);
    for (const QString& figure : figures) {
      QVERIFY2(text.contains(figure), qPrintable("missing from the PDF: " + figure));
    }
    QVERIFY(text.contains("变压器规格书"));
    QVERIFY(text.contains("三层绝缘线"));
  }

  void printsThroughThePrinter() {
    openTheSpecification();
    if (QTest::currentTestFailed()) return;
    const QString path = folder.filePath("printed.pdf");
    // Stays empty if the request is never called, so the comparison below fails then as well.
    std::optional<QPageSize::PageSizeId> asked;
    // Takes the place of the print dialog: it notes the paper the window set, turns the output
    // into a file and returns true to let printing go on.
    Window()->setPrintRequest([&](QPrinter& printer) {
      asked = printer.pageLayout().pageSize().id();
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(path);
      return true;
    });
    Click(Window()->PrintButton);
    QCOMPARE(asked, std::optional(QPageSize::A4));
    QCOMPARE(PdfPages(path), 1);
    QVERIFY(PdfText(path).contains("绕制表"));
  }

  void fiveOutputsFitOnePage() {
    const flyback::WindingSpecification spec = FiveOutputSpecification();
    QCOMPARE(spec.windings.size(), std::size_t(7));
    for (const QPageSize::PageSizeId page : {QPageSize::A4, QPageSize::Letter}) {
      const QString path = folder.filePath(QString("five%1.pdf").arg(int(page)));
      // Calls the PDF writer directly, without a window. The formats given here and to
      // PrintedFigures must agree; both are the defaults.
      WriteBytes(path, SpecificationPdf(spec, {}, page));
      QCOMPARE(PdfPages(path), 1);
      const QString text = PdfText(path);
      for (const QString& figure : PrintedFigures(spec, {})) {
        QVERIFY2(text.contains(figure), qPrintable("missing from the PDF: " + figure));
      }
    }
  }

  void nothingToPrintOnceTheDesignChanges() {
    openTheSpecification();
    if (QTest::currentTestFailed()) return;
    // Checked first, so that the disabled buttons below are shown to come from the cleared
    // results.
    QVERIFY(Window()->PdfButton->isEnabled());
    Work().clearResults();  // the design window's reset: step 3's result is gone
    QVERIFY(!Window()->specification());
    QVERIFY(!Window()->PrintButton->isEnabled());
    QVERIFY(!Window()->PdfButton->isEnabled());
    QVERIFY(Window()->Preview->toPlainText().contains("请重新完成第三步"));
  }
};

QTEST_MAIN(SpecificationWindowTest)
#include "specification_window_test.moc"
