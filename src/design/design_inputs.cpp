#include "design_inputs.h"

namespace flyback {

std::optional<InputRangeEntry> InputRange(int itemIndex) {
  switch (itemIndex) {
    case 0:
      return InputRangeEntry{105.0, 373.0};
    case 1:
      return InputRangeEntry{105.0, 186.0};
    case 2:
      return InputRangeEntry{210.0, 373.0};
    default:
      return std::nullopt;
  }
}

DesignInputs StartupDesignInputs() {
  DesignInputs inputs;
  inputs.form1Edit[1] = "5";
  inputs.form1Edit[2] = "2";
  for (int i = 3; i <= 10; ++i) inputs.form1Edit[i] = "0";
  inputs.form1Edit[11] = "65";
  inputs.form1Edit[12] = "0.8";
  inputs.form1Edit[13] = "600";
  inputs.form1Edit[14] = "0.55";
  inputs.form1Edit[15] = "0.15";
  inputs.form1Edit[16] = "EE19";
  inputs.form1Edit[17] = "22.8";
  inputs.form1Edit[18] = "39";
  inputs.form1Edit[19] = "2400";
  inputs.form1Edit[20] = "qv10w";
  inputs.form1CheckBox[1] = true;
  return inputs;
}

void ApplyWorkModeDefaults(DesignInputs& inputs, WorkMode mode) {
  if (mode == WorkMode::Rcc) {
    inputs.form4Edit[1] = "0.45";
    inputs.form4Edit[2] = "0.3";
  } else if (mode == WorkMode::Pwm) {
    inputs.form4Edit[1] = "140";
    inputs.form4Edit[2] = "0.27";
  } else {
    return;
  }
  inputs.form4Edit[3].clear();
  inputs.form4Edit[4].clear();
}

}  // namespace flyback
