#include "calculator_output.h"

#include <nlohmann/json.hpp>

namespace flyback::cli {

namespace {

using Json = nlohmann::ordered_json;

Json FailureJson(const std::optional<DesignFailure>& failure) {
  if (!failure) return nullptr;
  Json json;
  json["step"] = static_cast<int>(failure->step);
  json["message"] = failure->message;
  return json;
}

Json StateJson(const DesignState& state) {
  Json json = Json::object();
  for (const DesignStateField& field : kDesignStateFields) {
    json[std::string(field.name)] = state.*field.member;
  }
  return json;
}

template <std::size_t Size>
Json ControlTextsJson(const std::array<std::string, Size>& texts, const std::string& prefix) {
  Json json = Json::object();
  for (std::size_t number = 1; number < Size; ++number) {
    json[prefix + std::to_string(number)] = texts[number];
  }
  return json;
}

}  // namespace

std::string OutcomeJson(const DesignOutcome& outcome) {
  Json json;
  json["failure"] = FailureJson(outcome.failure);
  json["state"] = StateJson(outcome.state);
  json["labels"] = ControlTextsJson(outcome.labels, "Form4.Label");
  json["edits"] = ControlTextsJson(outcome.edits, "Form4.Edit");
  json["report"] = outcome.report ? Json(*outcome.report) : Json(nullptr);
  // A text that is not UTF-8 (typed bytes of another character set) cannot
  // be written in JSON; its bad bytes become U+FFFD rather than failing.
  return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

void WriteOutcomeText(const DesignOutcome& outcome, std::ostream& out, std::ostream& err) {
  if (outcome.failure) {
    err << outcome.failure->message << '\n';
    return;
  }
  for (const std::string& line : *outcome.report) out << line << '\n';
}

}  // namespace flyback::cli
