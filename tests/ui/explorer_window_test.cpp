// The design explorer window ("设计探索"): opened from the input window's
// file menu, its ranges captioned for the work mode, a run that leaves the
// event loop running and ends at "停止", the ranked table and
// its sorting, the rejected counts, "采用", which fills both windows
// with the candidate ready for the three steps, and the threads, which end
// with each run.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <sched.h>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <bit>

#include "design_files.h"
#include "design_window.h"
#include "explorer_rejections.h"
#include "explorer_table.h"
#include "explorer_window.h"
#include "window_captions.h"
#include "input_window.h"
#include "key_press_edit.h"
#include "program_fixture.h"
#include "warning_captions.h"
#include "workspace.h"

namespace {

ExplorerWindow* OpenExplorer() {
  Input()->ExplorerItem->trigger();
  return Explorer();
}

void ChooseMode(QRadioButton* button) { Click(button); }

// Only the families and ferrites named stay ticked.
void TryOnly(ExplorerWindow* window, const QStringList& families, const QStringList& materials) {
  for (QCheckBox* box : window->FamilyBoxes) {
    box->setChecked(families.contains(box->property("family").toString()));
  }
  for (int row = 0; row < window->MaterialList->count(); ++row) {
    QListWidgetItem* item = window->MaterialList->item(row);
    const QString name = item->text().section("（", 0, 0);
    item->setCheckState(materials.contains(name) ? Qt::Checked : Qt::Unchecked);
  }
}

void TypeRange(const std::array<QLineEdit*, 3>& edits, const QStringList& texts) {
  for (int i = 0; i < 3; ++i) TypeInto(edits[i], texts[i]);
}

// Starts a run with a click and waits for its end.
void RunToTheEnd(ExplorerWindow* window) {
  Click(window->StartButton);
  QTRY_VERIFY_WITH_TIMEOUT(!window->running(), 20000);
  QVERIFY(window->lastResult().has_value());
}

QString Cell(ExplorerWindow* window, int row, int column) {
  return window->CandidateTable->model()->index(row, column).data().toString();
}

void ClickHeading(QTableView* table, int column) {
  QHeaderView* header = table->horizontalHeader();
  const QPoint heading(header->sectionViewportPosition(column) + 5, header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, heading);
}

void ClickRow(QTableView* table, int row, bool twice = false) {
  const QModelIndex index = table->model()->index(row, ExplorerTable::Shape);
  table->scrollTo(index);
  const QPoint where = table->visualRect(index).center();
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, where);
  if (twice) QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, where);
}

// The process's threads, less the toolkit's shared pool's ("Thread
// (pooled)"), which come and go on a clock of their own (30 s idle).
int ThreadsOfTheProgram() {
  int threads = 0;
  for (const QString& task : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile name("/proc/self/task/" + task + "/comm");
    if (!name.open(QIODevice::ReadOnly)) continue;  // ended meanwhile
    threads += name.readAll().trimmed() != "Thread (pooled)";
  }
  return threads;
}

}  // namespace

class ExplorerWindowTest : public QObject {
  Q_OBJECT

  ProgramFixture program;

 private slots:
  // The choices the window keeps are cleared: each test starts from all.
  void init() {
    ProgramFixture::clearSettings();
    program.start();
  }
  void cleanup() { QVERIFY2(program.end(), "a message box showed that the test did not expect"); }

  void theFileMenuOpensItWithTheRangesOfTheWorkMode() {
    ChooseMode(Input()->RadioButton2);
    ExplorerWindow* window = OpenExplorer();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowTitle(), QString("设计探索"));
    QCOMPARE(window->FirstStepLabel->text(), QString("电压裕量(V)"));
    QCOMPARE(window->SecondStepLabel->text(), QString("最大磁通密度 Bmax(T)"));
    window->hide();
    ChooseMode(Input()->RadioButton1);
    QCOMPARE(OpenExplorer(), window);
    QCOMPARE(window->FirstStepLabel->text(), QString("占空比 D"));
    QCOMPARE(window->SecondStepLabel->text(), QString("气隙 lg(mm)"));
    QVERIFY(window->StartButton->isEnabled());
    QVERIFY(!window->StopButton->isEnabled());
    QVERIFY(!window->UseButton->isEnabled());
  }

  void withoutAWorkModeStartAsksForOne() {
    ExplorerWindow* window = OpenExplorer();
    Click(window->StartButton);
    QVERIFY(!window->running());
    const std::vector<ShownMessage> shown = program.takeMessages();
    QCOMPARE(shown.size(), std::size_t(1));
    QCOMPARE(shown[0].text, QString("请选择工作模式!"));
  }

  void aRangeThatMakesNoSenseIsShownAsAFailure() {
    ChooseMode(Input()->RadioButton2);
    ExplorerWindow* window = OpenExplorer();
    TypeRange(window->FrequencyEdits, {"100", "50", "10"});
    Click(window->StartButton);
    QVERIFY(!window->running());
    const std::vector<ShownMessage> shown = program.takeMessages();
    QCOMPARE(shown.size(), std::size_t(1));
    QCOMPARE(shown[0].text, QString("开关频率(kHz)的终点小于起点."));
    QCOMPARE(shown[0].icon, QMessageBox::Critical);
  }

  void aRunListsTheSurvivorsBestFirstAndCountsTheRest() {
    ChooseMode(Input()->RadioButton2);
    ExplorerWindow* window = OpenExplorer();
    TryOnly(window, {"etd", "efd"}, {"N87", "3C95"});
    TypeRange(window->FirstStepEdits, {"160", "220", "20"});
    RunToTheEnd(window);
    const flyback::ExplorerResult& result = *window->lastResult();
    QVERIFY(!result.stopped);
    QVERIFY(result.candidates.size() > 10);
    const QAbstractItemModel* model = window->CandidateTable->model();
    QCOMPARE(model->rowCount(), static_cast<int>(result.candidates.size()));
    QCOMPARE(window->Progress->value(), 1000);
    for (int row = 0; row < 10; ++row) {
      QCOMPARE(Cell(window, row, ExplorerTable::Rank), QString::number(row + 1));
      QCOMPARE(window->table().CandidateAt(row).number, result.candidates[row].number);
    }
    QVERIFY(window->StatusLabel->text().startsWith(
        QString("已试 %1 / %1 个方案，用时 ").arg(result.evaluated)));
    QVERIFY(window->RejectedLabel->text().contains(
        QString("开关管电压超过耐压的 90% %1 个")
            .arg(result.rejected[static_cast<int>(flyback::Rejection::SwitchVoltage)])));
    QCOMPARE(model->headerData(ExplorerTable::DutyOrMargin, Qt::Horizontal).toString(),
             QString("电压裕量(V)"));
  }

  // A survivor's sheet warnings that did not reject it stand in its row by
  // their kinds, their texts as the cell's tool tip; ring cores, which take
  // no gap, are counted under their own reason.
  void theOtherWarningsStandInTheirColumnAndRingsAreCounted() {
    ChooseMode(Input()->RadioButton2);
    ExplorerWindow* window = OpenExplorer();
    Work().setChoice(flyback::DesignChoice::MaxLayers, "1");  // a warning that rejects none
    TryOnly(window, {"etd", "efd", "t"}, {"N87"});
    TypeRange(window->FirstStepEdits, {"160", "220", "20"});
    RunToTheEnd(window);
    const flyback::ExplorerResult& result = *window->lastResult();
    const int rings = static_cast<int>(result.rejected[static_cast<int>(flyback::Rejection::Ungappable)]);
    QVERIFY(rings > 0);
    QVERIFY(window->RejectedLabel->text().contains(QString("磁环无法开气隙 %1 个").arg(rings)));
    for (const char* reason : {"气隙不是正数", "输出电压偏差超过限值", "磁芯温度不收敛（热失控）",
                               "变压器效率低于下限"}) {
      QVERIFY2(window->RejectedLabel->text().contains(QString(reason) + " "), reason);
    }
    QCOMPARE(window->CandidateTable->model()->headerData(ExplorerTable::Warnings, Qt::Horizontal)
                 .toString(),
             QString("其他警告"));
    int warned = 0;
    for (int row = 0; row < window->CandidateTable->model()->rowCount(); ++row) {
      const flyback::ExplorerCandidate& candidate = window->table().CandidateAt(row);
      QCOMPARE(Cell(window, row, ExplorerTable::Warnings),
               QString::fromStdString(flyback::WarningKindsCaption(candidate.warningKinds)));
      const QString tip = window->CandidateTable->model()
                              ->index(row, ExplorerTable::Warnings)
                              .data(Qt::ToolTipRole)
                              .toString();
      // Each warning a line: at least one of each kind.
      QCOMPARE(tip.isEmpty(), candidate.warningKinds == 0);
      if (candidate.warningKinds == 0) continue;
      ++warned;
      QVERIFY(tip.split('\n').size() >= std::popcount(candidate.warningKinds));
    }
    QVERIFY(warned > 0);
    Work().setChoice(flyback::DesignChoice::MaxLayers, std::nullopt);
  }

  // The winding-sheet window's options are the design's: a build-up factor
  // that no stack can meet rejects every candidate that steps through for
  // its fill, where the defaults let some survive.
  void theDesignsSheetOptionsDecideTheChecks() {
    ChooseMode(Input()->RadioButton2);
    ExplorerWindow* window = OpenExplorer();
    TryOnly(window, {"etd"}, {"N87"});
    TypeRange(window->FirstStepEdits, {"160", "220", "20"});
    RunToTheEnd(window);
    QVERIFY(!window->lastResult()->candidates.empty());
    Work().setChoice(flyback::DesignChoice::BuildUpFactor, "100");
    RunToTheEnd(window);
    const flyback::ExplorerResult& result = *window->lastResult();
    QVERIFY(result.candidates.empty());
    QVERIFY(result.rejected[static_cast<int>(flyback::Rejection::WindowFill)] > 0);
    Work().setChoice(flyback::DesignChoice::BuildUpFactor, std::nullopt);
  }

  void aClickOnAHeadingSortsByThatColumn() {
    ChooseMode(Input()->RadioButton2);
    ExplorerWindow* window = OpenExplorer();
    TryOnly(window, {"etd", "efd"}, {"N87", "3C95"});
    TypeRange(window->FirstStepEdits, {"160", "220", "20"});
    RunToTheEnd(window);
    const auto rise = [&](int row) {
      return window->table().CandidateAt(row).figures.temperatureRiseK;
    };
    ClickHeading(window->CandidateTable, ExplorerTable::TemperatureRise);
    const int rows = window->CandidateTable->model()->rowCount();
    for (int row = 1; row < rows; ++row) QVERIFY(rise(row - 1) <= rise(row));
    ClickHeading(window->CandidateTable, ExplorerTable::TemperatureRise);
    QVERIFY(rise(0) >= rise(rows - 1));
    ClickHeading(window->CandidateTable, ExplorerTable::Rank);
    QCOMPARE(Cell(window, 0, ExplorerTable::Rank), QString("1"));
  }

  // The start-up RCC design at D = 0.45, with a clamp below the reflected
  // voltage (one that clamps nothing), is over 90 % of the 600 V rating in
  // most cores: one line says so and what to try; the rejected candidates
  // are listed, each with its reason.
  void whenNothingSurvivesOneLineSaysWhy() {
    ChooseMode(Input()->RadioButton1);
    Work().setChoice(flyback::DesignChoice::ClampVoltage, "50");
    ExplorerWindow* window = OpenExplorer();
    TryOnly(window, {"e"}, {"N87"});
    RunToTheEnd(window);
    const flyback::ExplorerResult& result = *window->lastResult();
    QVERIFY(result.candidates.empty());
    const std::size_t voltage =
        result.rejected[static_cast<int>(flyback::Rejection::SwitchVoltage)];
    QCOMPARE(window->WhyLabel->text(),
             QString("没有合格方案：%1 个方案中最多的 %2 个因“开关管电压超过耐压的 90%”淘汰（耐压 "
                     "600 V，占空比 D 0.45）；试试更低的占空比范围，或耐压更高的开关管")
                 .arg(result.evaluated)
                 .arg(voltage));
    const QAbstractItemModel* rejected = window->RejectedView->model();
    QCOMPARE(rejected->rowCount(), static_cast<int>(result.evaluated));
    int shown = 0;
    for (int row = 0; row < rejected->rowCount(); ++row) {
      QCOMPARE(rejected->index(row, RejectedTable::DutyOrMargin).data().toString(),
               QString("0.45"));
      shown += rejected->index(row, RejectedTable::Reason).data().toString() ==
               "开关管电压超过耐压的 90%";
    }
    QCOMPARE(shown, static_cast<int>(voltage));
    QCOMPARE(rejected->index(0, RejectedTable::Number).data().toString(), QString("1"));
    // With survivors, no such line.
    TypeRange(window->FirstStepEdits, {"0.25", "0.35", "0.05"});
    Input()->Edit13->setText("900");
    RunToTheEnd(window);
    QVERIFY(!window->lastResult()->candidates.empty());
    QCOMPARE(window->WhyLabel->text(), QString());
  }

  // Ctrl+C copies the selected rows with the headings, tab-separated; the
  // CSV file holds every row of the table shown.
  void theTablesCopyAndSave() {
    ChooseMode(Input()->RadioButton2);
    ExplorerWindow* window = OpenExplorer();
    TryOnly(window, {"etd"}, {"N87"});
    TypeRange(window->FirstStepEdits, {"160", "220", "20"});
    RunToTheEnd(window);
    QTableView* table = window->CandidateTable;
    ClickRow(table, 0);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      table->visualRect(table->model()->index(1, ExplorerTable::Shape)).center());
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QApplication::clipboard()->text().split('\n');
    QCOMPARE(lines.size(), 4);  // headings, two rows, and after the last line end
    QCOMPARE(lines[0].split('\t').size(), static_cast<int>(ExplorerTable::ColumnCount));
    QCOMPARE(lines[0].section('\t', 0, 1), QString("排名\t磁芯"));
    QCOMPARE(lines[1].section('\t', 0, 1), "1\t" + Cell(window, 0, ExplorerTable::Shape));
    QCOMPARE(lines[2].section('\t', 0, 0), QString("2"));

    QTemporaryDir folder;
    QString proposed;
    window->setCsvFileRequest([&](const QString& name) {
      proposed = name;
      return std::optional<QString>(folder.filePath("survivors"));
    });
    Click(window->SaveCsvButton);
    QCOMPARE(proposed, QString("qv10w探索方案.csv"));
    const QByteArray csv = ReadBytes(folder.filePath("survivors.csv"));
    QVERIFY(csv.startsWith("\xEF\xBB\xBF" + QString("排名,磁芯,").toUtf8()));
    QCOMPARE(csv.count("\r\n"), table->model()->rowCount() + 1);
    window->Tables->setCurrentWidget(window->RejectedView);
    window->setCsvFileRequest(
        [&](const QString&) { return std::optional<QString>(folder.filePath("rejected.csv")); });
    Click(window->SaveCsvButton);
    QCOMPARE(ReadBytes(folder.filePath("rejected.csv")).count("\r\n"),
             window->RejectedView->model()->rowCount() + 1);
  }

  // Enter on a row takes it as "采用" does; Escape closes the window.
  void enterTakesTheRowAndEscapeCloses() {
    ChooseMode(Input()->RadioButton2);
    ExplorerWindow* window = OpenExplorer();
    TryOnly(window, {"etd"}, {"N87"});
    TypeRange(window->FirstStepEdits, {"160", "220", "20"});
    RunToTheEnd(window);
    ClickRow(window->CandidateTable, 1);
    const QString shape = Cell(window, 1, ExplorerTable::Shape);
    QTest::keyClick(window->CandidateTable, Qt::Key_Return);
    QCOMPARE(Input()->Edit16->text(), shape);
    QVERIFY(Design()->isVisible());
    OpenExplorer();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window->focusWidget(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
  }

  // It opens within the screen, and the families, ferrites, ranges and
  // ranking chosen are there again at the next start.
  void opensWithinTheScreenWithTheChoicesKept() {
    ChooseMode(Input()->RadioButton2);
    ExplorerWindow* window = OpenExplorer();
    const QRect available = window->screen()->availableGeometry();
    QVERIFY(available.contains(window->frameGeometry()));
    // Placed before its frame is known (none here): a title bar and borders
    // of 32 lines still fit below it on this screen of 768 lines.
    QVERIFY2(window->frameGeometry().bottom() + 32 <= available.bottom(),
             qPrintable(QString::number(window->frameGeometry().bottom())));
    TryOnly(window, {"pq", "etd"}, {"N87"});
    TypeRange(window->FrequencyEdits, {"50", "100", "25"});
    TypeRange(window->FirstStepEdits, {"160", "200", "20"});
    TypeInto(window->AeFromEdit, "40");
    window->RankingBox->setCurrentIndex(2);
    window->close();
    QVERIFY(program.end());
    program.start();
    ChooseMode(Input()->RadioButton2);
    window = OpenExplorer();
    for (QCheckBox* box : window->FamilyBoxes) {
      const QString family = box->property("family").toString();
      QCOMPARE(box->isChecked(), family == "pq" || family == "etd");
    }
    for (int row = 0; row < window->MaterialList->count(); ++row) {
      QListWidgetItem* item = window->MaterialList->item(row);
      QCOMPARE(item->checkState() == Qt::Checked, item->text().startsWith("N87（"));
    }
    QCOMPARE(window->FrequencyEdits[2]->text(), QString("25"));
    QCOMPARE(window->FirstStepEdits[0]->text(), QString("160"));
    QCOMPARE(window->AeFromEdit->text(), QString("40"));
    QCOMPARE(window->RankingBox->currentIndex(), 2);
    // The step ranges are the work mode's: RCC's are its own.
    ChooseMode(Input()->RadioButton1);
    window->hide();
    OpenExplorer();
    QCOMPARE(window->FirstStepEdits[0]->text(), QString());
  }

  // A run takes as many workers as the processors the program may use.
  void aRunTakesAWorkerForEachProcessorItMayUse() {
    cpu_set_t all;
    QCOMPARE(sched_getaffinity(0, sizeof(all), &all), 0);
    QCOMPARE(ExplorerWindow::WorkerCount(), static_cast<unsigned>(CPU_COUNT(&all)));
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
      if (CPU_ISSET(cpu, &all)) {
        CPU_SET(cpu, &one);
        break;
      }
    }
    QCOMPARE(sched_setaffinity(0, sizeof(one), &one), 0);
    const unsigned workers = ExplorerWindow::WorkerCount();
    sched_setaffinity(0, sizeof(all), &all);
    QCOMPARE(workers, 1u);
  }

  void useFillsBothWindowsWithTheCandidateReadyForTheSteps() {
    ChooseMode(Input()->RadioButton2);
    ExplorerWindow* window = OpenExplorer();
    TryOnly(window, {"etd"}, {"N87"});
    TypeRange(window->FrequencyEdits, {"60", "100", "20"});
    TypeRange(window->FirstStepEdits, {"180", "220", "20"});
    RunToTheEnd(window);
    ClickRow(window->CandidateTable, 2);
    QVERIFY(window->UseButton->isEnabled());
    const flyback::ExplorerCandidate candidate = window->table().CandidateAt(2);
    const QString shape = Cell(window, 2, ExplorerTable::Shape);
    const QString frequency = Cell(window, 2, ExplorerTable::Frequency);
    const QString margin = Cell(window, 2, ExplorerTable::DutyOrMargin);
    Click(window->UseButton);

    QCOMPARE(Input()->Edit16->text(), shape);
    QCOMPARE(Input()->Edit11->text(), frequency);
    QCOMPARE(Input()->Edit19->text(), QString("2310"));  // N87's µi at 25 °C
    QCOMPARE(Design()->Edit1->text(), margin);
    QCOMPARE(Design()->Edit2->text(), QString("0.27"));
    QVERIFY(Design()->isVisible());
    QVERIFY(!Input()->isVisible());
    QVERIFY(Design()->Button1->isEnabled());
    QVERIFY(!Design()->Button2->isEnabled());
    QVERIFY(!Design()->Edit3->isEnabled());
    RunThreeSteps();
    // The switch's peak with the clamp at its default: 85 % of the 600 V rating.
    QCOMPARE(candidate.figures.switchVoltageV, 0.85 * 600.0);
    QVERIFY(Work().document().State().PwmCheckSwitchVoltage > 0);
    QCOMPARE(Design()->Edit3->text(), QString::number(candidate.primaryTurns));
    QCOMPARE(Design()->Edit4->text(), QString::number(candidate.secondaryTurns));
  }

  void aDoubleClickUsesTheRowToo() {
    ChooseMode(Input()->RadioButton1);
    Input()->Edit13->setText("900");
    ExplorerWindow* window = OpenExplorer();
    TryOnly(window, {"e"}, {"3C95"});
    TypeRange(window->FirstStepEdits, {"0.30", "0.40", "0.05"});
    RunToTheEnd(window);
    QVERIFY(window->CandidateTable->model()->rowCount() > 0);
    const QString duty = Cell(window, 0, ExplorerTable::DutyOrMargin);
    ClickRow(window->CandidateTable, 0, true);
    QCOMPARE(Input()->Edit16->text(), Cell(window, 0, ExplorerTable::Shape));
    QCOMPARE(Design()->Edit1->text(), duty);
    QCOMPARE(Design()->Edit2->text(), QString("0.3"));
    QVERIFY(Design()->isVisible());
  }

  // Nothing here is timed against a clock: the event loop is seen to run
  // (a timer ticks) and the stop is seen to cut the run short.
  void theEventLoopRunsWhileExploringAndStopEndsTheRun() {
    ChooseMode(Input()->RadioButton2);
    ExplorerWindow* window = OpenExplorer();
    // Every shape in every ferrite at 141 frequencies: seconds of work.
    TypeRange(window->FrequencyEdits, {"20", "300", "2"});
    int ticks = 0;
    QTimer timer;
    connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(10);
    Click(window->StartButton);
    QVERIFY(window->running());
    QVERIFY(window->StopButton->isEnabled());
    QVERIFY(!window->StartButton->isEnabled());
    QTRY_VERIFY(ticks >= 3);
    QVERIFY(window->running());
    QTRY_VERIFY(window->Progress->value() > 0);

    Click(window->StopButton);
    QTRY_VERIFY(!window->running());
    QVERIFY(window->lastResult()->stopped);
    QVERIFY(window->StatusLabel->text().endsWith("（已停止）"));
    QVERIFY(window->StartButton->isEnabled());
  }

  // Ten runs one after another, the last one stopped: the workers end
  // after each, and the program is left with the threads it had before.
  void afterEachRunTheThreadsAreThoseOfBefore() {
    ChooseMode(Input()->RadioButton2);
    ExplorerWindow* window = OpenExplorer();
    TryOnly(window, {"etd", "efd"}, {"N87", "3C95"});
    TypeRange(window->FirstStepEdits, {"160", "220", "20"});
    const int before = ThreadsOfTheProgram();
    for (int run = 0; run < 10; ++run) {
      if (run == 9) {
        // Millions of candidates: a run that the stop surely cuts short.
        TypeRange(window->FrequencyEdits, {"20", "300", "1"});
        TypeRange(window->FirstStepEdits, {"100", "300", "1"});
      }
      Click(window->StartButton);
      if (run == 9) Click(window->StopButton);
      QTRY_VERIFY_WITH_TIMEOUT(!window->running(), 20000);
      QTRY_COMPARE(ThreadsOfTheProgram(), before);
    }
    QVERIFY(window->lastResult()->stopped);
  }

  void closingTheWindowStopsARun() {
    ChooseMode(Input()->RadioButton2);
    ExplorerWindow* window = OpenExplorer();
    TypeRange(window->FrequencyEdits, {"20", "300", "2"});
    Click(window->StartButton);
    QVERIFY(window->running());
    window->close();
    QVERIFY(!window->running());
  }
};

QTEST_MAIN(ExplorerWindowTest)
#include "explorer_window_test.moc"
