#include "material_sheets.h"

#include <cstring>
#include <optional>

#include "sheet_stages.h"

namespace flyback {

// The builder kept between the shared part and each ferrite's, over the
// texts, state and options it was given, kept here.
struct MaterialSheets::Stages {
  DesignInputs inputs;
  DesignState state;
  WindingSheetOptions options;
  RegionalFormats formats;
  std::optional<sheet::StagedSheetBuilder> builder;
  // What the ferrite's part writes, as the shared part left it.
  std::size_t warnings = 0;
  std::optional<SheetLosses> losses;
  DesignCheckFigures checks;
};

namespace {

// The steps' figures the shared part reads (the currents, the waveforms,
// the clamp and the duty cycle's check).
constexpr double DesignState::*kSharedStateFigures[] = {
    &DesignState::OutputPower,     &DesignState::VinMin,
    &DesignState::VinMax,          &DesignState::InputPower,
    &DesignState::RccInductanceUh, &DesignState::RccSwitchVoltage,
    &DesignState::RccCheckDuty,    &DesignState::PwmInductanceMh,
    &DesignState::PwmCheckDuty,    &DesignState::PwmCheckSwitchVoltage,
};

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

MaterialSheets::MaterialSheets() : stages_(std::make_unique<Stages>()) {}
MaterialSheets::~MaterialSheets() = default;
MaterialSheets::MaterialSheets(MaterialSheets&&) noexcept = default;
MaterialSheets& MaterialSheets::operator=(MaterialSheets&&) noexcept = default;

void MaterialSheets::Share(const DesignInputs& inputs, const DesignState& state,
                           const WindingSheetOptions& options, const RegionalFormats& formats) {
  if (!stages_) stages_ = std::make_unique<Stages>();
  Stages& s = *stages_;
  s.builder.reset();
  s.inputs = inputs;
  s.state = state;
  s.options = options;
  s.formats = formats;
  s.builder.emplace(s.inputs, s.state, s.options, s.formats);
  s.builder->Sheet().warningTexts = false;
  s.builder->BuildShared();
  const WindingSheet& sheet = s.builder->Sheet();
  s.warnings = sheet.warnings.size();
  s.losses = sheet.losses;
  s.checks = sheet.checks;
}

bool MaterialSheets::Holds(const DesignInputs& inputs, const DesignState& state) const {
  if (!stages_) return false;
  const Stages& s = *stages_;
  // The turns first: they are what a ferrite changes most often.
  if (!s.builder || s.inputs.designTexts != inputs.designTexts) return false;
  for (const auto member : kSharedStateFigures) {
    if (!SameBits(s.state.*member, state.*member)) return false;
  }
  const std::size_t permeability = IndexOf(InputField::CorePermeability);
  for (std::size_t i = 0; i < kInputEditCount; ++i) {
    if (i != permeability && s.inputs.inputTexts[i] != inputs.inputTexts[i]) return false;
  }
  return s.inputs.ticked == inputs.ticked && s.inputs.inputRangeIndex == inputs.inputRangeIndex &&
         s.inputs.workMode == inputs.workMode && s.inputs.conductionMode == inputs.conductionMode;
}

void MaterialSheets::Forget() {
  if (stages_) stages_->builder.reset();
}

const WindingSheet& MaterialSheets::Complete(const DesignState& state,
                                             const FerriteMaterial& material) {
  Stages& s = *stages_;
  s.state = state;
  s.options.material = &material;
  s.options.materialName = material.name;
  WindingSheet& sheet = s.builder->Sheet();
  sheet.warnings.resize(s.warnings);
  sheet.losses = s.losses;
  sheet.checks = s.checks;
  s.builder->BuildMaterialPart();
  return sheet;
}

}  // namespace flyback
