#pragma once
// The transformer specification's notes to the winding house: winding
// direction and polarity, the gap, the tapes, the wire's insulation, the
// tests, varnish and finish, then the user's own notes.

#include <string>
#include <vector>

#include "regional_formats.h"

namespace flyback {

struct WindingSpecification;

// One Chinese line a note, the figures in the sheet's four digits;
// `makerNotes` adds a line for each of its lines that is not blank.
std::vector<std::string> SpecificationNotes(const WindingSpecification& spec,
                                            const std::string& makerNotes,
                                            const RegionalFormats& formats);

}  // namespace flyback
