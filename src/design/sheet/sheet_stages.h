#pragma once
// The sheet's builder in two parts, for MaterialSheets (material_sheets.h):
// BuildShared, what no ferrite changes; BuildMaterialPart, the rest over
// it. The builder reads the inputs, state and options it is given by
// reference whenever it runs a part, so a caller that keeps them may change
// the state and the ferrite between the parts.

#include <memory>

#include "design_inputs.h"
#include "design_state.h"
#include "regional_formats.h"
#include "winding_sheet.h"

namespace flyback::sheet {

class StagedSheetBuilder {
 public:
  StagedSheetBuilder(const DesignInputs& inputs, const DesignState& state,
                     const WindingSheetOptions& options, const RegionalFormats& formats);
  ~StagedSheetBuilder();
  StagedSheetBuilder(const StagedSheetBuilder&) = delete;
  StagedSheetBuilder& operator=(const StagedSheetBuilder&) = delete;

  void BuildShared();
  void BuildMaterialPart();
  WindingSheet& Sheet();

 private:
  struct Builder;
  std::unique_ptr<Builder> builder_;
};

}  // namespace flyback::sheet
