#pragma once
// "绕组表与损耗" (winding sheet and losses): the winding sheet of the design
// step 3 left, its options, and the waveforms of one switching period
// pair, opened from the report window's menu item "绕组表" and from the
// design window by Ctrl+W once step 3 has run. It is made the first time
// it opens (that loads the catalogue and the plot's module) and then only
// shown and hidden, like the other windows. It follows the workspace: the
// options are the design's choices (which a design file saves and opens,
// and the settings keep between runs), every change of them computes the
// sheet again, and while the design window shows no result of step 3
// (another step ran, the results were reset, another design was opened)
// it says so and shows no figure. How the transformer is wound (the
// cross-section, insulation, leakage, clamp) stands under the figures; a
// second page, "工作范围", shows the design across its bus voltages and
// loads; the waveforms may be drawn at any operating point.

#include <QWidget>
#include <functional>
#include <optional>

#include "operating_range.h"
#include "regional_formats.h"
#include "sheet_waveforms.h"
#include "window_moves.h"
#include "winding_sheet.h"

namespace flyback {
class DesignDocument;
}

class ConstructionView;
class OperatingRangePage;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class SheetFiguresView;
class SheetOptionsPanel;
class SpecificationWindow;
class WaveformPlot;
class Workspace;

class WindingSheetWindow : public QWidget {
 public:
  // Builds the controls and shows the workspace's options.
  explicit WindingSheetWindow(Workspace& workspace);

  QTabWidget* Pages;      // "绕组表与波形" and "工作范围"
  QSplitter* Splitter;    // the options and figures above, the plot below
  QLabel* DesignMissing;  // "设计已更改，请重新完成第三步", in place of the figures
  SheetOptionsPanel* Options;
  SheetFiguresView* Figures;
  ConstructionView* Construction;  // the cross-section, insulation, leakage and clamp
  OperatingRangePage* Range;
  // The operating point the waveforms are drawn at: empty, the design point.
  QLineEdit* PointBusVoltage;
  QLineEdit* PointLoad;
  QLabel* PointWarning;
  WaveformPlot* Plot;         // null when its module could not be loaded
  QLabel* PlotMissing;        // says why, in the plot's place
  QPushButton* AppendButton;  // "追加到报告"
  QPushButton* SavePlotButton;
  QPushButton* SpecificationButton;  // "规格书…"
  QPushButton* CloseButton;
  // The transformer specification's window, made when first opened.
  SpecificationWindow* Specification = nullptr;

  // Shows the window over `opener` (the design or the report window) with
  // the sheet of the design as step 3 left it.
  void OpenFrom(WindowRole opener);
  // Computes the sheet again from the design and the options as they stand.
  void Recompute();
  // Whether it shows the sheet of a design (not the missing design's line).
  bool showsADesign() const { return showsADesign_; }
  void AppendButtonClick();
  void SavePlotButtonClick();
  void SpecificationButtonClick();
  // The cross-section as PNG or, for a name ending in ".svg", SVG.
  void SaveCrossSectionClick();

  const flyback::WindingSheet& sheet() const { return sheet_; }
  const flyback::SheetWaveforms& waveforms() const { return waveforms_; }
  const flyback::OperatingRange& range() const { return range_; }

  // Replaces the save dialog (tests answer instead of the user): the chosen
  // path, or nothing when cancelled.
  using PlotFileRequest = std::function<std::optional<QString>(const QString& proposedName)>;
  void setPlotFileRequest(PlotFileRequest request) { plotFile_ = std::move(request); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showTheWorkspacesOptions();
  void showNoDesign();
  void splitTheHeight();
  QWidget* buildSheetPage(QWidget* parent);
  void buildPlot(QSplitter* splitter);
  QWidget* buildPointChoice(QWidget* parent);
  void drawWaveforms(const flyback::DesignDocument& design,
                     const flyback::RegionalFormats& formats);
  QWidget* buildButtons();
  void setTabOrder();
  void showPlot(const flyback::RegionalFormats& formats);

  Workspace& workspace_;
  std::optional<WindowRole> opener_;
  bool split_ = false;
  bool showsADesign_ = false;
  bool everShownADesign_ = false;
  flyback::WindingSheet sheet_;
  flyback::SheetWaveforms waveforms_;
  flyback::OperatingRange range_;
  // The sheet at the chosen operating point, which the waveforms draw.
  std::optional<flyback::WindingSheet> pointSheet_;
  QGroupBox* plotGroup_ = nullptr;
  PlotFileRequest plotFile_;
};

// The lines "追加到报告" appends after the report: an empty line, then the
// sheet's text lines.
std::vector<std::string> SheetLinesForReport(const flyback::WindingSheet& sheet,
                                             const flyback::RegionalFormats& formats);
