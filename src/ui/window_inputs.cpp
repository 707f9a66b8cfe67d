#include "window_inputs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "caption_label.h"
#include "design_window.h"
#include "forms.h"
#include "input_window.h"
#include "key_press_edit.h"
#include "radio_group.h"

flyback::DesignInputs GatherDesignInputs() {
  flyback::DesignInputs inputs;
  for (int number = 1; number <= 20; ++number) {
    inputs.form1Edit[number] = Form1->EditByNumber(number)->text().toStdString();
  }
  for (int number = 1; number <= 5; ++number) {
    inputs.form1CheckBox[number] = Form1->CheckBoxByNumber(number)->isChecked();
  }
  inputs.inputRangeIndex = Form1->RadioGroup1->ItemIndex();
  if (Form1->RadioButton1->isChecked()) {
    inputs.workMode = flyback::WorkMode::Rcc;
  } else if (Form1->RadioButton2->isChecked()) {
    inputs.workMode = flyback::WorkMode::Pwm;
  }
  inputs.conductionMode = Form1->ComboBox1->currentIndex();
  for (int number = 1; number <= 4; ++number) {
    inputs.form4Edit[number] = Form4->EditByNumber(number)->text().toStdString();
  }
  return inputs;
}

flyback::ReportCaptions GatherReportCaptions() {
  flyback::ReportCaptions captions;
  captions.label3 = Form4->Label3->caption().toStdString();
  captions.label12 = Form4->Label12->caption().toStdString();
  captions.label13 = Form4->Label13->caption().toStdString();
  captions.label14 = Form4->Label14->caption().toStdString();
  return captions;
}
