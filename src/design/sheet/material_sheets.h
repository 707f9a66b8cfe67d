#pragma once
// One design's winding sheet on one shape in many ferrites, for a caller
// that tries them one after another (the design explorer) and asks each
// sheet only for its figures and the kinds of its warnings.
//
// Most of a sheet does not depend on the ferrite: the turns, currents and
// wires, the windings in the window, their harmonics, Dowell factors and
// copper losses, the leakage and the clamp. MaterialSheets computes that
// part once (Share) and then, for each ferrite, only what the ferrite sets
// (Complete): the steps' figures of the flux density and the switch, the
// core's temperature balance and loss, the totals and the rise, the
// saturation limit and every check on them, the air gap's among them.
//
// A completed sheet has the figures ComputeWindingSheet gives for the same
// inputs, state and options, to the last bit, and the same warnings, but in
// another order and without the supply's efficiency (the clamp is sized
// before the totals). The shared part stands for another state and
// ferrite only while Holds says so: the same texts (but µi, which no part
// of the sheet reads) and the same figures of the steps that part reads.

#include <memory>

#include "design_inputs.h"
#include "design_state.h"
#include "regional_formats.h"
#include "winding_sheet.h"

namespace flyback {

class MaterialSheets {
 public:
  MaterialSheets();
  ~MaterialSheets();
  MaterialSheets(MaterialSheets&&) noexcept;
  MaterialSheets& operator=(MaterialSheets&&) noexcept;

  // The part no ferrite changes, for a shape and a ferrite (`options.core`
  // and `options.material` both set). `inputs` must stay unchanged until
  // the next Share or Forget.
  void Share(const DesignInputs& inputs, const DesignState& state,
             const WindingSheetOptions& options, const RegionalFormats& formats);
  // Whether a shared part is kept and stands for these inputs and state.
  bool Holds(const DesignInputs& inputs, const DesignState& state) const;
  // No shared part kept.
  void Forget();

  // The sheet with `state` and `material` (of the same shape and sheet
  // options as the shared part): valid until the next call.
  const WindingSheet& Complete(const DesignState& state, const FerriteMaterial& material);

 private:
  struct Stages;
  std::unique_ptr<Stages> stages_;
};

}  // namespace flyback
