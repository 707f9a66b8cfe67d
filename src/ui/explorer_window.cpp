#include "explorer_window.h"

#include <algorithm>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QTableView>
#include <QVBoxLayout>
#include <sched.h>

#include "explorer_adoption.h"
#include "explorer_plot_panel.h"
#include "explorer_rejections.h"
#include "explorer_table.h"
#include "failure.h"
#include "failure_display.h"
#include "named_control.h"
#include "regional_settings.h"
#include "safe_file.h"
#include "sheet_option_texts.h"
#include "table_text.h"
#include "work_pool.h"
#include "window_look.h"
#include "workspace.h"

namespace {

// The catalogue's families, each once: the standard ones from the E cores
// to the toroids, then any other a user's file brings.
std::vector<std::string> Families(const flyback::Catalogue& catalogue) {
  static const char* const kStandard[] = {"e",  "efd", "etd", "er", "ec", "eq", "ep",
                                          "pq", "rm",  "p",   "pm", "u",  "ui", "t"};
  std::vector<std::string> present;
  for (const flyback::CoreShape& shape : catalogue.shapes()) {
    if (std::find(present.begin(), present.end(), shape.family) == present.end()) {
      present.push_back(shape.family);
    }
  }
  std::vector<std::string> families;
  for (const char* family : kStandard) {
    if (std::find(present.begin(), present.end(), family) != present.end()) {
      families.push_back(family);
    }
  }
  for (const std::string& family : present) {
    if (std::find(families.begin(), families.end(), family) == families.end()) {
      families.push_back(family);
    }
  }
  return families;
}

QLineEdit* RangeEdit(QWidget* parent, const QString& name, const QString& placeholder) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setPlaceholderText(placeholder);
  edit->setMaximumWidth(80);
  return edit;
}

// One row of a grid: a caption, then from, to and step.
void AddRangeRow(QGridLayout* grid, int row, QLabel* caption, std::array<QLineEdit*, 3>& edits,
                 const QString& name) {
  QWidget* parent = grid->parentWidget();
  const char* parts[] = {"From", "To", "Step"};
  const char* shown[] = {"从", "到", "步长"};
  grid->addWidget(caption, row, 0);
  for (int i = 0; i < 3; ++i) {
    edits[i] = RangeEdit(parent, name + parts[i], shown[i]);
    grid->addWidget(edits[i], row, i + 1);
  }
}

}  // namespace

ExplorerWindow::ExplorerWindow(const flyback::Catalogue& catalogue, Workspace& workspace,
                               QWidget* parent)
    : QWidget(parent, Qt::Window),
      catalogue_(catalogue),
      workspace_(workspace),
      table_(new ExplorerTable(this)),
      rejected_(new RejectedTable(this)) {
  setObjectName("ExplorerWindow");
  setWindowTitle("设计探索");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(buildRanges());
  layout->addWidget(buildButtons());
  Progress = Named(new QProgressBar(this), "Progress");
  Progress->setRange(0, 1000);
  Progress->setValue(0);
  Progress->setTextVisible(false);
  layout->addWidget(Progress);
  StatusLabel =
      Named(new QLabel("按“开始”在所选磁芯、材料与范围内逐一设计并排序。", this), "StatusLabel");
  layout->addWidget(StatusLabel);
  RejectedLabel = Named(new QLabel(this), "RejectedLabel");
  RejectedLabel->setWordWrap(true);
  layout->addWidget(RejectedLabel);

  WhyLabel = Named(new QLabel(this), "WhyLabel");
  WhyLabel->setWordWrap(true);
  look::SetTextColour(WhyLabel, look::kMaroon);
  layout->addWidget(WhyLabel);
  layout->addWidget(buildTables(), 1);

  connectHandlers();
  restoreChoices();
  setToolTips();
  setTabOrder();
  enableButtons();
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
  placeOnTheScreen();
}

// The survivors' table and their plot side by side, the rejected ones'
// table behind a second tab.
QWidget* ExplorerWindow::buildTables() {
  Tables = Named(new QTabWidget(this), "Tables");
  CandidateTable = Named(new QTableView(this), "CandidateTable");
  CandidateTable->setModel(table_);
  CandidateTable->setSortingEnabled(true);
  CandidateTable->horizontalHeader()->setSortIndicator(ExplorerTable::Rank, Qt::AscendingOrder);
  CandidateTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  CandidateTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
  CandidateTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  CandidateTable->verticalHeader()->hide();
  CandidateTable->setWordWrap(false);
  // Column widths from the first rows only: measuring a hundred thousand
  // rows would keep the end of a run waiting.
  CandidateTable->horizontalHeader()->setResizeContentsPrecision(40);
  CandidateTable->installEventFilter(this);
  CopyRowsOnCtrlC(CandidateTable);
  auto* split = Named(new QSplitter(Qt::Horizontal, this), "CandidateSplit");
  split->addWidget(CandidateTable);
  PlotPanel = new ExplorerPlotPanel(split);
  split->addWidget(PlotPanel);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);
  Tables->addTab(split, "合格方案");

  RejectedView = Named(new QTableView(this), "RejectedView");
  RejectedView->setModel(rejected_);
  RejectedView->setSelectionBehavior(QAbstractItemView::SelectRows);
  RejectedView->setSelectionMode(QAbstractItemView::ExtendedSelection);
  RejectedView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  RejectedView->verticalHeader()->hide();
  RejectedView->setWordWrap(false);
  RejectedView->horizontalHeader()->setResizeContentsPrecision(40);
  RejectedView->horizontalHeader()->setStretchLastSection(true);
  CopyRowsOnCtrlC(RejectedView);
  Tables->addTab(RejectedView, "淘汰方案");
  return Tables;
}

// As designed where the screen has the room, else as much as it has,
// in the middle of the screen. A window's place is its frame's, which is
// not known before the window is first shown: room is left below for a
// title bar and borders of kFrameRoom, and the place is taken with the
// size the controls' least size gives (it can be more than the size
// asked for), so that the whole frame stays on a screen of 768 lines.
void ExplorerWindow::placeOnTheScreen() {
  constexpr int kFrameRoom = 32;
  const QRect available = look::ResizeWithinScreen(this, QSize(1340, 720));
  if (QLayout* layout = this->layout()) layout->activate();
  const QSize placed = this->size().expandedTo(minimumSizeHint());
  QPoint topLeft = available.center() - QPoint(placed.width() / 2, placed.height() / 2 + 16);
  const int lowest = available.bottom() + 1 - placed.height() - kFrameRoom;
  topLeft.setX(std::max(topLeft.x(), available.left()));
  topLeft.setY(std::max(std::min(topLeft.y(), lowest), available.top()));
  move(topLeft);
}

ExplorerWindow::~ExplorerWindow() { stopAndWait(); }

QWidget* ExplorerWindow::buildRanges() {
  auto* group = Named(new QGroupBox("探索范围", this), "RangeGroup");
  auto* grid = new QGridLayout(group);
  grid->addWidget(new QLabel("磁芯系列", group), 0, 0);
  auto* families = new QHBoxLayout;
  for (const std::string& family : Families(catalogue_)) {
    auto* box = new QCheckBox(QString::fromStdString(family).toUpper(), group);
    box->setObjectName("Family_" + QString::fromStdString(family));
    box->setProperty("family", QString::fromStdString(family));
    box->setChecked(true);
    families->addWidget(box);
    FamilyBoxes.push_back(box);
  }
  families->addStretch(1);
  grid->addLayout(families, 0, 1, 1, 6);

  grid->addWidget(new QLabel("有效截面积Ae(mm²)", group), 1, 0);
  AeFromEdit = RangeEdit(group, "AeFromEdit", "从");
  AeToEdit = RangeEdit(group, "AeToEdit", "到");
  grid->addWidget(AeFromEdit, 1, 1);
  grid->addWidget(AeToEdit, 1, 2);

  AddRangeRow(grid, 2, new QLabel("开关频率(kHz)", group), FrequencyEdits, "Frequency");
  FirstStepLabel = Named(new QLabel(group), "FirstStepLabel");
  AddRangeRow(grid, 3, FirstStepLabel, FirstStepEdits, "FirstStep");
  SecondStepLabel = Named(new QLabel(group), "SecondStepLabel");
  AddRangeRow(grid, 4, SecondStepLabel, SecondStepEdits, "SecondStep");
  grid->addWidget(new QLabel("（空白：用设计窗口中的值）", group), 2, 4, 1, 2);

  grid->addWidget(new QLabel("材料", group), 0, 7);
  MaterialList = Named(new QListWidget(group), "MaterialList");
  for (const flyback::FerriteMaterial& material : catalogue_.materials()) {
    const std::string shown =
        material.maker.empty() ? material.name : material.name + "（" + material.maker + "）";
    auto* item = new QListWidgetItem(QString::fromStdString(shown), MaterialList);
    item->setData(Qt::UserRole, QString::fromStdString(material.name));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
  }
  MaterialList->setMinimumWidth(190);
  grid->addWidget(MaterialList, 1, 7, 5, 1);

  grid->addWidget(new QLabel("排序依据", group), 5, 0);
  RankingBox = Named(new QComboBox(group), "RankingBox");
  RankingBox->addItems(
      {"损耗预算内最小磁芯", "总损耗", "温升", "磁芯体积", "综合评分", "电源损耗（含钳位）"});
  grid->addWidget(RankingBox, 5, 1, 1, 2);
  grid->addWidget(new QLabel("损耗预算(W)", group), 5, 3);
  LossBudgetEdit = RangeEdit(group, "LossBudgetEdit", "输出功率的 2%");
  LossBudgetEdit->setMaximumWidth(120);
  grid->addWidget(LossBudgetEdit, 5, 4, 1, 2);
  RangeBox = Named(new QCheckBox("按工作范围的最坏点筛选与排序", group), "RangeBox");
  RangeBox->setToolTip(
      "每个方案再在最低、中间与最高母线电压 × 5%、50%、满载负载下计算，"
      "任一点饱和、开关管电压或温升超限即淘汰，并按最坏点的损耗与温升排序");
  grid->addWidget(RangeBox, 6, 0, 1, 6, Qt::AlignLeft);
  grid->setColumnStretch(6, 1);
  captionTheStepRanges();
  return group;
}

QWidget* ExplorerWindow::buildButtons() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  StartButton = Named(new QPushButton("开始", row), "StartButton");
  StopButton = Named(new QPushButton("停止", row), "StopButton");
  UseButton = Named(new QPushButton("采用", row), "UseButton");
  SaveCsvButton = Named(new QPushButton("保存CSV…", row), "SaveCsvButton");
  for (QPushButton* button : {StartButton, StopButton, UseButton, SaveCsvButton}) {
    layout->addWidget(button);
  }
  layout->addStretch(1);
  return row;
}

void ExplorerWindow::connectHandlers() {
  connect(StartButton, &QPushButton::clicked, this, Guarded([this] { StartButtonClick(); }));
  connect(StopButton, &QPushButton::clicked, this, Guarded([this] { StopButtonClick(); }));
  connect(UseButton, &QPushButton::clicked, this, Guarded([this] { UseButtonClick(); }));
  connect(SaveCsvButton, &QPushButton::clicked, this, Guarded([this] { SaveCsvButtonClick(); }));
  connect(CandidateTable, &QTableView::doubleClicked, this, Guarded([this] { UseButtonClick(); }));
  connect(CandidateTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            enableButtons();
            PlotPanel->Select(current.isValid() ? std::optional(table_->RankAt(current.row()))
                                                : std::nullopt);
          });
  PlotPanel->setPickHandler([this](int rank, bool twice) {
    RunHandler([this, rank, twice] { PickCandidate(rank, twice); });
  });
}

// The captions of the two step ranges follow the work mode chosen now, and
// so do the ranges kept for it.
void ExplorerWindow::captionTheStepRanges() {
  const flyback::WorkMode mode = workspace_.document().Mode();
  if (mode != rangeMode_) {
    if (rangeMode_ != flyback::WorkMode::None) keepStepRanges(rangeMode_);
    if (mode != flyback::WorkMode::None) restoreStepRanges(mode);
    rangeMode_ = mode;
  }
  const bool pwm = mode == flyback::WorkMode::Pwm;
  FirstStepLabel->setText(pwm ? "电压裕量(V)" : "占空比 D");
  SecondStepLabel->setText(pwm ? "最大磁通密度 Bmax(T)" : "气隙 lg(mm)");
  // The table shows the last run's candidates under that run's headings.
  if (!result_) table_->CaptionFor(mode);
  setRangeTips();
}

void ExplorerWindow::showEvent(QShowEvent* event) {
  captionTheStepRanges();
  QWidget::showEvent(event);
}

void ExplorerWindow::closeEvent(QCloseEvent* event) {
  stopAndWait();
  keepChoices();
  event->accept();
}

bool ExplorerWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == CandidateTable && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      RunHandler([this] { UseButtonClick(); });
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ExplorerWindow::enableButtons() {
  const bool busy = running();
  StartButton->setEnabled(!busy);
  StopButton->setEnabled(busy);
  UseButton->setEnabled(!busy && CandidateTable->selectionModel()->currentIndex().isValid());
  SaveCsvButton->setEnabled(!busy && result_.has_value());
}

void ExplorerWindow::StartButtonClick() {
  if (running()) return;
  const flyback::DesignInputs inputs = workspace_.document().Inputs();
  if (inputs.workMode == flyback::WorkMode::None) {
    ShowMessageBox(QMessageBox::NoIcon, "请选择工作模式!");
    return;
  }
  captionTheStepRanges();
  flyback::ExplorerSpace space = spaceFromControls();
  keepChoices();
  // The design as a design file opens it: the mode's choice, then the texts.
  flyback::DesignDocument design;
  design.Open(inputs);
  // The sheet's options are the design's own (the winding-sheet window's
  // fields, a design file's): a candidate is checked as that window would
  // show it. A text that does not convert keeps its default here; the
  // winding-sheet window shows its warning.
  std::vector<flyback::WindingWarning> ignored;
  const flyback::WindingSheetOptions sheetOptions = flyback::RequestedSheetOptions(
      workspace_.sheetTexts(), CurrentRegionalFormats(), flyback::UserSheetCatalogue(), ignored);
  auto explorer = std::make_unique<flyback::DesignExplorer>(
      design, sheetOptions, CurrentRegionalFormats(), std::move(space));
  if (RangeBox->isChecked()) explorer->UseOperatingRange(flyback::ExplorerRangeRequest());
  // The rows show the old explorer's shapes: they go before it does.
  table_->Clear();
  rejected_->Clear();
  PlotPanel->Clear();
  result_.reset();
  explorer_ = std::move(explorer);
  if (!pool_) pool_ = std::make_unique<flyback::WorkPool>(WorkerCount());
  const flyback::RankingRequest ranking = rankingFromControls();
  stop_ = false;
  const unsigned run = ++runs_;
  started_ = std::chrono::steady_clock::now();
  showProgress(0, explorer_->CandidateCount());
  RejectedLabel->clear();
  WhyLabel->clear();
  // The worker hands everything back through the event loop, so the
  // windows' objects are touched on their own thread only.
  worker_ = std::thread([this, ranking, run] {
    flyback::ExplorerWatch watch;
    watch.stop = &stop_;
    watch.progress = [this](std::size_t done, std::size_t total) {
      QMetaObject::invokeMethod(
          this, [this, done, total] { showProgress(done, total); }, Qt::QueuedConnection);
    };
    auto result =
        std::make_shared<flyback::ExplorerResult>(explorer_->Explore(*pool_, ranking, watch));
    QMetaObject::invokeMethod(
        this, [this, result, run] { finish(run, std::move(*result)); }, Qt::QueuedConnection);
  });
  enableButtons();
}

void ExplorerWindow::StopButtonClick() { stop_ = true; }

void ExplorerWindow::stopAndWait() {
  stop_ = true;
  if (worker_.joinable()) worker_.join();
}

void ExplorerWindow::showProgress(std::size_t done, std::size_t total) {
  if (!running()) return;
  Progress->setValue(total == 0 ? 1000 : static_cast<int>(done * 1000 / total));
  StatusLabel->setText(QString("已试 %1 / %2 个方案……").arg(done).arg(total));
}

void ExplorerWindow::finish(unsigned run, flyback::ExplorerResult result) {
  // A run that a close or the end of the window waited for has nothing
  // more to show once another has started.
  if (run != runs_) return;
  if (worker_.joinable()) worker_.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  const std::size_t total = explorer_->CandidateCount();
  Progress->setValue(total == 0 ? 1000 : static_cast<int>(result.evaluated * 1000 / total));
  StatusLabel->setText(QString("已试 %1 / %2 个方案，用时 %3 秒，合格 %4 个%5")
                           .arg(result.evaluated)
                           .arg(total)
                           .arg(seconds, 0, 'f', 2)
                           .arg(result.candidates.size())
                           .arg(result.stopped ? "（已停止）" : ""));
  QString rejected = "淘汰：";
  for (std::size_t i = 0; i < flyback::kRejectionCount; ++i) {
    const std::string_view caption = flyback::RejectionCaption(static_cast<flyback::Rejection>(i));
    rejected += QString("%1%2 %3 个")
                    .arg(i == 0 ? "" : "；")
                    .arg(QString::fromUtf8(caption.data(), static_cast<int>(caption.size())))
                    .arg(result.rejected[i]);
  }
  RejectedLabel->setText(rejected);
  result_ = std::move(result);
  table_->Show(explorer_.get(), &result_->candidates, CurrentRegionalFormats());
  rejected_->Show(explorer_.get(), &result_->rejectedCandidates);
  RejectedView->resizeColumnsToContents();
  WhyLabel->setText(WhyNothingSurvived(*explorer_, *result_));
  // The plot follows once the table is shown.
  QTimer::singleShot(0, this, [this, run] {
    if (run != runs_ || running() || !result_) return;
    PlotPanel->Show(explorer_.get(), &result_->candidates, result_->lossBudgetW,
                    CurrentRegionalFormats());
    const QModelIndex current = CandidateTable->selectionModel()->currentIndex();
    if (current.isValid()) PlotPanel->Select(table_->RankAt(current.row()));
  });
  CandidateTable->horizontalHeader()->setSortIndicator(ExplorerTable::Rank, Qt::AscendingOrder);
  CandidateTable->resizeColumnsToContents();
  widenTheNameColumns();
  enableButtons();
}

// Wide enough for every name the run tried, whichever rows a sort brings up.
void ExplorerWindow::widenTheNameColumns() {
  const QFontMetrics metrics(CandidateTable->font());
  auto widest = [&](const auto& entries, int column) {
    int width = CandidateTable->columnWidth(column);
    for (const auto* entry : entries) {
      width = std::max(width, metrics.horizontalAdvance(QString::fromStdString(entry->name)) + 16);
    }
    CandidateTable->setColumnWidth(column, width);
  };
  widest(explorer_->Space().shapes, ExplorerTable::Shape);
  widest(explorer_->Space().materials, ExplorerTable::Material);
}

void ExplorerWindow::UseButtonClick() {
  if (running() || !explorer_) return;
  const QModelIndex current = CandidateTable->selectionModel()->currentIndex();
  if (!current.isValid()) return;
  const flyback::ExplorerCandidate& candidate = table_->CandidateAt(current.row());
  flyback::DesignDocument chosen;
  explorer_->Prepare(candidate.number, chosen);
  const flyback::ExplorerSpace& space = explorer_->Space();
  AdoptExploredDesign(workspace_, chosen.Inputs(), *space.shapes[candidate.place.shape],
                      *space.materials[candidate.place.material]);
}

void ExplorerWindow::PickCandidate(int rank, bool twice) {
  const int row = table_->RowOfRank(rank);
  if (row < 0) return;
  const QModelIndex index = table_->index(row, ExplorerTable::Shape);
  CandidateTable->selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  CandidateTable->scrollTo(index);
  if (twice) UseButtonClick();
}

// The processors this program may run on (its CPU affinity), at least one:
// a container or a taskset gives fewer than the machine has.
unsigned ExplorerWindow::WorkerCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) != 0) return 0;  // the pool's own count
  return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
}

void ExplorerWindow::SaveCsvButtonClick() {
  if (!result_ || !explorer_) return;
  const bool rejected = Tables->currentWidget() == RejectedView;
  const QString project =
      QString::fromStdString(workspace_.document().Text(flyback::InputField::ProjectName));
  const QString proposed = project + (rejected ? "淘汰方案.csv" : "探索方案.csv");
  const std::optional<QString> chosen =
      csvFile_ ? csvFile_(proposed) : [&]() -> std::optional<QString> {
    const QString path =
        QFileDialog::getSaveFileName(this, "保存CSV", proposed, "CSV 文件 (*.csv)");
    activateWindow();
    if (path.isEmpty()) return std::nullopt;
    return path;
  }();
  if (!chosen) return;
  QString path = *chosen;
  if (!path.endsWith(".csv", Qt::CaseInsensitive)) path += ".csv";
  QAbstractItemModel& model = rejected ? static_cast<QAbstractItemModel&>(*rejected_) : *table_;
  // UTF-8 with its mark, so that a spreadsheet reads the Chinese headings.
  const QByteArray bytes =
      "\xEF\xBB\xBF" + TableText(model, AllRows(model), TableTextFormat::Csv).toUtf8();
  try {
    flyback::WriteFileSafely(QFile::encodeName(path).toStdString(), bytes.toStdString());
  } catch (const flyback::Failure& failure) {
    throw flyback::Failure(failure.kind(),
                           ("表格未能保存到'" + path + "'：").toStdString() + failure.message());
  }
}
