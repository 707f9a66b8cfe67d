#include "sheet_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "catalogue.h"
#include "construction_view.h"
#include "cross_section.h"
#include "failure.h"
#include "failure_display.h"
#include "named_control.h"
#include "operating_range_page.h"
#include "plot_files.h"
#include "push_buttons.h"
#include "regional_settings.h"
#include "sheet_figures_view.h"
#include "sheet_option_texts.h"
#include "sheet_figures.h"
#include "sheet_options.h"
#include "sheet_plot_data.h"
#include "specification_window.h"
#include "waveform_plot.h"
#include "waveform_plot_loader.h"
#include "window_look.h"
#include "workspace.h"

namespace {

constexpr int kWidth = 1240;
constexpr int kHeight = 900;

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = Named(new QPushButton(caption, parent), name);
  button->setFont(look::SansFont(12));
  button->setMinimumWidth(100);
  return button;
}

bool IsEnter(QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

std::vector<std::string> SheetLinesForReport(const flyback::WindingSheet& sheet,
                                             const flyback::RegionalFormats& formats) {
  std::vector<std::string> lines{""};
  for (std::string& line : flyback::FormatWindingSheet(sheet, formats)) {
    lines.push_back(std::move(line));
  }
  return lines;
}

WindingSheetWindow::WindingSheetWindow(Workspace& workspace)
    : QWidget(nullptr, Qt::Window), workspace_(workspace) {
  setObjectName("WindingSheetWindow");
  setWindowTitle("绕组表与损耗");
  look::SetWindowColour(this, look::kSkyBlue);
  setFont(look::SansFont(12));
  plotFile_ = [this](const QString& proposed) {
    return AskPlotFileName(this, "保存波形图", proposed);
  };

  auto* outer = new QVBoxLayout(this);
  Pages = Named(new QTabWidget(this), "SheetPages");
  Pages->addTab(buildSheetPage(Pages), "绕组表与波形");
  Range = new OperatingRangePage(Pages);
  look::SetWindowColour(Range, look::kSkyBlue);
  Pages->addTab(Range, "工作范围");
  Range->changed = [this] { RunHandler([this] { Recompute(); }); };
  outer->addWidget(Pages, 1);
  outer->addWidget(buildButtons());

  showTheWorkspacesOptions();
  Options->changed = [this] { RunHandler([this] { workspace_.setSheetTexts(Options->texts()); }); };
  connect(&workspace_, &Workspace::choicesChanged, this, [this] {
    RunHandler([this] {
      showTheWorkspacesOptions();
      Recompute();
    });
  });
  connect(&workspace_, &Workspace::designChanged, this, Guarded([this] { Recompute(); }));
  for (QWidget* field : Options->fields()) field->installEventFilter(this);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
  PressOnEnterAndSpace(this);
  setTabOrder();
  look::ResizeWithinScreen(this, QSize(kWidth, kHeight));
  look::CentreOnScreen(this);
}

// The options and figures above, the plot below, parted by a splitter;
// the plot gives up its height first. The upper part scrolls where a
// design with many windings and warnings is taller than the room left.
QWidget* WindingSheetWindow::buildSheetPage(QWidget* parent) {
  auto* page = Named(new QWidget(parent), "SheetPage");
  look::SetWindowColour(page, look::kSkyBlue);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  Splitter = Named(new QSplitter(Qt::Vertical, page), "SheetSplitter");
  Splitter->setChildrenCollapsible(false);
  auto* scroll = Named(new QScrollArea(Splitter), "SheetScroll");
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setFocusPolicy(Qt::NoFocus);
  look::SetWindowColour(scroll->viewport(), look::kSkyBlue);
  auto* sheet = new QWidget(scroll);
  auto* top = new QHBoxLayout(sheet);
  top->setContentsMargins(0, 0, 0, 0);
  Options = new SheetOptionsPanel(flyback::UserCatalogue(), sheet);
  Options->setFont(look::SansFont(12));
  Options->setFixedWidth(400);
  top->addWidget(Options, 0, Qt::AlignTop);
  auto* right = new QVBoxLayout;
  DesignMissing = Named(new QLabel(sheet), "DesignMissing");
  DesignMissing->setFont(look::SansFont(16, true));
  DesignMissing->setWordWrap(true);
  look::SetTextColour(DesignMissing, look::kMaroon);
  DesignMissing->hide();
  right->addWidget(DesignMissing, 0, Qt::AlignTop);
  Figures = new SheetFiguresView(sheet);
  right->addWidget(Figures);
  Construction = new ConstructionView(sheet);
  right->addWidget(Construction, 1);
  top->addLayout(right, 1);
  scroll->setWidget(sheet);
  Splitter->addWidget(scroll);
  buildPlot(Splitter);
  Splitter->setStretchFactor(0, 0);
  Splitter->setStretchFactor(1, 1);
  column->addWidget(Splitter, 1);
  return page;
}

// The first time the window shows: the sheet the height it asks for, up to
// two fifths of the splitter's (it scrolls), the plot the rest.
void WindingSheetWindow::splitTheHeight() {
  split_ = true;
  const int total = Splitter->height();
  const int sheet = std::min(Splitter->widget(0)->sizeHint().height(), total * 2 / 5);
  Splitter->setSizes({sheet, total - sheet});
}

void WindingSheetWindow::buildPlot(QSplitter* splitter) {
  auto* group =
      Named(new QGroupBox("波形（设计点：最低输入电压，两个开关周期）", splitter), "PlotGroup");
  plotGroup_ = group;
  auto* layout = new QVBoxLayout(group);
  layout->addWidget(buildPointChoice(group));
  QString error;
  Plot = MakeWaveformPlot(group, error);
  PlotMissing = Named(new QLabel(error, group), "PlotMissing");
  PlotMissing->setWordWrap(true);
  look::SetTextColour(PlotMissing, look::kMaroon);
  PlotMissing->setVisible(Plot == nullptr);
  layout->addWidget(PlotMissing);
  if (Plot) {
    Plot->setWindowTitle("反激变压器波形");
    Plot->setToolTip("鼠标或 ←/→（Ctrl 加大步长）、Home/End 移动读数的时刻");
    Plot->setMinimumHeight(220);
    layout->addWidget(Plot, 1);
  }
  splitter->addWidget(group);
}

// The operating point of the waveforms: a bus voltage and a load, both
// empty for the design point.
QWidget* WindingSheetWindow::buildPointChoice(QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto field = [&](const char* name, const QString& caption, const QString& placeholder,
                   const QString& tip) {
    auto* label = new QLabel(caption, row);
    auto* edit = Named(new QLineEdit(row), name);
    edit->setPlaceholderText(placeholder);
    edit->setToolTip(tip);
    edit->setMaximumWidth(120);
    label->setBuddy(edit);
    layout->addWidget(label);
    layout->addWidget(edit);
    connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
      if (!edit->isModified()) return;
      edit->setModified(false);
      RunHandler([this] { Recompute(); });
    });
    edit->installEventFilter(this);
    return edit;
  };
  PointBusVoltage = field("PointBusVoltage", "工作点 母线电压(V)：", "最低输入电压",
                          "波形的工作点：母线电压，V，在最低与最高输入电压之间；空为设计点");
  PointLoad = field("PointLoad", "负载(%)：", "100",
                    "波形的工作点：负载，满载的百分比，5 到 100；空为满载");
  PointWarning = Named(new QLabel(row), "PointWarning");
  look::SetTextColour(PointWarning, look::kRed);
  layout->addWidget(PointWarning, 1);
  return row;
}

QWidget* WindingSheetWindow::buildButtons() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addStretch(1);
  AppendButton = MakeButton(row, "AppendButton", "追加到报告");
  SavePlotButton = MakeButton(row, "SavePlotButton", "保存波形图…");
  SpecificationButton = MakeButton(row, "SpecificationButton", "规格书…");
  CloseButton = MakeButton(row, "CloseButton", "关闭");
  SpecificationButton->setToolTip("给绕制厂的变压器规格书：预览、打印、导出 PDF");
  AppendButton->setToolTip("把绕组表接在报告窗口的报告之后");
  SavePlotButton->setToolTip("把波形图保存为 PNG 或 SVG 文件");
  CloseButton->setToolTip("关闭绕组表（Esc）");
  SavePlotButton->setEnabled(Plot != nullptr);
  for (QPushButton* button : {AppendButton, SavePlotButton, SpecificationButton, CloseButton}) {
    layout->addWidget(button);
  }
  connect(AppendButton, &QPushButton::clicked, this, Guarded([this] { AppendButtonClick(); }));
  connect(SavePlotButton, &QPushButton::clicked, this, Guarded([this] { SavePlotButtonClick(); }));
  connect(Construction->SaveButton, &QPushButton::clicked, this,
          Guarded([this] { SaveCrossSectionClick(); }));
  connect(SpecificationButton, &QPushButton::clicked, this,
          Guarded([this] { SpecificationButtonClick(); }));
  connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
  return row;
}

void WindingSheetWindow::setTabOrder() {
  QList<QWidget*> order = Options->fields();
  order << PointBusVoltage << PointLoad;
  if (Plot) order << Plot;
  order << Construction->SaveButton << AppendButton << SavePlotButton << SpecificationButton
        << CloseButton;
  for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void WindingSheetWindow::OpenFrom(WindowRole opener) {
  opener_ = opener;
  Recompute();
  const bool first = !isVisible();
  ShowWindow(this);
  if (first) {
    // The top of the sheet, whatever the last look at it scrolled to.
    if (auto* scroll = findChild<QScrollArea*>("SheetScroll")) {
      scroll->verticalScrollBar()->setValue(0);
    }
    Options->fields().front()->setFocus(Qt::OtherFocusReason);
  }
  // Split once the window's layout has given the splitter its height.
  if (!split_) QTimer::singleShot(0, this, [this] { splitTheHeight(); });
}

// The fields show the design's options; a field that holds its option
// already is left alone, so typing in it goes on where it is.
void WindingSheetWindow::showTheWorkspacesOptions() {
  const flyback::WindingSheetTexts texts = workspace_.sheetTexts();
  if (Options->texts() != texts) Options->setTexts(texts);
}

void WindingSheetWindow::Recompute() {
  const flyback::DesignDocument* design = workspace_.verifiedDesign();
  if (!design) {
    showNoDesign();
    return;
  }
  const flyback::RegionalFormats& formats = CurrentRegionalFormats();
  const flyback::WindingSheetTexts texts = workspace_.sheetTexts();
  sheet_ = flyback::ComputeRequestedWindingSheet(design->Inputs(), design->State(), texts, formats);
  Options->showWarnings(sheet_.warnings);
  Figures->showSheet(sheet_, formats);
  Construction->showSheet(sheet_, formats);
  range_ = flyback::ComputeRequestedOperatingRange(design->Inputs(), design->State(), texts,
                                                   Range->texts(), sheet_, formats);
  Range->showRange(range_, formats);
  drawWaveforms(*design, formats);
  DesignMissing->hide();
  Figures->show();
  Construction->show();
  showsADesign_ = everShownADesign_ = true;
  AppendButton->setEnabled(true);
  SavePlotButton->setEnabled(Plot != nullptr);
  SpecificationButton->setEnabled(true);
  if (Specification) Specification->showSheet(&sheet_);
}

// At the design point the sheet's own period; at another point the sheet
// as it stands there.
void WindingSheetWindow::drawWaveforms(const flyback::DesignDocument& design,
                                       const flyback::RegionalFormats& formats) {
  const flyback::DesignState& state = design.State();
  const flyback::ChosenOperatingPoint point = flyback::ChooseOperatingPoint(
      {PointBusVoltage->text().toStdString(), PointLoad->text().toStdString()}, state, formats);
  QStringList notes;
  for (const flyback::RangeWarning& w : point.warnings) notes << QString::fromStdString(w.text);
  pointSheet_.reset();
  if (!point.designPoint) {
    std::vector<flyback::RangeWarning> why;
    pointSheet_ = flyback::SheetAtOperatingPoint(
        design.Inputs(), state,
        flyback::RequestedOptionsOf(design.Inputs(), workspace_.sheetTexts(), formats), sheet_,
        point.busV, point.loadShare, formats, &why);
    for (const flyback::RangeWarning& w : why) notes << QString::fromStdString(w.text);
  }
  const flyback::WindingSheet& drawn = pointSheet_ ? *pointSheet_ : sheet_;
  waveforms_ = flyback::ComputeSheetWaveforms(drawn, 2);
  PointWarning->setText(notes.join("；"));
  auto figure = [&](double value) {
    return QString::fromStdString(flyback::sheet::Figure(value, formats));
  };
  plotGroup_->setTitle(pointSheet_ ? "波形（工作点：" + figure(point.busV) + " V、" +
                                         figure(point.loadShare * 100.0) + "% 负载，两个开关周期）"
                                   : QString("波形（设计点：最低输入电压，两个开关周期）"));
  showPlot(formats);
}

// No figure of a design the design window no longer shows: the line says
// why, the plot is empty, nothing can be appended or saved.
void WindingSheetWindow::showNoDesign() {
  const QString why =
      everShownADesign_ ? "设计已更改，请重新完成第三步" : "尚无第三步的结果，请先完成三个设计步骤";
  DesignMissing->setText(why);
  DesignMissing->show();
  Figures->hide();
  Construction->hide();
  sheet_ = {};
  waveforms_ = {};
  range_ = {};
  pointSheet_.reset();
  Range->showRange(range_, CurrentRegionalFormats());
  PointWarning->clear();
  Options->showWarnings({});
  if (Plot) {
    PlotData empty;
    empty.emptyText = why;
    Plot->setData(empty);
  }
  showsADesign_ = false;
  AppendButton->setEnabled(false);
  SavePlotButton->setEnabled(false);
  SpecificationButton->setEnabled(false);
  if (Specification) Specification->showSheet(nullptr);
}

void WindingSheetWindow::showPlot(const flyback::RegionalFormats& formats) {
  if (!Plot) return;
  Plot->setData(PlotDataOf(pointSheet_ ? *pointSheet_ : sheet_, waveforms_, formats));
}

// From the design window the report is written first, as its display
// button writes it, so the sheet follows the report of this very design.
void WindingSheetWindow::AppendButtonClick() {
  if (!showsADesign_) return;
  WindowMoves& moves = workspace_.moves();
  if (opener_ == WindowRole::Design) {
    moves.Show(WindowRole::Report);
    moves.Hide(WindowRole::Design);
    workspace_.writeReport();
    opener_ = WindowRole::Report;
  }
  workspace_.appendToReport(SheetLinesForReport(sheet_, CurrentRegionalFormats()));
  moves.Show(WindowRole::Report);
}

void WindingSheetWindow::SpecificationButtonClick() {
  if (!Specification) Specification = new SpecificationWindow(workspace_, this);
  Specification->showSheet(showsADesign_ ? &sheet_ : nullptr);
  ShowWindow(Specification);
}

void WindingSheetWindow::SavePlotButtonClick() {
  if (!Plot || !showsADesign_) return;
  const QString project =
      QString::fromStdString(workspace_.document().Text(flyback::InputField::ProjectName));
  const std::optional<QString> chosen = plotFile_(project + "波形.png");
  if (!chosen) return;
  bool svg = false;
  const QString path = PlotFilePath(*chosen, svg);
  WritePlotFile(path, Plot->picture(svg ? WaveformPlot::Picture::Svg : WaveformPlot::Picture::Png),
                "波形图");
}

void WindingSheetWindow::SaveCrossSectionClick() {
  const CrossSectionView* view = Construction->CrossSection;
  if (!showsADesign_ || !view->hasPicture()) return;
  const std::optional<QString> chosen = plotFile_(
      QString::fromStdString(workspace_.document().Text(flyback::InputField::ProjectName)) +
      "截面.png");
  if (!chosen) return;
  bool svg = false;
  const QString path = PlotFilePath(*chosen, svg);
  constexpr int kPngWidth = 1600;
  WritePlotFile(
      path, svg ? CrossSectionSvg(view->picture()) : CrossSectionPng(view->picture(), kPngWidth),
      "截面图");
}

void WindingSheetWindow::closeEvent(QCloseEvent* event) {
  event->accept();  // hidden, never destroyed until the program ends
  WindowMoves& moves = workspace_.moves();
  std::vector<WindowRole> back;
  if (opener_) back.push_back(*opener_);
  back.insert(back.end(), {WindowRole::Report, WindowRole::Design});
  for (const WindowRole window : back) {
    if (moves.IsShown(window)) {
      moves.Show(window);
      break;
    }
  }
}

// Enter in an option's field moves on to the next one, as in the other
// windows' keyboard path.
bool WindingSheetWindow::eventFilter(QObject* watched, QEvent* event) {
  if (IsEnter(event)) {
    // An operating point's text confirmed by Enter draws its waveforms.
    for (QLineEdit* point : {PointBusVoltage, PointLoad}) {
      if (watched != point || !point->isModified()) continue;
      point->setModified(false);
      RunHandler([this] { Recompute(); });
    }
    focusNextChild();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}
