#include "construction_output.h"

namespace flyback::cli {

namespace {

void WriteConstruction(JsonWriter& json, const WindingConstruction& c) {
  json.BeginObject();
  json.Key("sections");
  json.BeginArray();
  for (const ConstructionSection& s : c.sections) {
    json.BeginObject();
    json.Member("winding", WindingName(s.winding));
    json.Member("turns", s.turns);
    json.Member("layers", s.layers);
    json.Member("turnsPerLayer", s.turnsPerLayer);
    json.Member("heightMm", s.heightMm);
    json.Member("marginMm", s.marginMm);
    json.Member("tapeLayers", s.tapeLayers);
    json.Member("wireKind", WireKindName(s.wireKind));
    json.Member("part", s.part);
    json.Member("parts", s.parts);
    json.Member("strands", s.strands);
    json.Member("outerDiameterMm", s.outerDiameterMm);
    json.Member("conductorsPerLayer", s.conductorsPerLayer);
    json.Member("bottomMm", s.bottomMm);
    json.Member("tapeMm", s.tapeMm);
    json.MemberIfPresent("dowellFactor", s.dowellFactor);
    json.EndObject();
  }
  json.EndArray();
  json.Member("buildUpHeightMm", c.buildUpHeightMm);
  json.Member("windowHeightMm", c.windowHeightMm);
  json.Member("arrangement", c.arrangement);
  json.Member("windowWidthMm", c.windowWidthMm);
  json.Member("buildUpFactor", c.buildUpFactor);
  json.EndObject();
}

void WriteInsulation(JsonWriter& json, const InsulationFigures& f) {
  const ReinforcedRequirements& r = f.required;
  json.BeginObject();
  json.Member("workingVoltageV", r.workingPeakV);
  json.Member("creepageRequiredMm", r.creepageMm);
  json.MemberOrNull("creepageMm", f.creepageMm);
  json.Member("clearanceRequiredMm", r.clearanceMm);
  json.Member("testVoltageV", r.testVoltageV);
  json.Member("met", f.met);
  json.MemberOrNull("clearanceMm", f.clearanceMm);
  json.Member("workingVoltageRmsV", r.workingRmsV);
  json.Member("withstandVoltageV", r.requiredWithstandV);
  json.Member("tapeLayersRequired", r.tapeLayers);
  json.MemberOrNull("tapeLayers", f.tapeLayers);
  json.Member("creepageMet", f.creepageMet);
  json.Member("clearanceMet", f.clearanceMet);
  json.Member("solidMet", f.solidMet);
  json.EndObject();
}

void WriteClamp(JsonWriter& json, const SheetClamp& clamp) {
  const ClampFigures& c = clamp.figures;
  json.BeginObject();
  json.Member("clampVoltageV", c.clampVoltageV);
  json.Member("lossW", c.lossW);
  json.Member("resistorOhm", c.resistorOhm);
  json.Member("resistorW", c.resistorW);
  json.Member("capacitorNf", c.capacitorNf);
  json.Member("diodeVoltageV", c.diodeVoltageV);
  json.Member("switchPeakV", c.switchPeakV);
  json.Member("kind", ClampKindName(c.kind));
  json.Member("diodePeakA", c.diodePeakA);
  json.Member("spikeV", c.spikeV);
  json.Member("leakageUh", clamp.leakageUh);
  json.EndObject();
}

}  // namespace

void WriteConstructionParts(JsonWriter& json, const WindingSheet& sheet) {
  if (sheet.construction) {
    json.Key("construction");
    WriteConstruction(json, *sheet.construction);
  }
  if (sheet.insulation) {
    json.Key("insulation");
    WriteInsulation(json, *sheet.insulation);
  }
  if (!sheet.leakage.empty()) {
    json.Key("leakage");
    json.BeginArray();
    for (const LeakageFigure& l : sheet.leakage) {
      json.BeginObject();
      json.Member("winding", WindingName(l.winding));
      json.Member("leakageUh", l.leakageUh);
      json.Member("shareOfLp", l.shareOfLp);
      json.EndObject();
    }
    json.EndArray();
  }
  if (sheet.clamp) {
    json.Key("clamp");
    WriteClamp(json, *sheet.clamp);
  }
}

}  // namespace flyback::cli
