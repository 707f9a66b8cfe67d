#include "specification_html.h"

#include "cross_section_svg.h"
#include "sheet_figures.h"
#include "xml_text.h"

namespace flyback {

namespace {

constexpr const char* kStyle =
    "@page { size: A4; margin: 10mm; }\n"
    "body { font-family: \"Nimbus Sans\", \"AR PL UMing CN\", sans-serif; font-size: 9pt; "
    "margin: 0; }\n"
    "h1 { font-size: 15pt; margin: 0; }\n"
    "h2 { font-size: 10pt; margin: 5pt 0 2pt 0; }\n"
    "table { border-collapse: collapse; width: 100%; }\n"
    "th, td { border: 1px solid #000000; padding: 1pt 3pt; text-align: left; "
    "vertical-align: top; }\n"
    "th { background-color: #e8e8e8; }\n"
    "table.layout, table.layout td.column { border: none; padding: 0 3pt 0 0; }\n"
    "td.number { text-align: right; }\n"
    "ol { margin: 0; padding-left: 14pt; }\n"
    ".warning { color: #c00000; }\n";

// Pixels of the linked picture in a viewer's page of about 720 pixels.
constexpr int kLinkedDrawingPixels = 300;
constexpr double kInlineDrawingMm = 85.0;
constexpr const char* kMissing = "—";

class Html {
 public:
  explicit Html(const RegionalFormats& formats) : formats_(formats) {}

  void Raw(std::string_view text) { out_.append(text); }
  void Text(std::string_view text) { out_ += XmlEscaped(text); }
  void Cell(std::string_view tag, std::string_view text, std::string_view attributes = "") {
    out_ += "<" + std::string(tag) + std::string(attributes) + ">" + XmlEscaped(text) + "</" +
            std::string(tag) + ">";
  }
  void Row(std::initializer_list<std::string> cells, std::string_view tag = "td") {
    Raw("<tr>");
    for (const std::string& cell : cells) Cell(tag, cell);
    Raw("</tr>\n");
  }
  std::string Fig(double value, int digits = 4) const {
    return sheet::Figure(value, formats_, digits);
  }
  std::string Fig(const std::optional<double>& value, std::string_view unit) const {
    return value ? Fig(*value) + " " + std::string(unit) : kMissing;
  }
  std::string& Out() { return out_; }

 private:
  const RegionalFormats& formats_;
  std::string out_;
};

constexpr const char* kTableStart =
    "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\">\n";

const WindingPins* PinsOf(const WindingSpecification& spec, int winding) {
  for (const WindingPins& pins : spec.mechanical.pins) {
    if (pins.winding == winding) return &pins;
  }
  return nullptr;
}

std::string EndPins(const WindingSpecification& spec, int winding) {
  const WindingPins* pins = PinsOf(spec, winding);
  if (!pins || pins->pins.empty()) return "";
  return "引脚 " + std::to_string(pins->pins.front()) + "–" + std::to_string(pins->pins.back());
}

void TitleBlockHtml(const WindingSpecification& spec, Html& h) {
  const TitleBlock& t = spec.titleBlock;
  h.Raw(kTableStart);
  h.Raw("<tr><td rowspan=\"2\" width=\"34%\"><h1>变压器规格书</h1>");
  h.Text("反激变压器" + (spec.mode.empty() ? std::string() : "（" + spec.mode + "）"));
  h.Raw("</td>");
  h.Cell("th", "项目");
  h.Cell("td", t.projectName);
  h.Cell("th", "日期");
  h.Cell("td", t.date);
  h.Raw("</tr>\n<tr>");
  h.Cell("th", "设计文件");
  h.Cell("td", t.designFile.empty() ? "（未保存）" : t.designFile);
  h.Cell("th", "版本");
  h.Cell("td", t.revision);
  h.Raw("</tr>\n</table>\n");
}

std::string GapText(const ElectricalTable& e, const Html& h) {
  if (!e.gapMm) return kMissing;
  if (e.gapForm == GapForm::Spacer) {
    return "垫片 " + h.Fig(e.spacerMm, "mm") + "（合计气隙 " + h.Fig(*e.gapMm) + " mm，参考值）";
  }
  return "研磨中柱 " + h.Fig(*e.gapMm) + " mm（参考值）";
}

void ElectricalHtml(const WindingSpecification& spec, Html& h) {
  const ElectricalTable& e = spec.electrical;
  const std::string lpPins = EndPins(spec, 0);
  h.Raw("<h2>电气参数</h2>\n");
  h.Raw(kTableStart);
  h.Row({"项目", "要求", "测试条件"}, "th");
  h.Row({"初级电感 Lp",
         e.inductanceUh ? h.Fig(*e.inductanceUh) + " µH ±" +
                              h.Fig(e.inductanceTolerance * 100.0) + "%"
                        : kMissing,
         lpPins + "，" + h.Fig(e.testFrequencyKHz) + " kHz，" + h.Fig(e.testLevelV) +
             " V，其余开路"});
  h.Row({"AL 值（开气隙磁芯）", h.Fig(e.alNh, "nH/N²"), "Lp / Np²"});
  h.Row({"气隙", GapText(e, h), "以电感量为准"});
  h.Row({"漏感", e.leakageMaxUh ? "≤ " + h.Fig(*e.leakageMaxUh) + " µH" : kMissing,
         lpPins + "，全部次级短路"});
  for (const WindingResistance& r : e.resistances) {
    h.Row({"直流电阻 " + SpecificationWindingLabel(r.winding),
           "≈ " + h.Fig(r.rdcMilliohm) + " mΩ", EndPins(spec, r.winding) + "，20 °C"});
  }
  h.Row({"电气强度",
         e.testVoltageV ? h.Fig(*e.testVoltageV) + " V 峰值/直流（" + h.Fig(*e.testVoltageRmsV) +
                              " V 有效值），" + h.Fig(e.testSeconds) + " s"
                        : kMissing,
         "初级对全部次级，不击穿"});
  h.Raw("</table>\n");
}

void MechanicalHtml(const WindingSpecification& spec, Html& h) {
  const MechanicalTable& m = spec.mechanical;
  h.Raw("<h2>机械参数</h2>\n");
  h.Raw(kTableStart);
  h.Row({"项目", "要求"}, "th");
  h.Row({"磁芯", m.core.value_or(kMissing)});
  h.Row({"材料", m.material ? *m.material + (m.materialMaker.empty() ? "" : "（" +
                                                                          m.materialMaker + "）")
                             : kMissing});
  std::string bobbin = m.standardBobbin ? "标准骨架" : "骨架";
  if (m.windowWidthMm && m.windowHeightMm) {
    bobbin += "，绕线宽 " + h.Fig(*m.windowWidthMm) + " mm × 高 " + h.Fig(*m.windowHeightMm) +
              " mm";
  }
  h.Row({"骨架", bobbin});
  const int row = m.pinCount / 2;
  h.Row({"引脚数", std::to_string(m.pinCount) + "（初级侧 1–" + std::to_string(row) +
                       "，次级侧 " + std::to_string(row + 1) + "–" +
                       std::to_string(m.pinCount) + "）"});
  for (const WindingPins& pins : m.pins) {
    std::string chain;
    for (const int pin : pins.pins) chain += (chain.empty() ? "" : " → ") + std::to_string(pin);
    h.Row({SpecificationWindingLabel(pins.winding) + " 引脚", "● " + chain});
  }
  h.Raw("</table>\n");
}

void WindingTableHtml(const WindingSpecification& spec, Html& h) {
  h.Raw("<h2>绕制表（由中柱向外，按绕制顺序）</h2>\n");
  if (spec.windings.empty()) {
    h.Raw("<p>");
    h.Text(kMissing);
    h.Raw("</p>\n");
    return;
  }
  h.Raw(kTableStart);
  h.Row({"段", "绕组", "起点", "终点", "匝数", "线径 × 股数", "导线", "层数", "段后胶带",
         "挡墙（每端）"},
        "th");
  for (const SpecificationWinding& w : spec.windings) {
    h.Row({std::to_string(w.section), SpecificationWindingLabel(w.winding, w.part, w.parts),
           "● " + std::to_string(w.startPin), std::to_string(w.finishPin), h.Fig(w.turns, 6),
           h.Fig(w.wireDiameterMm) + " mm × " + std::to_string(w.strands),
           std::string(w.wireKind == WireKind::TripleInsulated ? "三层绝缘线" : "漆包线") +
               "（外径 " + h.Fig(w.outerDiameterMm) + " mm）",
           std::to_string(w.layers), std::to_string(w.tapeLayersAfter) + " 层",
           h.Fig(w.marginMm) + " mm"});
  }
  h.Raw("</table>\n");
}

void DrawingAndNotesHtml(const WindingSpecification& spec, DrawingInHtml drawing, Html& h) {
  h.Raw("<table class=\"layout\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\" "
        "width=\"100%\"><tr>\n<td class=\"column\" width=\"46%\" valign=\"top\">"
        "<h2>截面图</h2>\n");
  if (!spec.construction) {
    h.Text(kMissing);
  } else if (drawing == DrawingInHtml::Inline) {
    h.Raw(CrossSectionSvg(*spec.construction, kInlineDrawingMm, true));
  } else {
    // In a paragraph of its own: Qt's rich text puts a picture that follows
    // a heading at the foot of its cell otherwise.
    h.Raw("<p style=\"margin: 0\"><img src=\"" + std::string(kCrossSectionImageName) +
          "\" width=\"" + std::to_string(kLinkedDrawingPixels) + "\" alt=\"截面图\"/></p>");
  }
  h.Raw("</td>\n<td class=\"column\" valign=\"top\"><h2>说明</h2>\n<ol>\n");
  for (const std::string& note : spec.notes) h.Cell("li", note);
  h.Raw("</ol></td></tr></table>\n");
}

}  // namespace

std::string SpecificationWindingLabel(int winding, int part, int parts) {
  std::string label = sheet::WindingLabel(winding);
  if (parts > 1) label += " " + std::to_string(part) + "/" + std::to_string(parts);
  return label;
}

std::string WindingSpecificationHtml(const WindingSpecification& spec,
                                     const RegionalFormats& formats, DrawingInHtml drawing) {
  Html h(formats);
  h.Raw("<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"zh-CN\">\n<head>\n"
        "<meta charset=\"utf-8\"/>\n<title>");
  h.Text("变压器规格书 " + spec.titleBlock.projectName);
  h.Raw("</title>\n<style>\n");
  h.Raw(kStyle);
  h.Raw("</style>\n</head>\n<body>\n");
  TitleBlockHtml(spec, h);
  h.Raw("<table class=\"layout\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\" "
        "width=\"100%\"><tr>\n<td class=\"column\" width=\"56%\" valign=\"top\">\n");
  ElectricalHtml(spec, h);
  h.Raw("</td>\n<td class=\"column\" valign=\"top\">\n");
  MechanicalHtml(spec, h);
  h.Raw("</td></tr></table>\n");
  WindingTableHtml(spec, h);
  DrawingAndNotesHtml(spec, drawing, h);
  if (!spec.warnings.empty()) {
    h.Raw("<div class=\"warning\"><h2>注意</h2>\n<ul>\n");
    for (const SpecificationWarning& w : spec.warnings) h.Cell("li", w.text);
    h.Raw("</ul></div>\n");
  }
  h.Raw("</body>\n</html>\n");
  return std::move(h.Out());
}

}  // namespace flyback
