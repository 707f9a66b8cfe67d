#include "catalogue_options.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "catalogue_names.h"
#include "json_document.h"

namespace flyback::cli {

namespace {

using Json = nlohmann::ordered_json;

bool TypedLater(const std::vector<FieldText>& typedAfter, InputField edit) {
  return std::any_of(typedAfter.begin(), typedAfter.end(),
                     [&](const FieldText& typed) { return typed.field == EditField(edit); });
}

std::string Listed(const std::vector<std::string>& names) {
  std::string listed;
  for (const std::string& name : names) listed += (listed.empty() ? "" : ", ") + name;
  return listed;
}

std::string UnknownName(const char* option, const std::string& typed, const char* what,
                        const std::vector<std::string>& nearest) {
  std::string error = std::string(option) + " " + typed + ": no " + what + " of that name";
  std::string nearestHeading = "; nearest: ";
  if (const auto withdrawn = Catalogue::FindWithdrawnMaterial(typed);
      withdrawn && std::string(what) == "material") {
    error = std::string(option) + " " + typed + ": " + withdrawn->maker + " " + withdrawn->name +
            " is no longer in the catalogue (the makers' data it is built from has no loss "
            "model for it)";
    nearestHeading = "; the grades nearest to it: ";
  }
  if (!nearest.empty()) error += nearestHeading + Listed(nearest);
  return error + " (" + (std::string(what) == "core" ? "--list-cores" : "--list-materials") +
         " lists them all)";
}

std::string Note(const std::string& typed, const std::vector<const CoreShape*>& shapes,
                 const std::string& separator) {
  const CoreShape& taken = *shapes.front();
  std::vector<std::string> others;
  for (std::size_t i = 1; i < shapes.size(); ++i) others.push_back(shapes[i]->name);
  return "--core " + typed + " took " + taken.name + " (Ae " +
         ThreeDigitText(taken.aeMm2, separator) + " mm², le " +
         ThreeDigitText(taken.leMm, separator) + " mm); the name also fits " + Listed(others);
}

bool Matches(const CoreShape& shape, const std::string& filterKey) {
  if (filterKey.empty() || CatalogueKey(shape.family) == filterKey) return true;
  if (CatalogueKey(shape.name).find(filterKey) != std::string::npos) return true;
  return std::any_of(shape.aliases.begin(), shape.aliases.end(), [&](const std::string& alias) {
    return CatalogueKey(alias).find(filterKey) != std::string::npos;
  });
}

const char* WindowSourceName(WindowSource source) {
  switch (source) {
    case WindowSource::Bobbin:
      return "bobbin";
    case WindowSource::Printed:
      return "printed";
    case WindowSource::Deduced:
      return "deduced";
    case WindowSource::Core:
      break;
  }
  return "core";
}

const char* ParameterSourceName(ParameterSource source) {
  switch (source) {
    case ParameterSource::Printed:
      return "printed";
    case ParameterSource::Computed:
      return "computed";
    case ParameterSource::User:
      break;
  }
  return "user";
}

Json CoreJson(const CoreShape& shape) {
  Json json;
  json["name"] = shape.name;
  json["family"] = shape.family;
  json["aliases"] = shape.aliases;
  json["aeMm2"] = shape.aeMm2;
  json["leMm"] = shape.leMm;
  json["veMm3"] = shape.veMm3;
  json["aminMm2"] = shape.aminMm2;
  json["awMm2"] = shape.awMm2;
  json["windowWidthMm"] = shape.windowWidthMm;
  json["windowHeightMm"] = shape.windowHeightMm;
  json["mltMm"] = shape.mltMm;
  json["surfaceAreaMm2"] = shape.surfaceAreaMm2;
  json["windowSource"] = WindowSourceName(shape.windowSource);
  json["parameterSource"] = ParameterSourceName(shape.parameterSource);
  json["thermalResistanceKpW"] =
      shape.thermalResistanceKpW > 0.0 ? Json(shape.thermalResistanceKpW) : Json(nullptr);
  return json;
}

Json MaterialJson(const FerriteMaterial& material) {
  Json json;
  json["name"] = material.name;
  json["maker"] = material.maker;
  json["muI"] = material.muI;
  json["bsat25T"] = material.bsat25T;
  json["bsat100T"] = material.bsat100T;
  json["curieC"] = material.curieC;
  Json fit;
  fit["k"] = material.steinmetz.k;
  fit["alpha"] = material.steinmetz.alpha;
  fit["beta"] = material.steinmetz.beta;
  fit["fMinKHz"] = material.steinmetz.fMinKHz;
  fit["fMaxKHz"] = material.steinmetz.fMaxKHz;
  json["steinmetz"] = fit;
  json["dataSheetUrl"] =
      material.dataSheetUrl.empty() ? Json(nullptr) : Json(material.dataSheetUrl);
  Json ranges = Json::array();
  for (const SteinmetzRange& range : material.lossRanges) {
    ranges.push_back(Json{{"fMinHz", range.fMinHz},
                          {"fMaxHz", range.fMaxHz},
                          {"k", range.k},
                          {"alpha", range.alpha},
                          {"beta", range.beta},
                          {"ct0", range.ct0},
                          {"ct1", range.ct1},
                          {"ct2", range.ct2}});
  }
  json["lossRanges"] = ranges;
  return json;
}

std::string Padded(const std::string& text, std::size_t width) {
  // Names and numbers are ASCII, so bytes are columns.
  return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

std::string Shown(double value, const std::string& separator) {
  return value > 0.0 ? ThreeDigitText(value, separator) : "-";
}

}  // namespace

CatalogueChoice ChooseFromCatalogue(const Catalogue& catalogue,
                                    const std::optional<std::string>& core,
                                    const std::optional<std::string>& material,
                                    const std::vector<FieldText>& typedAfter,
                                    const std::string& decimalSeparator) {
  CatalogueChoice choice;
  if (core) {
    const std::vector<const CoreShape*> shapes = catalogue.FindShapes(*core);
    if (shapes.empty()) {
      choice.error = UnknownName("--core", *core, "core", catalogue.NearestShapeNames(*core));
      return choice;
    }
    const CoreShape& shape = *shapes.front();
    choice.shape = &shape;
    choice.fieldTexts.push_back(
        FieldText{InputField::CoreArea, ThreeDigitText(shape.aeMm2, decimalSeparator)});
    choice.fieldTexts.push_back(
        FieldText{InputField::CorePathLength, ThreeDigitText(shape.leMm, decimalSeparator)});
    const bool valuesUsed = !TypedLater(typedAfter, InputField::CoreArea) ||
                            !TypedLater(typedAfter, InputField::CorePathLength);
    // A shape's own name takes that shape: only a name that fits several
    // shapes on a like footing (a typed name, an alias) earns the note.
    const bool ownName = CatalogueKey(shape.name) == CatalogueKey(*core);
    if (valuesUsed && shapes.size() > 1 && !ownName) {
      choice.note = Note(*core, shapes, decimalSeparator);
    }
  }
  if (material) {
    const FerriteMaterial* found = catalogue.FindMaterial(*material);
    if (!found) {
      choice.error = UnknownMaterialMessage(catalogue, "--material", *material);
      return choice;
    }
    choice.material = found;
    choice.fieldTexts.push_back(
        FieldText{InputField::CorePermeability, ThreeDigitText(found->muI, decimalSeparator)});
  }
  return choice;
}

void WriteCoreList(const Catalogue& catalogue, const std::string& filter, bool json,
                   const std::string& decimalSeparator, std::ostream& out) {
  const std::string filterKey = CatalogueKey(filter);
  Json cores = Json::array();
  if (!json) {
    // "²", "³", "µ" and "°" take two bytes for one column: their headings
    // are padded one byte further.
    out << Padded("name", 20) << Padded("family", 7) << Padded("Ae mm²", 9) << Padded("le mm", 8)
        << Padded("Ve mm³", 9) << Padded("Aw mm²", 9) << Padded("window", 8) << Padded("figures", 9)
        << "typed names\n";
  }
  for (const CoreShape& shape : catalogue.shapes()) {
    if (!Matches(shape, filterKey)) continue;
    if (json) {
      cores.push_back(CoreJson(shape));
      continue;
    }
    out << Padded(shape.name, 20) << Padded(shape.family, 7)
        << Padded(Shown(shape.aeMm2, decimalSeparator), 8)
        << Padded(Shown(shape.leMm, decimalSeparator), 8)
        << Padded(Shown(shape.veMm3, decimalSeparator), 8)
        << Padded(Shown(shape.awMm2, decimalSeparator), 8)
        << Padded(WindowSourceName(shape.windowSource), 8)
        << Padded(ParameterSourceName(shape.parameterSource), 9) << Listed(shape.aliases) << "\n";
  }
  if (json) out << JsonDocumentText(Json{{"cores", cores}});
}

void WriteMaterialList(const Catalogue& catalogue, bool json, const std::string& decimalSeparator,
                       std::ostream& out) {
  if (json) {
    Json materials = Json::array();
    for (const FerriteMaterial& material : catalogue.materials()) {
      materials.push_back(MaterialJson(material));
    }
    out << JsonDocumentText(Json{{"materials", materials}});
    return;
  }
  out << Padded("name", 8) << Padded("maker", 13) << Padded("µi", 7) << Padded("Bsat 25°C T", 13)
      << Padded("Bsat 100°C T", 14) << Padded("Tc °C", 7) << "Pv = k·f^α·B^β at 100 °C\n";
  for (const FerriteMaterial& material : catalogue.materials()) {
    char fit[96];
    std::snprintf(fit, sizeof fit, "k %.5g, α %.4f, β %.4f, %g to %g kHz", material.steinmetz.k,
                  material.steinmetz.alpha, material.steinmetz.beta, material.steinmetz.fMinKHz,
                  material.steinmetz.fMaxKHz);
    out << Padded(material.name, 8) << Padded(material.maker, 13)
        << Padded(Shown(material.muI, decimalSeparator), 6)
        << Padded(Shown(material.bsat25T, decimalSeparator), 12)
        << Padded(Shown(material.bsat100T, decimalSeparator), 13)
        << Padded(Shown(material.curieC, decimalSeparator), 6)
        << (material.steinmetz.k > 0.0 ? fit : "-") << "\n";
  }
}

std::string UnknownMaterialMessage(const Catalogue& catalogue, const std::string& option,
                                   const std::string& typed) {
  return UnknownName(option.c_str(), typed, "material", catalogue.NearestMaterialNames(typed));
}

}  // namespace flyback::cli
