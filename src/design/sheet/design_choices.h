#pragma once
// The choices a design keeps beside the two windows' controls: which
// catalogue shape and ferrite the core is, and the winding sheet's options.
// Each is a text as the user gave it (the sheet converts its options when
// it runs, as the steps convert the fields), or nothing for the default.
//
// The sheet's option table (sheet_option_table.h) gives each option's
// place in a design file; a choice added to the enumeration and the table
// is written to and read from design files with no other change.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace flyback {

enum class DesignChoice : std::uint8_t {
  CoreShape,              // the catalogue shape the transformer name stands for ("E 25/13/7")
  Material,               // the catalogue ferrite ("N87")
  RectifierDrop2,         // V, output 2's rectifier; absent: the main output's
  RectifierDrop3,         // V
  RectifierDrop4,         // V
  RectifierDrop5,         // V
  CurrentDensity,         // A/mm², sizes the wires
  SaturationFluxDensity,  // T, the flux-density limit of the sheet's checks
  WireGrade,              // 1 or 2: the enamel of the wires (IEC 60317)
  FillFactor,             // usable share of the winding window
  MaxLayers,              // layers a winding may take
  WindingTemperature,     // °C, of the copper
  MaxTemperatureRise,     // K, the rise the sheet warns above
  SaturationMargin,       // share of the material's Bsat, at the core's temperature, the flux may reach
  LeastPrimaryTurns,      // turns the primary may not have fewer of
  LeastSecondaryTurns,    // turns no secondary may have fewer of
  Arrangement,            // the stack of sections, "P/2,S1,P/2"
  SecondaryWire,          // "tiw", "enamelled", or one per secondary
  Margin,                 // mm, the margin tape at each end of a section
  TapeLayers,             // layers of insulation tape over each section
  TapeThickness,          // mm, of one layer of tape
  BuildUpFactor,          // the stack's height over the ideal one
  ClampKind,              // "rcd" or "zener"
  ClampVoltage,           // V, the clamp's voltage; absent: from the switch's rating
  ClampRipple,            // the RCD capacitor's ripple
  AmbientTemperature,     // °C, the air around the transformer
  MaxVoltageDeviation,    // %, an output's whole turns may miss its voltage by
  MinEfficiency,          // %, the transformer's own efficiency the sheet warns below
  // The winding house's page's own fields (what is sent to the
  // winding house), kept beside the sheet's options:
  InductanceTolerance,  // %, the primary inductance's tolerance
  GapForm,              // "grind" (the centre post ground) or "spacer"
  PinCount,             // the bobbin's pins
  PinAssignment,        // each winding's pins, "P:1-2,S1:5-6"
  Revision,             // the title block's revision text
  IssueDate,            // the title block's date; absent: the day it is made
  MakerNotes,           // further notes to the winding house
};

inline constexpr std::size_t kDesignChoiceCount = 35;

// Where a design file keeps the transformer specification's fields (the
// sheet's options have their keys in the option table).
struct SpecificationChoiceKey {
  DesignChoice choice;
  std::string_view pointer;  // a JSON pointer
};
inline constexpr SpecificationChoiceKey kSpecificationChoiceKeys[] = {
    {DesignChoice::InductanceTolerance, "/specification/inductanceTolerancePercent"},
    {DesignChoice::GapForm, "/specification/gap"},
    {DesignChoice::PinCount, "/specification/pinCount"},
    {DesignChoice::PinAssignment, "/specification/pins"},
    {DesignChoice::Revision, "/specification/revision"},
    {DesignChoice::IssueDate, "/specification/date"},
    {DesignChoice::MakerNotes, "/specification/notes"},
};

// Output `output`'s rectifier drop (2 ... 5).
constexpr DesignChoice RectifierDropChoice(int output) {
  return static_cast<DesignChoice>(static_cast<int>(DesignChoice::RectifierDrop2) + output - 2);
}

// Texts by name: an optional text for each value of an enumeration
// counted from 0.
template <typename Name, std::size_t kCount>
struct TextsByName {
  std::array<std::optional<std::string>, kCount> texts;

  const std::optional<std::string>& operator[](Name name) const {
    return texts[static_cast<std::size_t>(name)];
  }
  std::optional<std::string>& operator[](Name name) { return texts[static_cast<std::size_t>(name)]; }
  bool operator==(const TextsByName&) const = default;
};

using DesignChoices = TextsByName<DesignChoice, kDesignChoiceCount>;

}  // namespace flyback
