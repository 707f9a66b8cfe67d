#pragma once
// "变压器规格书" (the transformer specification), opened by "规格书…" in
// the winding-sheet window: the page the winding house builds from, shown
// as it prints, beside its own fields (title block, inductance tolerance,
// the gap's form, the pins), which are the design's choices and so kept in
// the design file; "打印…" prints it on one page of A4 or Letter, "导出PDF…"
// writes that page as a PDF through the safe file road. It shows the sheet
// the winding-sheet window last computed, and nothing while that window
// shows no verified design.

#include <QPageSize>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "winding_sheet.h"
#include "winding_specification.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QTableWidget;
class QTextBrowser;
class QTextDocument;
class Workspace;

class SpecificationWindow : public QWidget {
 public:
  SpecificationWindow(Workspace& workspace, QWidget* parent);
  ~SpecificationWindow() override;

  // The sheet of the verified design, or null: no design to specify.
  void showSheet(const flyback::WindingSheet* sheet);

  QTextBrowser* Preview;
  QTableWidget* PinTable;  // one row a winding: its name and its pins, "1-2-3"
  QComboBox* PaperList;    // A4, Letter
  QPushButton* PrintButton;
  QPushButton* PdfButton;
  QPushButton* CloseButton;
  QLabel* Warnings;  // what the specification could not say

  // The field of one of the specification's own fields (not the pins').
  QWidget* fieldOf(flyback::DesignChoice choice) const;
  const std::optional<flyback::WindingSpecification>& specification() const { return spec_; }
  QPageSize::PageSizeId paper() const;

  void PrintButtonClick();
  void PdfButtonClick();

  // Replace the dialogs (tests answer instead of the user): the PDF's path
  // or nothing when cancelled; whether to print, the printer set up.
  using PdfFileRequest = std::function<std::optional<QString>(const QString& proposedName)>;
  using PrintRequest = std::function<bool(QPrinter& printer)>;
  void setPdfFileRequest(PdfFileRequest request) { pdfFile_ = std::move(request); }
  void setPrintRequest(PrintRequest request) { print_ = std::move(request); }

 private:
  QWidget* buildFields();
  QWidget* buildButtons();
  void fieldChanged(flyback::DesignChoice choice, const QString& text);
  void pinsEdited();
  void recompute();
  void showDocument(std::unique_ptr<QTextDocument> document);
  void showFields();
  void showPins();

  Workspace& workspace_;
  std::optional<flyback::WindingSheet> sheet_;
  std::optional<flyback::WindingSpecification> spec_;
  std::unique_ptr<QTextDocument> document_;
  std::vector<std::pair<flyback::DesignChoice, QWidget*>> fields_;
  bool showing_ = false;  // the fields are being filled: no edit of the user's
  PdfFileRequest pdfFile_;
  PrintRequest print_;
};
