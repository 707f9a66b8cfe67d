#pragma once
// The winding sheet's parts on how it is wound in flyback-calc's JSON:
// "construction", "insulation", "leakage" and "clamp", each only when the
// sheet has it (docs/winding-sheet.md, "Text and data"), written into the
// sheet's object as it is written (json_writer.h).

#include "json_writer.h"
#include "winding_sheet.h"

namespace flyback::cli {

void WriteConstructionParts(JsonWriter& json, const WindingSheet& sheet);

}  // namespace flyback::cli
