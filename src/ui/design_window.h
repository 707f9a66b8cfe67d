#pragma once
// The design window TForm4: the three design steps with their gating, the
// Enter-key moves, the previous-step reset and the way on to the report.
// The handlers gather the texts, let the core compute, and apply what it
// hands back as it goes.

#include <QWidget>
#include <array>

#include "design_display.h"
#include "design_state.h"

class CaptionLabel;
class KeyPressEdit;
class QChar;
class QGroupBox;
class QPushButton;

// The design state of the run, written only by the three steps.
extern flyback::DesignState DesignState;

class TForm4 : public QWidget, public flyback::DesignDisplay {
 public:
  // Sets `instance` first, then builds the controls and runs FormCreate.
  explicit TForm4(TForm4*& instance);

  // Step 1.
  QGroupBox* GroupBox1;
  CaptionLabel* Label1;
  KeyPressEdit* Edit1;
  CaptionLabel* Label15;
  CaptionLabel* Label3;
  CaptionLabel* Label5;
  CaptionLabel* Label4;
  CaptionLabel* Label6;
  CaptionLabel* Label2;
  QPushButton* Button1;
  // Step 2.
  QGroupBox* GroupBox2;
  CaptionLabel* Label8;
  KeyPressEdit* Edit2;
  CaptionLabel* Label7;
  CaptionLabel* Label11;
  CaptionLabel* Label9;
  CaptionLabel* Label10;
  KeyPressEdit* Edit3;
  KeyPressEdit* Edit4;
  QPushButton* Button2;
  // Step 3.
  QGroupBox* GroupBox3;
  CaptionLabel* Label12;
  CaptionLabel* Label13;
  CaptionLabel* Label14;
  QPushButton* Button3;
  // Bottom row.
  QPushButton* Button4;
  QPushButton* Button5;
  QPushButton* Button6;

  // Label1 ... Label15 and Edit1 ... Edit4 by their number.
  CaptionLabel* LabelByNumber(int number) const { return labels_.at(number); }
  KeyPressEdit* EditByNumber(int number) const { return edits_.at(number); }

  void FormCreate();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();
  void Edit1KeyPress(QChar key);
  void Edit2KeyPress(QChar key);
  void Edit3KeyPress(QChar key);
  void Edit4KeyPress(QChar key);
  void FormClose();

  // What the steps hand out, applied the moment it comes.
  void SetLabelCaption(int number, const std::string& caption) override;
  void SetEditEnabled(int number, bool enabled) override;
  void SetEditText(int number, const std::string& text) override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildStep1Group();
  void buildStep2Group();
  void buildStep3Group();
  void buildBottomRow();
  void connectHandlers();
  void setTabOrder();

  std::array<CaptionLabel*, 16> labels_{};
  std::array<KeyPressEdit*, 5> edits_{};
};
