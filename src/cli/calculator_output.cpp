#include "calculator_output.h"

#include <nlohmann/json.hpp>

#include "construction_output.h"
#include "json_document.h"
#include "json_writer.h"
#include "range_output.h"
#include "specification_json.h"

namespace flyback::cli {

namespace {

// Each part is written as it is found, not built first (json_writer.h);
// the text is what JsonDocumentText writes for the same values.

void WriteFailure(JsonWriter& json, const std::optional<DesignFailure>& failure) {
  if (!failure) {
    json.Null();
    return;
  }
  json.BeginObject();
  json.Member("step", static_cast<int>(failure->step));
  json.Member("message", failure->message);
  json.EndObject();
}

void WriteState(JsonWriter& json, const DesignState& state) {
  json.BeginObject();
  for (const DesignStateField& field : kDesignStateFields) {
    json.Member(field.name, state.*field.member);
  }
  json.EndObject();
}

// The design window's labels or its edits, each under its control name,
// in the order of their numbers.
void WriteDesignWindow(JsonWriter& json, const DesignDocument& document, bool labels) {
  json.BeginObject();
  for (const auto& field : kDesignFields) {
    if (IsLabel(field.field) == labels) json.Member(field.control, document.Text(field.field));
  }
  json.EndObject();
}

std::string_view WarningKindName(WindingWarningKind kind) {
  switch (kind) {
    case WindingWarningKind::Input:
      return "input";
    case WindingWarningKind::FluxDensity:
      return "fluxDensity";
    case WindingWarningKind::SwitchVoltage:
      return "switchVoltage";
    case WindingWarningKind::DutyCycle:
      return "dutyCycle";
    case WindingWarningKind::PwmAirGap:
      return "pwmAirGap";
    case WindingWarningKind::RccAirGap:
      return "rccAirGap";
    case WindingWarningKind::OutputVoltage:
      return "outputVoltage";
    case WindingWarningKind::PrimaryTurns:
      return "primaryTurns";
    case WindingWarningKind::WindowFill:
      return "windowFill";
    case WindingWarningKind::Layers:
      return "layers";
    case WindingWarningKind::LossFitRange:
      return "lossFitRange";
    case WindingWarningKind::TemperatureRise:
      return "temperatureRise";
    case WindingWarningKind::FewPrimaryTurns:
      return "fewPrimaryTurns";
    case WindingWarningKind::FewSecondaryTurns:
      return "fewSecondaryTurns";
    case WindingWarningKind::Insulation:
      return "insulation";
    case WindingWarningKind::Clamp:
      return "clamp";
    case WindingWarningKind::CoreTemperature:
      return "coreTemperature";
    case WindingWarningKind::GapNotPositive:
      return "gapNotPositive";
    case WindingWarningKind::Efficiency:
      return "efficiency";
    case WindingWarningKind::Ungappable:
      return "ungappable";
    case WindingWarningKind::NotPositive:
      return "notPositive";
  }
  return "";
}

void WriteOutputTurns(JsonWriter& json, const OutputTurns& output) {
  json.BeginObject();
  json.Member("output", output.output);
  json.Member("turns", output.turns);
  json.Member("voltage", output.voltage);
  json.Member("deviationPercent", output.deviationPercent);
  json.Member("targetVoltage", output.targetVoltage);
  json.Member("rectifierDropV", output.rectifierDropV);
  json.Member("exactTurns", output.exactTurns);
  json.EndObject();
}

void WriteWire(JsonWriter& json, const std::optional<WindingWire>& wire) {
  if (!wire) {
    json.Null();
    return;
  }
  json.BeginObject();
  json.Member("diameterMm", wire->diameterMm);
  json.Member("strands", wire->strands);
  json.Member("currentDensityApmm2", wire->currentDensityApmm2);
  json.Member("requiredAreaMm2", wire->requiredAreaMm2);
  json.EndObject();
}

void WriteWinding(JsonWriter& json, const WindingCurrents& winding) {
  json.BeginObject();
  json.Member("winding", WindingName(winding.output));
  json.Member("peakA", winding.peakA);
  json.Member("rmsA", winding.rmsA);
  json.Member("averageA", winding.averageA);
  json.Key("wire");
  WriteWire(json, winding.wire);
  json.Member("output", winding.output);
  json.Member("turns", winding.turns);
  json.EndObject();
}

void WriteFit(JsonWriter& json, const WindingSheet& sheet) {
  const WindowFit& fit = *sheet.fit;
  json.BeginObject();
  json.Member("usedAreaMm2", fit.usedAreaMm2);
  json.MemberIfPresent("usableAreaMm2", fit.usableAreaMm2);
  json.Member("fill", fit.fill);
  // A list that would be empty is left out.
  bool listed = false;
  for (const WindingCurrents& winding : sheet.windings) {
    if (!winding.layout) continue;
    if (!listed) {
      json.Key("windings");
      json.BeginArray();
      listed = true;
    }
    json.BeginObject();
    json.Member("winding", WindingName(winding.output));
    json.Member("layers", winding.layout->layers);
    json.Member("outerDiameterMm", winding.layout->outerDiameterMm);
    json.Member("conductorsPerLayer", winding.layout->conductorsPerLayer);
    json.Member("copperAreaMm2", winding.layout->copperAreaMm2);
    json.Member("insulatedAreaMm2", winding.layout->insulatedAreaMm2);
    json.EndObject();
  }
  if (listed) json.EndArray();
  json.Member("windowAreaMm2", fit.windowAreaMm2);
  json.Member("copperAreaMm2", fit.copperAreaMm2);
  json.EndObject();
}

bool HasCopper(const WindingSheet& sheet) {
  for (const WindingCurrents& winding : sheet.windings) {
    if (winding.copper) return true;
  }
  return false;
}

// The losses; left out when there is nothing in them (a sheet whose
// windings have no currents).
void WriteLosses(JsonWriter& json, const WindingSheet& sheet) {
  const SheetLosses& losses = *sheet.losses;
  const bool copper = HasCopper(sheet);
  if (!losses.coreW && !losses.coreDensityKWpm3 && !losses.deltaBT && !losses.copperW && !copper &&
      !losses.totalW && !losses.thermalResistanceKpW && !losses.temperatureRiseK &&
      !losses.efficiency && !losses.clampW && !losses.supplyEfficiency) {
    return;
  }
  json.Key("losses");
  json.BeginObject();
  json.MemberIfPresent("coreW", losses.coreW);
  json.MemberIfPresent("coreDensityKWpm3", losses.coreDensityKWpm3);
  json.MemberIfPresent("deltaBT", losses.deltaBT);
  json.MemberIfPresent("copperW", losses.copperW);
  if (copper) {
    json.Key("windings");
    json.BeginArray();
    for (const WindingCurrents& winding : sheet.windings) {
      if (!winding.copper) continue;
      json.BeginObject();
      json.Member("winding", WindingName(winding.output));
      json.Member("rdcMilliohm", winding.copper->rdcMilliohm);
      json.Member("racMilliohm", winding.copper->racMilliohm);
      json.Member("lossW", winding.copper->lossW);
      json.EndObject();
    }
    json.EndArray();
  }
  json.MemberIfPresent("totalW", losses.totalW);
  json.MemberIfPresent("thermalResistanceKpW", losses.thermalResistanceKpW);
  json.MemberIfPresent("temperatureRiseK", losses.temperatureRiseK);
  json.MemberIfPresent("efficiency", losses.efficiency);
  json.MemberIfPresent("clampW", losses.clampW);
  json.MemberIfPresent("supplyEfficiency", losses.supplyEfficiency);
  json.EndObject();
}

std::string_view CoreTemperatureBasisName(CoreTemperatureBasis basis) {
  switch (basis) {
    case CoreTemperatureBasis::Balance:
      return "balance";
    case CoreTemperatureBasis::Runaway:
      return "runaway";
    case CoreTemperatureBasis::AboveCurie:
      return "aboveCurie";
    case CoreTemperatureBasis::NotConverged:
      return "notConverged";
    case CoreTemperatureBasis::RiseLimit:
      return "riseLimit";
    case CoreTemperatureBasis::Reference:
      return "reference";
  }
  return "";
}

// The core's temperature and the material's figures there.
void WriteCoreTemperature(JsonWriter& json, const SheetCoreTemperature& core) {
  json.Member("coreTemperatureC", core.temperatureC);
  json.Member("coreTemperatureBasis", CoreTemperatureBasisName(core.basis));
  json.Member("ambientTemperatureC", core.ambientC);
  json.Member("coreTemperatureSteps", core.steps);
  json.Member("materialSaturationFluxDensityT", core.saturationFluxDensityT);
  json.MemberIfPresent("initialPermeability", core.initialPermeability);
}

// The parts that stand on the catalogue's data, only when the sheet had a
// core shape or a material: a part left out is absent, and so is one with
// nothing in it.
void WriteCatalogueParts(JsonWriter& json, const WindingSheet& sheet) {
  if (!sheet.core && !sheet.material) return;
  json.MemberIfPresent("core", sheet.core);
  json.MemberIfPresent("material", sheet.material);
  json.MemberIfPresent("peakFluxDensityT", sheet.peakFluxDensityT);
  if (sheet.fit) {
    json.Key("fit");
    WriteFit(json, sheet);
  }
  if (sheet.losses) WriteLosses(json, sheet);
  WriteConstructionParts(json, sheet);
  if (sheet.coreTemperature) WriteCoreTemperature(json, *sheet.coreTemperature);
}

// The keys of the sheet's published shape first, then the extra ones.
void WriteWindingSheet(JsonWriter& json, const std::optional<WindingSheet>& sheet) {
  if (!sheet) {
    json.Null();
    return;
  }
  json.BeginObject();
  json.Key("outputs");
  json.BeginArray();
  for (const OutputTurns& output : sheet->outputs) WriteOutputTurns(json, output);
  json.EndArray();
  json.Key("windings");
  json.BeginArray();
  for (const WindingCurrents& winding : sheet->windings) WriteWinding(json, winding);
  json.EndArray();
  json.Key("skinDepthMm");
  if (sheet->skinDepthMm) {
    json.Number(*sheet->skinDepthMm);
  } else {
    json.Null();
  }
  json.Key("warnings");
  json.BeginArray();
  for (const WindingWarning& warning : sheet->warnings) json.String(warning.text);
  json.EndArray();
  json.Key("warningKinds");
  json.BeginArray();
  for (const WindingWarning& warning : sheet->warnings) json.String(WarningKindName(warning.kind));
  json.EndArray();
  const std::string_view mode = WindingSheetModeName(sheet->mode);
  json.Key("mode");
  if (mode.empty()) {
    json.Null();
  } else {
    json.String(mode);
  }
  json.Member("currentDensityApmm2", sheet->currentDensityApmm2);
  json.Member("saturationFluxDensityT", sheet->saturationFluxDensityT);
  WriteCatalogueParts(json, *sheet);
  json.EndObject();
}

JsonLayout LayoutOf(bool oneLine) { return oneLine ? JsonLayout::OneLine : JsonLayout::Indented; }

}  // namespace

// A text that is not UTF-8 (typed bytes of another character set) cannot
// be written in JSON; its bad bytes become U+FFFD rather than failing.
std::string UnreadDesignJson(const std::string& message, bool withWindingSheet, bool oneLine,
                             bool withOperatingRange, bool withSpecification) {
  std::string text;
  JsonWriter json(text, LayoutOf(oneLine));
  json.BeginObject();
  json.Key("failure");
  json.BeginObject();
  json.Member("step", 0);
  json.Member("message", message);
  json.EndObject();
  for (const char* key : {"state", "labels", "edits", "report"}) {
    json.Key(key);
    json.Null();
  }
  if (withWindingSheet) {
    json.Key("windingSheet");
    json.Null();
  }
  if (withOperatingRange) {
    json.Key("operatingRange");
    json.Null();
  }
  if (withSpecification) {
    json.Key("specification");
    json.Null();
  }
  json.EndObject();
  json.End();
  return text;
}

std::string OutcomeJson(const DesignOutcome& outcome, bool withWindingSheet, bool oneLine,
                        bool withOperatingRange, bool withSpecification) {
  std::string text;
  text.reserve(oneLine ? 8192 : 16384);
  JsonWriter json(text, LayoutOf(oneLine));
  json.BeginObject();
  json.Key("failure");
  WriteFailure(json, outcome.failure);
  json.Key("state");
  WriteState(json, outcome.document.State());
  json.Key("labels");
  WriteDesignWindow(json, outcome.document, true);
  json.Key("edits");
  WriteDesignWindow(json, outcome.document, false);
  json.Key("report");
  if (outcome.report) {
    json.BeginArray();
    for (const std::string& line : *outcome.report) json.String(line);
    json.EndArray();
  } else {
    json.Null();
  }
  if (withWindingSheet) {
    json.Key("windingSheet");
    WriteWindingSheet(json, outcome.windingSheet);
  }
  if (withOperatingRange) {
    json.Key("operatingRange");
    if (outcome.operatingRange) {
      json.Value(OperatingRangeJson(*outcome.operatingRange));
    } else {
      json.Null();
    }
  }
  if (withSpecification) {
    json.Key("specification");
    if (outcome.specification) {
      json.Value(WindingSpecificationJson(*outcome.specification));
    } else {
      json.Null();
    }
  }
  json.EndObject();
  json.End();
  return text;
}

void WriteOutcomeText(const DesignOutcome& outcome, const RegionalFormats& formats,
                      std::ostream& out, std::ostream& err) {
  if (outcome.failure) {
    err << outcome.failure->message << '\n';
    return;
  }
  for (const std::string& line : *outcome.report) out << line << '\n';
  if (!outcome.windingSheet) return;
  out << '\n';
  for (const std::string& line : FormatWindingSheet(*outcome.windingSheet, formats)) {
    out << line << '\n';
  }
  if (!outcome.operatingRange) return;
  out << '\n';
  for (const std::string& line : FormatOperatingRange(*outcome.operatingRange, formats)) {
    out << line << '\n';
  }
}

}  // namespace flyback::cli
