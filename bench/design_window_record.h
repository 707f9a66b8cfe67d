#pragma once
// A design window without a window: keeps the captions and edit texts the
// steps hand out, so a benchmark pays for building them and can feed the
// proposed whole turns into step 3 as the window would.

#include <array>
#include <string>

#include "design.h"

namespace flyback::bench {

class DesignWindowRecord : public DesignDisplay {
 public:
  explicit DesignWindowRecord(DesignInputs& inputs) : inputs_(inputs) {}

  void SetLabelCaption(int number, const std::string& caption) override {
    captions.at(number) = caption;
  }
  void SetEditEnabled(int number, bool enabled) override { editEnabled.at(number) = enabled; }
  // The design window's edits are the inputs' Form4 texts.
  void SetEditText(int number, const std::string& text) override {
    inputs_.form4Edit.at(number) = text;
  }

  std::array<std::string, 16> captions;
  std::array<bool, 5> editEnabled{};

 private:
  DesignInputs& inputs_;
};

}  // namespace flyback::bench
