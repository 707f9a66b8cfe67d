#pragma once
// What the steps hand to the design window as they go. A step calls these
// at the point of its sequence where a change is produced, so a failure
// later in the step leaves exactly the earlier changes applied.

#include <string>

namespace flyback {

class DesignDisplay {
 public:
  virtual ~DesignDisplay() = default;
  // Form4.Label<number>.Caption.
  virtual void SetLabelCaption(int number, const std::string& caption) = 0;
  // Form4.Edit<number>.Enabled (step 2 enables Edit3 and Edit4).
  virtual void SetEditEnabled(int number, bool enabled) = 0;
  // Form4.Edit<number>.Text (step 2 proposes the whole turns).
  virtual void SetEditText(int number, const std::string& text) = 0;
};

}  // namespace flyback
