#pragma once
// JSON documents as the program writes them: the command line's outcomes,
// sheets, explorations, batches and listings, design files and MAS
// exports all go through JsonDocumentText, so every double is written in
// its shortest form that reads back to the same double.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace flyback {

enum class JsonLayout {
  Indented,  // each key and entry on a line of its own, two blanks a level
  OneLine,   // no blank or line feed at all (a batch's outcome lines)
};

// The document, ended by a line feed. Keys in the order the value holds
// them, an empty object as "{}" and an empty list as "[]", strings in
// UTF-8 with only '"', '\' and the control characters escaped and every
// byte that is not UTF-8 replaced by U+FFFD, integers as integers: all as
// the JSON library itself writes them. Doubles: ShortestNumberText. Written
// through JsonWriter (json_writer.h), which writes the same text for the
// same values without a document.
std::string JsonDocumentText(const nlohmann::ordered_json& json,
                             JsonLayout layout = JsonLayout::Indented);

// The fewest significant digits that read back to `value` (the nearest of
// such texts to it), laid out as the JSON library lays out its numbers:
// fixed notation for a magnitude from 1e-4 to below 1e15 with ".0" after a
// whole number ("300.5650387822092", "2450.0", "0.0001"), otherwise
// scientific with a signed exponent of at least two digits ("1e-05",
// "1.5e+20"); "0.0" and "-0.0" for the zeros; "null" for an infinity or a
// NaN, which JSON cannot hold.
std::string ShortestNumberText(double value);
// The same text appended to `text`.
void AppendShortestNumberText(std::string& text, double value);

}  // namespace flyback
