#include "air_gap_checks.h"

#include <string>

#include "sheet_figures.h"
#include "sheet_warnings.h"

namespace flyback::sheet {

bool RingCore(const CoreShape& shape) { return shape.family == "t"; }

void CheckAirGap(WindingSheetMode mode, const DesignState& state, std::optional<double> rccGapMm,
                 const WindingSheetOptions& options, const RegionalFormats& formats,
                 WindingSheet& sheet) {
  const bool rcc = mode == WindingSheetMode::Rcc;
  if (mode == WindingSheetMode::None || (rcc && !rccGapMm)) return;
  const double gap = rcc ? *rccGapMm : state.PwmAirGapMm;
  const auto shown = [&] { return Figure(gap, formats); };
  if (!(gap > 0)) {
    AddWarning(sheet, WindingWarningKind::GapNotPositive, [&] {
      if (rcc) return "气隙 " + shown() + " mm 不是正数：无法按此气隙制作，反激变压器须开气隙储能";
      if (gap < 0) return "气隙 " + shown() + " mm 为负：不开气隙的磁芯电感已小于所需电感";
      return "气隙 " + shown() + " mm 不是正数：不开气隙的磁芯电感正好是所需电感，无气隙可开";
    });
    return;
  }
  sheet.checks.airGapMm = gap;
  if (gap < kMinAirGapMm) {
    AddWarning(sheet, rcc ? WindingWarningKind::RccAirGap : WindingWarningKind::PwmAirGap, [&] {
      return "气隙 " + shown() + " mm 小于 " + Figure(kMinAirGapMm, formats) + " mm";
    });
  }
  if (options.core && RingCore(*options.core)) {
    AddWarning(sheet, WindingWarningKind::Ungappable, [&] {
      return "磁环" + options.core->name + "无法开气隙，而本设计需要 " + shown() +
             " mm 的气隙；请改用可开气隙的磁芯（如 E、EFD、PQ）";
    });
  }
}

}  // namespace flyback::sheet
