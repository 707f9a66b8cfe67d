#include "specification_json.h"

#include <nlohmann/json.hpp>

#include "json_document.h"

namespace flyback {

namespace {

using Json = nlohmann::ordered_json;

Json Optional(const std::optional<double>& value) { return value ? Json(*value) : Json(nullptr); }

Json TitleBlockJson(const TitleBlock& t) {
  Json json;
  json["projectName"] = t.projectName;
  json["date"] = t.date;
  json["designFile"] = t.designFile.empty() ? Json(nullptr) : Json(t.designFile);
  json["revision"] = t.revision;
  return json;
}

Json ElectricalJson(const ElectricalTable& e) {
  Json json;
  json["inductanceUh"] = Optional(e.inductanceUh);
  json["inductanceTolerance"] = e.inductanceTolerance;
  json["alNh"] = Optional(e.alNh);
  json["gapMm"] = Optional(e.gapMm);
  json["leakageMaxUh"] = Optional(e.leakageMaxUh);
  json["resistances"] = Json::array();
  for (const WindingResistance& r : e.resistances) {
    json["resistances"].push_back({{"winding", WindingName(r.winding)},
                                   {"rdcMilliohm", r.rdcMilliohm}});
  }
  json["testVoltageV"] = Optional(e.testVoltageV);
  json["testSeconds"] = e.testSeconds;
  json["testFrequencyKHz"] = e.testFrequencyKHz;
  json["testLevelV"] = e.testLevelV;
  json["gapForm"] = GapFormName(e.gapForm);
  json["spacerMm"] = Optional(e.spacerMm);
  json["testVoltageRmsV"] = Optional(e.testVoltageRmsV);
  json["inductancePins"] = e.inductancePins;
  return json;
}

Json MechanicalJson(const MechanicalTable& m) {
  Json json;
  json["core"] = m.core ? Json(*m.core) : Json(nullptr);
  json["material"] = m.material ? Json(*m.material) : Json(nullptr);
  json["materialMaker"] = m.materialMaker.empty() ? Json(nullptr) : Json(m.materialMaker);
  json["windowWidthMm"] = Optional(m.windowWidthMm);
  json["windowHeightMm"] = Optional(m.windowHeightMm);
  json["standardBobbin"] = m.standardBobbin;
  json["pinCount"] = m.pinCount;
  json["pins"] = Json::array();
  for (const WindingPins& pins : m.pins) {
    json["pins"].push_back({{"winding", WindingName(pins.winding)}, {"pins", pins.pins}});
  }
  return json;
}

Json WindingJson(const SpecificationWinding& w) {
  Json json;
  json["section"] = w.section;
  json["winding"] = WindingName(w.winding);
  json["startPin"] = w.startPin;
  json["finishPin"] = w.finishPin;
  json["turns"] = w.turns;
  json["wireDiameterMm"] = w.wireDiameterMm;
  json["strands"] = w.strands;
  json["wireKind"] = WireKindName(w.wireKind);
  json["layers"] = w.layers;
  json["tapeLayersAfter"] = w.tapeLayersAfter;
  json["marginMm"] = w.marginMm;
  json["part"] = w.part;
  json["parts"] = w.parts;
  json["outerDiameterMm"] = w.outerDiameterMm;
  json["tapeMm"] = w.tapeMm;
  return json;
}

}  // namespace

Json WindingSpecificationJson(const WindingSpecification& spec) {
  Json json;
  json["titleBlock"] = TitleBlockJson(spec.titleBlock);
  json["mode"] = spec.mode.empty() ? Json(nullptr) : Json(spec.mode);
  json["electrical"] = ElectricalJson(spec.electrical);
  json["mechanical"] = MechanicalJson(spec.mechanical);
  json["windings"] = Json::array();
  for (const SpecificationWinding& w : spec.windings) json["windings"].push_back(WindingJson(w));
  json["notes"] = spec.notes;
  json["warnings"] = Json::array();
  for (const SpecificationWarning& w : spec.warnings) json["warnings"].push_back(w.text);
  return json;
}

std::string WindingSpecificationJsonText(const WindingSpecification& spec) {
  return JsonDocumentText(WindingSpecificationJson(spec));
}

}  // namespace flyback
