/*
 * Edits the specification's choices beside a live preview, and prints the result or exports it as
 * PDF. An edit is not applied to the preview directly: it goes to the workspace as a design
 * choice, and the preview follows when a sheet is handed in and the specification is computed from
 * it. The computed specification is shared by the preview, the pin table and both outputs; while
 * it is empty, there is nothing to print or export. Filling the controls from code raises a flag,
 * so that their change signals are not taken for the user's edits.
 */
#include "specification_window.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <chrono>

#include "failure_display.h"
#include "named_control.h"
#include "regional_settings.h"
#include "safe_file.h"
#include "specification_fields.h"
#include "specification_html.h"
#include "specification_printing.h"
#include "window_look.h"
#include "workspace.h"

namespace {

using flyback::DesignChoice;

std::optional<QString> AskPdfFileName(QWidget* parent, const QString& proposed) {
  QFileDialog dialog(parent, "导出规格书 PDF");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters({"PDF 文件 (*.pdf)"});
  // The suffix is added to a name typed without one, so "abc" becomes "abc.pdf".
  dialog.setDefaultSuffix("pdf");
  dialog.selectFile(proposed);
  const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
  if (parent) parent->activateWindow();
  if (!chosen) return std::nullopt;
  return dialog.selectedFiles().first();
}

// An accepted dialog leaves the user's settings in the printer passed in, and the caller then
// paints with that same object.
bool AskToPrint(QWidget* parent, QPrinter& printer) {
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle("打印规格书");
  return dialog.exec() == QDialog::Accepted;
}

// The length is passed along because a string_view need not end in a null character.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), text.size()); }

}  // namespace

SpecificationWindow::SpecificationWindow(Workspace& workspace, QWidget* parent)
    : QWidget(parent, Qt::Window), workspace_(workspace) {
  setObjectName("SpecificationWindow");
  setWindowTitle("变压器规格书");
  look::SetWindowColour(this, look::kSkyBlue);
  setFont(look::SansFont(12));
  // The button handlers reach both dialogs through these functions, so each must hold a callable
  // before its button is clicked.
  pdfFile_ = [this](const QString& proposed) { return AskPdfFileName(this, proposed); };
  print_ = [this](QPrinter& printer) { return AskToPrint(this, printer); };
  auto* outer = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(buildFields());
  Preview = Named(new QTextBrowser(this), "SpecificationPreview");
  Preview->setMinimumWidth(620);
  top->addWidget(Preview, 1);
  outer->addLayout(top, 1);
  outer->addWidget(buildButtons());
  // A field changed is a choice changed: the winding-sheet window computes
  // its sheet again and hands it here (showSheet).
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
  look::ResizeWithinScreen(this, QSize(1180, 820));
  look::CentreOnScreen(this);
}

// Defaulted here, where QTextDocument is a complete type, which destroying document_ requires.
SpecificationWindow::~SpecificationWindow() = default;

QWidget* SpecificationWindow::buildFields() {
  auto* panel = Named(new QWidget(this), "SpecificationFields");
  panel->setFixedWidth(360);
  auto* form = new QFormLayout(panel);
  // One row per entry of the field table, with the choice deciding the kind of control. The table
  // must have a PinAssignment entry: PinTable is created only there, yet showPins uses it without
  // checking.
  for (const flyback::SpecificationField& row : flyback::kSpecificationFields) {
    const DesignChoice choice = row.choice;
    QWidget* field = nullptr;
    if (choice == DesignChoice::GapForm) {
      auto* list = new QComboBox(panel);
      list->addItem("研磨中柱", "grind");
      list->addItem("垫片", "spacer");
      // QComboBox emits activated only for the user's selection, not for setCurrentIndex, so
      // showFields does not set it off.
      connect(list, &QComboBox::activated, this, [this, list, choice] {
        RunHandler([&] { fieldChanged(choice, list->currentData().toString()); });
      });
      field = list;
    } else if (choice == DesignChoice::PinAssignment) {
      PinTable = new QTableWidget(0, 2, panel);
      PinTable->setHorizontalHeaderLabels({"绕组", "引脚（起点-…-终点）"});
      PinTable->horizontalHeader()->setStretchLastSection(true);
      PinTable->verticalHeader()->hide();
      PinTable->setMinimumHeight(150);
      connect(PinTable, &QTableWidget::itemChanged, this, [this] {
        // itemChanged also fires when showPins fills the cells; without the flag, the refresh
        // itself would be read as an edit.
        if (!showing_) RunHandler([this] { pinsEdited(); });
      });
      field = PinTable;
    } else if (choice == DesignChoice::MakerNotes) {
      auto* notes = new QPlainTextEdit(panel);
      notes->setMaximumHeight(90);
      // textChanged fires at each keystroke and also for setPlainText, hence the check of the
      // flag.
      connect(notes, &QPlainTextEdit::textChanged, this, [this, notes, choice] {
        if (!showing_) RunHandler([&] { fieldChanged(choice, notes->toPlainText()); });
      });
      field = notes;
    } else {
      auto* edit = new QLineEdit(panel);
      edit->setPlaceholderText(Q(row.placeholder));
      // editingFinished comes with Enter or the loss of focus, so a line is stored when it is
      // complete and not letter by letter.
      connect(edit, &QLineEdit::editingFinished, this, [this, edit, choice] {
        RunHandler([&] { fieldChanged(choice, edit->text()); });
      });
      field = edit;
    }
    field->setObjectName(Q(row.fieldName));
    field->setToolTip(Q(row.help).replace('\n', ' '));
    form->addRow(Q(row.caption), field);
    fields_.emplace_back(choice, field);
  }
  Warnings = Named(new QLabel(panel), "SpecificationWarnings");
  Warnings->setWordWrap(true);
  look::SetTextColour(Warnings, look::kRed);
  form->addRow(Warnings);
  return panel;
}

QWidget* SpecificationWindow::buildButtons() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel("纸张：", row));
  PaperList = Named(new QComboBox(row), "PaperList");
  // The item's data is the page size's number, which paper() casts back; a new paper needs its
  // QPageSize id here.
  PaperList->addItem("A4", int(QPageSize::A4));
  PaperList->addItem("Letter", int(QPageSize::Letter));
  layout->addWidget(PaperList);
  layout->addStretch(1);
  PrintButton = Named(new QPushButton("打印…", row), "PrintButton");
  PdfButton = Named(new QPushButton("导出PDF…", row), "PdfButton");
  CloseButton = Named(new QPushButton("关闭", row), "CloseButton");
  for (QPushButton* button : {PrintButton, PdfButton, CloseButton}) {
    button->setMinimumWidth(100);
    layout->addWidget(button);
  }
  connect(PrintButton, &QPushButton::clicked, this, Guarded([this] { PrintButtonClick(); }));
  connect(PdfButton, &QPushButton::clicked, this, Guarded([this] { PdfButtonClick(); }));
  connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
  return row;
}

// Null when the field table has no row for the choice.
QWidget* SpecificationWindow::fieldOf(DesignChoice choice) const {
  for (const auto& [field, widget] : fields_) {
    if (field == choice) return widget;
  }
  return nullptr;
}

QPageSize::PageSizeId SpecificationWindow::paper() const {
  return static_cast<QPageSize::PageSizeId>(PaperList->currentData().toInt());
}

// The sheet is copied, so the caller's may change afterwards. Null means there is no sheet to
// show, and recompute then empties the window.
void SpecificationWindow::showSheet(const flyback::WindingSheet* sheet) {
  if (sheet) {
    sheet_ = *sheet;
  } else {
    sheet_.reset();
  }
  recompute();
}

// A field the user changed: the design's choice, an empty text its default.
void SpecificationWindow::fieldChanged(DesignChoice choice, const QString& text) {
  if (showing_) return;
  std::optional<std::string> chosen;
  // Trimming only decides whether anything was entered: three spaces clear the choice, while " ab
  // " is stored with its spaces.
  if (!text.trimmed().isEmpty()) chosen = text.toStdString();
  workspace_.setChoice(choice, chosen);  // choicesChanged computes it again
}

// The pins as the table holds them: an entry for each winding whose pins
// are not the rule's, so the others follow the rule when it moves.
void SpecificationWindow::pinsEdited() {
  if (!spec_) return;
  const flyback::MechanicalTable& m = spec_->mechanical;
  std::vector<flyback::WindingParts> parts;
  for (const flyback::WindingPins& pins : m.pins) {
    // A winding of n parts has n + 1 pins, its start, the joints and its end, so three pins stand
    // for two parts.
    parts.push_back({pins.winding, static_cast<int>(pins.pins.size()) - 1});
  }
  const std::vector<flyback::WindingPins> rule = flyback::RulePins(parts, m.pinCount);
  QStringList entries;
  // Rows and the rule's entries are matched by position, so both must keep the order of the
  // specification's pins. The second bound guards against a rule with fewer entries than the table
  // has rows.
  for (int row = 0; row < PinTable->rowCount() && row < int(rule.size()); ++row) {
    const QString typed = PinTable->item(row, 1) ? PinTable->item(row, 1)->text().trimmed() : "";
    if (typed.isEmpty() || typed == QString::fromStdString(flyback::PinsText(rule[row].pins))) {
      continue;
    }
    entries << QString::fromStdString(flyback::WindingCode(rule[row].winding)) + ":" + typed;
  }
  // Windings with codes X and Y and typed pins 1-2 and 5-6 give "X:1-2,Y:5-6". When no row differs
  // from the rule the text is empty, which clears the choice. The entries are finished strings by
  // now, so they do not depend on spec_ if the change replaces it.
  fieldChanged(DesignChoice::PinAssignment, entries.join(","));
}

void SpecificationWindow::recompute() {
  const flyback::DesignDocument* design = workspace_.verifiedDesign();
  // Done before the check below, so the fields show the design's choices even when no
  // specification can be computed.
  showFields();
  if (!sheet_ || !design) {
    // Must come before showPins, which takes an empty specification as zero rows; the click
    // handlers test it too.
    spec_.reset();
    auto none = std::make_unique<QTextDocument>();
    none->setPlainText("设计已更改，请重新完成第三步后再看规格书");
    showDocument(std::move(none));
    Warnings->clear();
    PrintButton->setEnabled(false);
    PdfButton->setEnabled(false);
    showPins();
    return;
  }
  flyback::SpecificationRequest request;
  request.choices = workspace_.choices();
  request.designFile = QFileInfo(workspace_.designPath()).fileName().toStdString();
  request.today = flyback::ToLocalDateTime(std::chrono::system_clock::now());
  const flyback::RegionalFormats& formats = CurrentRegionalFormats();
  // The new specification has to be in place before the steps below, as the document, the warnings
  // and the pin table are all filled from it.
  spec_ = flyback::ComputeWindingSpecification(design->Inputs(), design->State(), *sheet_,
                                               request, formats);
  showDocument(SpecificationDocument(*spec_, formats));
  QStringList warnings;
  for (const flyback::SpecificationWarning& w : spec_->warnings) {
    warnings << QString::fromStdString(w.text);
  }
  Warnings->setText(warnings.join("\n"));
  PrintButton->setEnabled(true);
  PdfButton->setEnabled(true);
  showPins();
}

// The preview's document is replaced only once the preview shows the new one.
void SpecificationWindow::showDocument(std::unique_ptr<QTextDocument> document) {
  // The preview only borrows the pointer; document_ owns the document, and assigning to it frees
  // the previous one.
  Preview->setDocument(document.get());
  document_ = std::move(document);
}

// The fields show the design's choices; one that holds its text already is
// left alone, so typing in it goes on where it is.
void SpecificationWindow::showFields() {
  showing_ = true;
  const flyback::DesignChoices& choices = workspace_.choices();
  // The pin table matches none of the casts below and is passed over; showPins fills it from the
  // computed specification, not from the choice's text.
  for (const auto& [choice, widget] : fields_) {
    // A choice that is not set appears as empty text, which in a line edit lets the placeholder
    // show.
    const QString text = QString::fromStdString(choices[choice].value_or(""));
    if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && edit->text() != text) {
      edit->setText(text);
    } else if (auto* notes = qobject_cast<QPlainTextEdit*>(widget);
               notes && notes->toPlainText() != text) {
      notes->setPlainText(text);
    } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
      // findData gives -1 for an unset or unknown value, and max turns that into 0, the first
      // entry.
      list->setCurrentIndex(std::max(0, list->findData(text)));
    }
  }
  showing_ = false;
}

void SpecificationWindow::showPins() {
  // showFields and showPins each clear the flag outright at their end, so neither may be called
  // inside the other: the inner one would lower it too early.
  showing_ = true;
  const int rows = spec_ ? int(spec_->mechanical.pins.size()) : 0;
  PinTable->setRowCount(rows);
  for (int row = 0; row < rows; ++row) {
    const flyback::WindingPins& pins = spec_->mechanical.pins[row];
    auto* name = new QTableWidgetItem(QString::fromStdString(
        flyback::SpecificationWindingLabel(pins.winding)));
    // Enabled but neither editable nor selectable: the winding's name is fixed, and only the pins
    // beside it can be typed.
    name->setFlags(Qt::ItemIsEnabled);
    PinTable->setItem(row, 0, name);
    PinTable->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(
                                  flyback::PinsText(pins.pins))));
  }
  showing_ = false;
}

void SpecificationWindow::PrintButtonClick() {
  if (!spec_) return;
  QPrinter printer(QPrinter::HighResolution);
  // Set before the dialog opens, so that it starts from the paper chosen in the window. What the
  // user changes there is kept, since the painting reads the page from the printer.
  printer.setPageSize(QPageSize(paper()));
  printer.setDocName(QString::fromStdString("变压器规格书 " + spec_->titleBlock.projectName));
  if (!print_(printer)) return;
  PrintSpecification(*spec_, CurrentRegionalFormats(), printer);
}

void SpecificationWindow::PdfButtonClick() {
  if (!spec_) return;
  const std::optional<QString> chosen =
      pdfFile_(QString::fromStdString(spec_->titleBlock.projectName) + "规格书.pdf");
  if (!chosen) return;
  // The PDF is complete in memory before the file is written, so an exception while it is being
  // made leaves an existing file of that name as it was. The formats are read again here and may
  // be newer than the preview's.
  const QByteArray pdf = SpecificationPdf(*spec_, CurrentRegionalFormats(), paper());
  flyback::WriteFileSafely(chosen->toStdString(), pdf.toStdString());
}
