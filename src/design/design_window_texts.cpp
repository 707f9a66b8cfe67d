#include "design_window_texts.h"

namespace flyback {

std::array<std::optional<std::string>, 16> WorkModeLabelCaptions(WorkMode mode) {
  std::array<std::optional<std::string>, 16> captions;
  if (mode == WorkMode::None) return captions;
  const bool rcc = mode == WorkMode::Rcc;
  for (int label : {2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13}) captions[label] = std::string();
  captions[1] = rcc ? "占空比D" : "开关管\r余量(V)  ";
  captions[8] = rcc ? "气隙lg(mm) " : "磁通密度： \rBmax(T)";
  captions[15] = rcc ? std::string() : std::string(kPwmMarginHint);
  captions[14] = rcc ? kRccFluxPrompt : kPwmFluxPrompt;
  return captions;
}

}  // namespace flyback
