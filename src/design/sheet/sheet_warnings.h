#pragma once
// A warning added to a sheet with its text made only where the sheet keeps
// warnings' texts (WindingSheet::warningTexts): a sheet made only for its
// figures and the kinds of its warnings (the explorer's) makes none.

#include <string>
#include <utility>

#include "winding_sheet.h"

namespace flyback::sheet {

template <class MakeText>
void AddWarning(WindingSheet& sheet, WindingWarningKind kind, MakeText&& text, int winding = -1) {
  sheet.warnings.push_back(
      {kind, sheet.warningTexts ? std::string(text()) : std::string(), SheetOption::None, winding});
}

}  // namespace flyback::sheet
