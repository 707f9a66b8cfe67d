// The report file reader on any bytes: SplitReportText and DecodeReportLine.
//
// Checked for every input:
// - the lines hold no line feed, carriage return or Ctrl-Z;
// - each line decodes, read as UTF-8 and as GBK, to valid UTF-8;
// - writing lines with JoinReportLines(..., "UTF-8") and splitting the
//   bytes again gives the same lines, both for the raw lines of the input
//   and for the decoded ones (lines without CR, LF or Ctrl-Z, which the
//   split guarantees).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "report_file.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      code = lead & 0x07;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = code << 6 | (next & 0x3F);
    }
    const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += length;
  }
  return true;
}

void RequireSameLinesAfterWriting(const std::vector<std::string>& lines) {
  Require(flyback::SplitReportText(flyback::JoinReportLines(lines, "UTF-8")) == lines);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = flyback::SplitReportText(bytes);
  for (const std::string& line : lines) {
    Require(line.find_first_of(std::string_view("\r\n\x1a", 3)) == std::string::npos);
  }
  RequireSameLinesAfterWriting(lines);

  std::vector<std::string> decoded;
  decoded.reserve(lines.size());
  for (const std::string& line : lines) {
    Require(IsValidUtf8(flyback::DecodeReportLine(line, "GBK")));
    decoded.push_back(flyback::DecodeReportLine(line, "UTF-8"));
    Require(IsValidUtf8(decoded.back()));
    Require(decoded.back().find_first_of(std::string_view("\r\n\x1a", 3)) == std::string::npos);
  }
  RequireSameLinesAfterWriting(decoded);
  return 0;
}
