#pragma once
// The data behind the transformer specification as JSON, named like the
// sheet's: "titleBlock", "mode", "electrical", "mechanical", "windings",
// "notes", "warnings", each key always there (null where the figure is not
// known), the keys the specification's page names first in each object.
// Numbers are the doubles themselves, which JsonDocumentText writes in
// their shortest form: the sheet's figures to the last digit.

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "winding_specification.h"

namespace flyback {

nlohmann::ordered_json WindingSpecificationJson(const WindingSpecification& spec);

// The object alone as a document (JsonDocumentText).
std::string WindingSpecificationJsonText(const WindingSpecification& spec);

}  // namespace flyback
