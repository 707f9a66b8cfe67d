#include "specification_notes.h"

#include <algorithm>

#include "sheet_figures.h"
#include "winding_specification.h"

namespace flyback {

namespace {

std::string Fig(double value, const RegionalFormats& formats) {
  return sheet::Figure(value, formats);
}

std::string GapNote(const ElectricalTable& e, const RegionalFormats& formats) {
  if (e.gapForm == GapForm::Spacer) {
    return "气隙：两半磁芯之间加垫片" +
           (e.spacerMm ? "，厚约 " + Fig(*e.spacerMm, formats) + " mm（磁通穿过中柱与边柱两处垫片，"
                                                            "合计气隙 " +
                             Fig(*e.gapMm, formats) + " mm）"
                       : std::string()) +
           "；以电感量在公差内为准，垫片厚度为参考值。";
  }
  return "气隙：研磨中柱" +
         (e.gapMm ? "，约 " + Fig(*e.gapMm, formats) + " mm" : std::string()) +
         "；以电感量在公差内为准，气隙为参考值。";
}

// The tapes, the margins and how the secondaries are insulated.
void AddInsulationNotes(const WindingSpecification& spec, const RegionalFormats& formats,
                        std::vector<std::string>& notes) {
  const auto& rows = spec.windings;
  if (rows.empty()) return;
  const auto taped = std::find_if(rows.begin(), rows.end(), [](const SpecificationWinding& w) {
    return w.tapeLayersAfter > 0;
  });
  if (taped != rows.end()) {
    notes.push_back("胶带：每段绕完包绝缘胶带，层数见绕制表（每层 " +
                    Fig(taped->tapeMm / taped->tapeLayersAfter, formats) +
                    " mm 聚酯胶带），最后一段的胶带即外包。");
  }
  double margin = 0.0;
  bool tiw = false;
  bool enamelledSecondary = false;
  for (const SpecificationWinding& w : rows) {
    margin = std::max(margin, w.marginMm);
    tiw = tiw || w.wireKind == WireKind::TripleInsulated;
    enamelledSecondary =
        enamelledSecondary || (w.winding != 0 && w.wireKind == WireKind::Enamelled);
  }
  if (margin > 0) {
    notes.push_back("挡墙：每段两端各贴 " + Fig(margin, formats) +
                    " mm 宽挡墙胶带，层高与该段相同。");
  }
  if (tiw) {
    notes.push_back("三层绝缘线（IEC 62368-1 附录 J）本身为加强绝缘：只在焊接引脚处剥除绝缘，"
                    "不得划伤。");
  }
  if (enamelledSecondary) {
    notes.push_back("漆包线次级与初级之间至少 3 层胶带（IEC 62368-1 5.4.4.6），"
                    "穿过胶带的引出线套绝缘套管至引脚。");
  }
}

void AddTestNotes(const ElectricalTable& e, const RegionalFormats& formats,
                  std::vector<std::string>& notes) {
  if (e.inductancePins.size() == 2) {
    const std::string pins = std::to_string(e.inductancePins[0]) + "–" +
                             std::to_string(e.inductancePins[1]);
    notes.push_back("电感量：引脚 " + pins + " 之间，其余绕组开路，" +
                    Fig(e.testFrequencyKHz, formats) + " kHz、" + Fig(e.testLevelV, formats) +
                    " V 测量；漏感：同一引脚之间，全部次级短路。");
  }
  if (e.testVoltageV) {
    notes.push_back("电气强度：初级全部引脚对次级全部引脚 " + Fig(*e.testVoltageV, formats) +
                    " V 峰值或直流（" + Fig(*e.testVoltageRmsV, formats) + " V 有效值），持续 " +
                    Fig(e.testSeconds, formats) +
                    " s，不得击穿或飞弧（IEC 62368-1:2018 表 26、5.4.9.1）。");
  }
}

}  // namespace

std::vector<std::string> SpecificationNotes(const WindingSpecification& spec,
                                            const std::string& makerNotes,
                                            const RegionalFormats& formats) {
  std::vector<std::string> notes;
  if (!spec.windings.empty()) {
    notes.push_back("绕向：所有绕组同一方向绕制，由中柱向外按绕制表逐段绕制；各绕组起点为同名端"
                    "（●）。初级起点（最内层）接开关管，终点接母线；各次级起点接整流管，终点接输出地。");
  }
  notes.push_back(GapNote(spec.electrical, formats));
  AddInsulationNotes(spec, formats, notes);
  AddTestNotes(spec.electrical, formats, notes);
  notes.push_back("浸漆：成品真空浸绝缘漆并烘干；浸漆后电感量仍须在公差内。");
  notes.push_back("成品：磁芯用胶带捆扎或胶粘固定，引脚镀锡、无氧化，1 脚有标记；"
                  "标签注明项目名称与版本。");
  std::size_t start = 0;
  while (start <= makerNotes.size()) {
    const std::size_t end = std::min(makerNotes.find('\n', start), makerNotes.size());
    std::string line = makerNotes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") != std::string::npos) notes.push_back(line);
    start = end + 1;
  }
  return notes;
}

}  // namespace flyback
