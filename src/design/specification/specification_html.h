#pragma once
// The transformer specification as one self-contained, printable XHTML
// page (UTF-8, its style inline, A4 by its @page rule): the title block,
// the electrical and mechanical tables side by side, the winding table,
// the cross-section and the notes, and what could not be said in red. The
// figures have the sheet's four significant digits. Well-formed XML, so
// that any XML reader takes it.

#include <string>
#include <string_view>

#include "regional_formats.h"
#include "winding_specification.h"

namespace flyback {

// Where the cross-section goes: inline as an <svg> element (a file that
// needs nothing beside it), or as an <img> of kCrossSectionImageName, for a
// viewer that takes its pictures from elsewhere (Qt's rich text).
enum class DrawingInHtml { Inline, Linked };
inline constexpr std::string_view kCrossSectionImageName = "cross-section.svg";

std::string WindingSpecificationHtml(const WindingSpecification& spec,
                                     const RegionalFormats& formats = {},
                                     DrawingInHtml drawing = DrawingInHtml::Inline);

// "初级", "主输出", "输出3" with " 1/2" for a part.
std::string SpecificationWindingLabel(int winding, int part = 1, int parts = 1);

}  // namespace flyback
