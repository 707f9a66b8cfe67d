#pragma once
// Design files: a whole design as a small JSON document (UTF-8, extension
// .flyback.json; docs/design-file.md describes every key). A file keeps the
// texts of both windows exactly as typed, since the steps' digits depend on
// the texts and not on the numbers they stand for; the check boxes, the
// range, the work and conduction modes; the turns typed over step 2's
// proposal; the catalogue's and the winding sheet's choices; free notes.
//
// Reading is strict about what it knows and tolerant of what it does not:
// a key of the wrong kind, a missing key or a file of a newer major version
// fails with one message naming the file, the line and the key; keys it
// does not know (a later minor version's) are kept aside and written back
// where they stood when the design is saved again, with the file's newer
// version number. Writing goes through the safe file road (WriteFileSafely).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "design_choices.h"
#include "design_document.h"
#include "design_inputs.h"
#include "safe_file.h"

namespace flyback {

inline constexpr std::string_view kDesignFileFormat = "flyback-designer design";
// The major version this program writes and reads; a file's version number
// may have a fraction (1.2), which a reader of version 1 reads too.
inline constexpr int kDesignFileVersion = 1;
inline constexpr std::string_view kDesignFileExtension = ".flyback.json";
// A design file is a few kilobytes; this leaves room for long notes.
inline constexpr long long kDesignFileLimitMegabytes = 1;

// What a file holds that this version does not read: a later version's keys,
// which that version relies on, and its version number.
struct UnknownContent {
  // The file's version number as it was written ("1.3"), when above ours.
  std::optional<std::string> version;
  // Each key this version does not know, by its JSON pointer, with its
  // value's JSON text, in the file's order.
  std::vector<std::pair<std::string, std::string>> keys;
  bool operator==(const UnknownContent&) const = default;
};

struct DesignFile {
  // Both windows' texts and selections. The turns fields hold what opening
  // the file types into them: the typed turns below, or nothing.
  DesignInputs inputs = StartupDesignInputs();
  // The whole turns typed over step 2's proposal; absent: the proposal.
  TurnsEntry turns;
  DesignChoices choices;
  // The decimal separator the texts were typed with; absent: unknown.
  std::optional<std::string> decimalSeparator;
  std::string notes;
  // Written back as it was read; nothing of the design depends on it.
  UnknownContent unknown;
};

// The file's JSON text: two blanks of indent, keys in a fixed order, ended
// by a line feed. Texts that are not UTF-8 have their bad bytes replaced.
std::string DesignFileText(const DesignFile& file);

// Reads a design from its JSON text. `source` names it in the messages
// ("qv10w.flyback.json, line 7: outputs[1].voltageV must be a text in
// quotes, not a number"). Fails with FailureKind::BadDesignFile.
// Line numbers count from `firstLine` (for a text that is one line of a
// longer file).
// A plain text (plain_json.h) is read without the JSON library, to the
// same design or the same failure.
DesignFile ParseDesignFile(std::string_view text, const std::string& source, int firstLine = 1);
// The same, every text read by the JSON library: the road a text that is
// not plain takes, which a plain one would take without its reader.
DesignFile ParseDesignFileByLibrary(std::string_view text, const std::string& source,
                                    int firstLine = 1);

// Reads a design file: a regular file of at most kDesignFileLimitMegabytes,
// refused before reading otherwise, by a message naming it (ReadNamedFile:
// "designs: is a folder"), then parsed.
DesignFile ReadDesignFile(const std::string& path);

// Saves a design file through WriteFileSafely.
void WriteDesignFile(const std::string& path, const DesignFile& file, const FileCalls& calls = {});

// The design a document holds before its steps run: its inputs, the turns
// to type over step 2's proposal, and the choices and notes given.
DesignFile DesignFileOf(const DesignInputs& inputs, const TurnsEntry& turns,
                        const DesignChoices& choices = {});

// Opens a design in a document as if typed in (DesignDocument::Open): the
// texts, boxes, range and modes, the work-mode choice with its captions,
// earlier results emptied, then the design window's edits.
void OpenDesignFile(DesignDocument& document, const DesignFile& file,
                    DesignDisplay* window = nullptr);

}  // namespace flyback
