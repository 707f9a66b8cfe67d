#include "cross_section_svg.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "construction_text.h"
#include "xml_text.h"

namespace flyback {

namespace {

constexpr double kWallMm = 0.5;       // the bobbin's walls, drawn
constexpr double kClearanceMm = 0.3;  // between the bobbin's window and the outer leg
constexpr int kMostCircles = 4000;    // beyond this a layer is drawn as one band
constexpr const char* kCore = "#606060";
constexpr const char* kMarginTape = "#d0f0f0";
constexpr const char* kTape = "#000080";
constexpr const char* kBlack = "#000000";
constexpr const char* kWhite = "#ffffff";
constexpr const char* kRed = "#ff0000";
constexpr const char* kLime = "#00ff00";

const char* WindingColour(int winding) {
  static const char* const kSecondaries[] = {"#008000", "#008080", "#800080", "#ff00ff",
                                             "#800000"};
  return winding == 0 ? "#0000ff" : kSecondaries[(winding - 1) % 5];
}

std::string N(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
  return std::string(text, end.ptr);
}

class Drawing {
 public:
  void Rect(double x, double y, double w, double h, const char* fill, const char* line = nullptr,
            double opacity = 1.0) {
    out_ += "<rect x=\"" + N(x) + "\" y=\"" + N(y) + "\" width=\"" + N(w) + "\" height=\"" +
            N(h) + "\" fill=\"" + fill + "\"";
    if (opacity < 1.0) out_ += " fill-opacity=\"" + N(opacity) + "\"";
    Stroke(line);
  }
  void Circle(double x, double y, double d, const char* fill, const char* line) {
    out_ += "<circle cx=\"" + N(x + d / 2) + "\" cy=\"" + N(y + d / 2) + "\" r=\"" + N(d / 2) +
            "\" fill=\"" + fill + "\"";
    Stroke(line);
  }
  void Label(double x, double y, double size, const std::string& text) {
    out_ += "<text x=\"" + N(x) + "\" y=\"" + N(y) + "\" font-size=\"" + N(size) +
            "\" font-family=\"sans-serif\" fill=\"#000000\">" + XmlEscaped(text) + "</text>\n";
  }
  const std::string& Text() const { return out_; }

 private:
  void Stroke(const char* line) {
    if (line) out_ += std::string(" stroke=\"") + line + "\" stroke-width=\"0.02\"";
    out_ += "/>\n";
  }
  std::string out_;
};

int Circles(const WindingConstruction& c) {
  int circles = 0;
  for (const ConstructionSection& s : c.sections) circles += s.conductors;
  return circles;
}

void DrawSection(const ConstructionSection& s, double left, double top, double windowWidth,
                 bool bands, Drawing& drawing) {
  const double x = left + s.bottomMm;
  if (s.marginMm > 0) {
    drawing.Rect(x, top, s.heightMm, s.marginMm, kMarginTape, kTape);
    drawing.Rect(x, top + windowWidth - s.marginMm, s.heightMm, s.marginMm, kMarginTape, kTape);
  }
  const char* colour = WindingColour(s.winding);
  const char* edge = s.wireKind == WireKind::TripleInsulated ? kLime : kBlack;
  const double d = s.outerDiameterMm;
  int remaining = s.conductors;
  for (int layer = 0; layer < s.layers; ++layer) {
    const int here = std::min(remaining, s.conductorsPerLayer);
    remaining -= here;
    const double lx = x + layer * d;
    if (bands) {
      drawing.Rect(lx, top + s.marginMm, d, here * d, colour, edge);
      continue;
    }
    for (int k = 0; k < here; ++k) drawing.Circle(lx, top + s.marginMm + k * d, d, colour, edge);
  }
  if (s.tapeMm > 0) drawing.Rect(x + s.heightMm, top, s.tapeMm, windowWidth, kTape);
}

}  // namespace

std::string CrossSectionSvg(const WindingConstruction& c, double widthMm, bool embedded) {
  const double window = c.windowHeightMm > 0 ? c.windowHeightMm : c.buildUpHeightMm;
  const double build = std::max(window, c.buildUpHeightMm / c.buildUpFactor);
  const double leg = std::max(1.0, window / 6.0);
  const double left = leg + kWallMm;  // the bobbin's winding surface
  const double top = leg + kWallMm;   // its first flange's inner side
  const double outer = left + window + kClearanceMm;
  const double coreWidth = outer + leg;
  const double coreHeight = c.windowWidthMm + 2 * top;
  Drawing d;
  // The core: the centre post, the outer leg and the yokes around the window.
  d.Rect(0, 0, leg, coreHeight, kCore);
  d.Rect(outer, 0, leg, coreHeight, kCore);
  d.Rect(0, 0, coreWidth, leg, kCore);
  d.Rect(0, coreHeight - leg, coreWidth, leg, kCore);
  // The bobbin: its tube on the centre post and its two flanges.
  d.Rect(leg, leg, kWallMm, coreHeight - 2 * leg, kWhite, kBlack);
  d.Rect(leg, leg, window + kWallMm, kWallMm, kWhite, kBlack);
  d.Rect(leg, coreHeight - leg - kWallMm, window + kWallMm, kWallMm, kWhite, kBlack);
  const bool bands = Circles(c) > kMostCircles;
  for (const ConstructionSection& s : c.sections) DrawSection(s, left, top, c.windowWidthMm, bands, d);
  if (build > window) {
    d.Rect(left + window, top, build - window, c.windowWidthMm, kRed, kRed, 0.3);
  }
  // The legend: a swatch and a label for each section, then the core, the
  // bobbin, the tapes.
  const double font = std::max(0.6, coreHeight / 20.0);
  const double legendX = std::max(coreWidth, left + build) + font;
  double y = 0;
  auto entry = [&](const char* fill, const char* line, const std::string& text,
                   double opacity = 1.0) {
    d.Rect(legendX, y, font, font, fill, line, opacity);
    d.Label(legendX + font * 1.4, y + font * 0.9, font, text);
    y += font * 1.6;
  };
  bool margins = false;
  for (std::size_t i = 0; i < c.sections.size(); ++i) {
    const ConstructionSection& s = c.sections[i];
    const bool tiw = s.wireKind == WireKind::TripleInsulated;
    entry(WindingColour(s.winding), tiw ? kLime : kBlack,
          "第 " + std::to_string(i + 1) + " 段 " + SectionLabel(s) + (tiw ? "（三层绝缘线）" : ""));
    margins = margins || s.marginMm > 0;
  }
  entry(kCore, nullptr, "磁芯");
  entry(kWhite, kBlack, "骨架");
  entry(kTape, nullptr, "绝缘胶带");
  if (margins) entry(kMarginTape, kTape, "挡墙胶带");
  if (build > window) entry(kRed, kRed, "超出窗口", 0.3);
  const double width = legendX + font * 18;  // the longest label, "第 7 段 输出5（三层绝缘线）"
  const double height = std::max(coreHeight, y);
  const double shownWidth = widthMm > 0 ? widthMm : width;
  std::string svg = embedded ? "" : "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + N(shownWidth) + "mm\" height=\"" +
         N(shownWidth * height / width) + "mm\" viewBox=\"0 0 " + N(width) + " " + N(height) +
         "\">\n";
  svg += "<rect width=\"" + N(width) + "\" height=\"" + N(height) + "\" fill=\"#ffffff\"/>\n";
  svg += d.Text();
  svg += "</svg>\n";
  return svg;
}

}  // namespace flyback
