#pragma once
// The design window without a window: the captions of Form4.Label1 ...
// Label15 and the texts of Form4.Edit1 ... Edit4 as the steps and the
// work-mode choice leave them. The edit texts live in the DesignInputs the
// steps read, so a proposed turns text is what step 3 then verifies.

#include <array>
#include <string>

#include "design.h"

namespace flyback::cli {

class DesignWindowModel : public DesignDisplay {
 public:
  // Binds the model to the inputs whose Form4 edits it shows and changes.
  explicit DesignWindowModel(DesignInputs& inputs) : inputs_(inputs) {}

  // What choosing the work mode writes into the labels (nothing for none).
  void ApplyWorkModeCaptions(WorkMode mode);
  // Form4.Label12, Label13 and Label14 as step 3 hands them back.
  void ApplyVerificationLabels(const VerificationLabels& labels);

  void SetLabelCaption(int number, const std::string& caption) override;
  // Which edits are enabled shows nowhere on the command line.
  void SetEditEnabled(int, bool) override {}
  void SetEditText(int number, const std::string& text) override;

  // Form4.Label<number>.Caption, 1 to 15.
  const std::string& LabelCaption(int number) const { return labels_.at(number); }
  // Form4.Edit<number>.Text, 1 to 4.
  const std::string& EditText(int number) const { return inputs_.Form4Edit(number); }

  // The captions the report copies.
  ReportCaptions ReportCaptionTexts() const;

  static constexpr int kLabelCount = 15;
  static constexpr int kEditCount = 4;

 private:
  DesignInputs& inputs_;
  // The window's creation leaves every label empty (the layout texts of the
  // others are never seen once a work mode is chosen). Index 0 unused.
  std::array<std::string, kLabelCount + 1> labels_;
};

}  // namespace flyback::cli
