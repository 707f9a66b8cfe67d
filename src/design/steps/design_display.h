#pragma once
// What the steps and the work-mode choice hand to the design window as they
// go. A step calls these at the point of its sequence where a change is
// produced, so a failure later in the step leaves exactly the earlier
// changes applied.

#include <string>

#include "design_fields.h"

namespace flyback {

class DesignDisplay {
 public:
  virtual ~DesignDisplay() = default;
  // A label's caption (a DesignField of the labels), handed over.
  virtual void SetLabelCaption(DesignField label, std::string caption) = 0;
  // Whether an edit can be typed into: step 2 enables the turns fields.
  virtual void SetEditEnabled(DesignField edit, bool enabled) = 0;
  // An edit's text, handed over: step 2 proposes the whole turns.
  virtual void SetEditText(DesignField edit, std::string text) = 0;
  // Whether the labels' captions are wanted at all. A display that shows
  // none (a design tried only for its figures) says false, and the steps
  // then make no caption; the edits' texts are handed over all the same.
  virtual bool TakesCaptions() const { return true; }
};

}  // namespace flyback
