#pragma once
// Text in an XML or XHTML document: the markup characters as entities, a
// byte that is not UTF-8 as U+FFFD and a control character XML does not
// allow (all but tab, line feed and carriage return) left out, so that a
// text typed anywhere keeps the document well-formed.

#include <string>
#include <string_view>

namespace flyback {

std::string XmlEscaped(std::string_view text);

}  // namespace flyback
