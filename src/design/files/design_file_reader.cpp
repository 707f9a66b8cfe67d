// Reading a design file: the JSON text parsed whole (as a plain text where
// it is one, plain_json.h, else by the JSON library), then each key the
// format knows taken from it in the order the file lists them; the first
// fault ends the reading with a message naming the line and the key. The
// keys it does not know are kept aside, to be written back.

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "design_file.h"
#include "design_file_captions.h"
#include "design_file_keys.h"
#include "design_file_values.h"
#include "failure.h"
#include "json_text_lines.h"
#include "plain_json.h"
#include "sheet_option_table.h"

namespace flyback {

namespace {

// In the file's order, so that the keys kept aside are written back in it.
using Json = nlohmann::ordered_json;

// The lists and objects a design file may nest. The format needs three
// (the file, the outputs, one output); a later version's keys may add a
// few. Deeper nesting is refused: a value kept aside is written back
// through a writer that goes down one call per level.
constexpr int kDeepestNesting = 64;

struct TooDeep {};

// `pointer` with "/" and the reference token for `key` after it.
void AppendPointerToken(std::string& pointer, std::string_view key) {
  pointer += '/';
  if (key.find('~') == std::string_view::npos && key.find('/') == std::string_view::npos) {
    pointer += key;
    return;
  }
  for (const char c : key) {
    if (c == '~') {
      pointer += "~0";
    } else if (c == '/') {
      pointer += "~1";
    } else {
      pointer += c;
    }
  }
}

// Every key the format knows, by its pointer, sorted.
const std::vector<std::string_view>& KnownPointers() {
  static const std::vector<std::string_view> sorted = [] {
    std::vector<std::string_view> known = {"/format",
                                           "/version",
                                           design_file::kWorkModeKey,
                                           design_file::kConductionModeKey,
                                           design_file::kInputRangeKey,
                                           design_file::kDecimalSeparatorKey,
                                           design_file::kNotesKey};
    for (const design_file::FieldKey& key : design_file::kFieldKeys) known.push_back(key.pointer);
    for (const DesignChoiceName& choice : kDesignChoices) known.push_back(choice.pointer);
    std::sort(known.begin(), known.end());
    return known;
  }();
  return sorted;
}

// Whether `pointer` is a known key, and whether known keys lie inside it
// (those that start with it and a "/", which follow it in sorted order).
struct Known {
  bool key = false;
  bool inside = false;
};
Known Look(const std::vector<std::string_view>& known, std::string_view pointer) {
  Known found;
  for (auto at = std::lower_bound(known.begin(), known.end(), pointer);
       at != known.end() && at->starts_with(pointer); ++at) {
    if (at->size() == pointer.size()) {
      found.key = true;
    } else if ((*at)[pointer.size()] == '/') {
      found.inside = true;
      break;
    }
  }
  return found;
}

// The values in `value` (at `pointer`) of keys the format does not know,
// added to `unknown`: a known key is passed over, the lists and objects that
// lead to known keys are looked into (they are no deeper than three), any
// other value is kept whole. `pointer` is lengthened for each value inside
// and given back as it was.
template <class Value>
void KeepUnknown(const Value& value, std::string& pointer,
                 const std::vector<std::string_view>& known, UnknownContent& unknown) {
  const std::size_t length = pointer.size();
  const auto look = [&](const Value& item) {
    const ValueKind kind = item.Kind();
    const Known found = Look(known, pointer);
    if ((kind == ValueKind::Array || kind == ValueKind::Object) && found.inside) {
      KeepUnknown(item, pointer, known, unknown);
    } else if (!found.key) {
      unknown.keys.emplace_back(pointer, item.Dump());
    }
    pointer.resize(length);
  };
  if (value.Kind() == ValueKind::Object) {
    value.ForEachMember([&](std::string_view key, const Value& item) {
      AppendPointerToken(pointer, key);
      look(item);
    });
  } else if (value.Kind() == ValueKind::Array) {
    for (std::size_t i = 0; i < value.Size(); ++i) {
      pointer += '/';
      pointer += std::to_string(i);
      look(value.Entry(i));
    }
  }
}

// "/outputs/0/voltageV" as the messages name it: "outputs[0].voltageV".
std::string KeyName(std::string_view pointer) {
  std::string name;
  std::size_t start = 0;
  while (start < pointer.size()) {
    const std::size_t end = std::min(pointer.find('/', start + 1), pointer.size());
    const std::string_view token = pointer.substr(start + 1, end - start - 1);
    const bool index = !token.empty() && token.find_first_not_of("0123456789") == token.npos;
    if (index) {
      name += "[" + std::string(token) + "]";
    } else {
      if (!name.empty()) name += '.';
      name += token;
    }
    start = end;
  }
  return name;
}

template <class Value>
std::string KindOf(const Value& value) {
  switch (value.Kind()) {
    case ValueKind::Null:
      return "空值 null";
    case ValueKind::Boolean:
      return "true 或 false";
    case ValueKind::String:
      return "文本";
    case ValueKind::Array:
      return "列表";
    case ValueKind::Object:
      return "对象";
    case ValueKind::Number:
      break;
  }
  return "数字";
}

// "syntax error while parsing value - invalid literal; last read: '...'"
// from nlohmann's message, without its prefix and the bytes it last read
// (which need not be UTF-8).
std::string ParseProblem(const Json::parse_error& error) {
  std::string what = error.what();
  const std::size_t at = what.find("parse error at line");
  if (at != std::string::npos) {
    const std::size_t colon = what.find(": ", at);
    if (colon != std::string::npos) what = what.substr(colon + 2);
  }
  if (what.find("UTF-8") != std::string::npos) return "文本不是 UTF-8 编码";
  const std::size_t lastRead = what.find("; last read");
  if (lastRead != std::string::npos) what.resize(lastRead);
  return "不是有效的 JSON（" + what + "）";
}

// What a message names: the file and the line, counted from `firstLine`.
class Messages {
 public:
  Messages(std::string_view text, const std::string& source, int firstLine)
      : text_(text), source_(source), firstLine_(firstLine) {}

  std::string_view Text() const { return text_; }
  // "qv10w.flyback.json，第 7 行：…": the file, the line, the problem.
  [[noreturn]] void Fail(int line, const std::string& problem) const {
    throw Failure(FailureKind::BadDesignFile,
                  source_ + "，第 " + std::to_string(line + firstLine_ - 1) + " 行：" + problem);
  }
  // "第4路输出的电压缺失（outputs[3].voltageV）": the key named as the
  // windows name it, the problem, the key as the file writes it.
  [[noreturn]] void FailAt(std::string_view pointer, const std::string& problem) const {
    const std::string name = KeyName(pointer);
    Fail(LineOfValue(text_, pointer),
         DesignKeyCaption(pointer) + problem + (name.empty() ? "" : "（" + name + "）"));
  }

 private:
  std::string_view text_;
  const std::string& source_;
  int firstLine_;
};

// The text read by the JSON library, its faults named.
Json ParseByLibrary(std::string_view text, const Messages& messages) {
  // The parser would take a NUL byte for the end of the text and pass
  // over whatever follows it.
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    messages.Fail(LineAt(text, nul), "不是有效的 JSON（含有 NUL 字节）");
  }
  const Json::parser_callback_t deepest = [](int depth, Json::parse_event_t, Json&) {
    if (depth >= kDeepestNesting) throw TooDeep{};
    return true;
  };
  try {
    return Json::parse(text, deepest);
  } catch (const TooDeep&) {
    messages.Fail(
        LineAt(text, NestingBeyond(text, kDeepestNesting)),
        "列表与对象嵌套超过 " + std::to_string(kDeepestNesting) + " 层");
  } catch (const Json::parse_error& error) {
    const std::size_t byte = error.byte > 0 ? error.byte - 1 : 0;
    messages.Fail(LineAt(text, byte), ParseProblem(error));
  } catch (const Json::out_of_range& error) {
    // A number beyond the double range ("number overflow parsing
    // '1e999'"): no position is given, the number itself is looked for.
    const std::string what = error.what();
    const std::size_t open = what.find('\'');
    const std::size_t close = what.rfind('\'');
    const std::string number =
        open < close ? what.substr(open + 1, close - open - 1) : std::string();
    const std::size_t at = number.empty() ? 0 : text.find(number);
    messages.Fail(LineAt(text, at == std::string_view::npos ? 0 : at),
                  "不是有效的 JSON（" +
                      (number.empty() ? std::string("有数字超出范围")
                                      : "数字 " + number + " 超出范围") +
                      "）");
  }
}

template <class Value>
class Reader {
 public:
  Reader(const Messages& messages, Value root) : messages_(messages), root_(root) {}

  DesignFile Read() {
    if (root_.Kind() != ValueKind::Object) {
      FailAt("", "必须是一个 JSON 对象，不能是" + KindOf(root_));
    }
    CheckFormat();
    CheckVersion();
    DesignFile file;
    file.inputs.workMode = WorkModeAt(design_file::kWorkModeKey);
    file.inputs.conductionMode =
        IndexAt(design_file::kConductionModeKey, design_file::kConductionNames,
                "\"auto\"、\"dcm\"、\"ccm\"");
    file.inputs.inputRangeIndex =
        IndexAt(design_file::kInputRangeKey, design_file::kInputRangeNames,
                "\"90-264\"、\"90-132\"、\"180-264\"");
    for (const design_file::FieldKey& key : design_file::kFieldKeys) ReadField(file, key);
    for (const DesignChoiceName& choice : kDesignChoices) {
      file.choices[choice.choice] = OptionalText(choice.pointer);
    }
    file.decimalSeparator = OptionalText(design_file::kDecimalSeparatorKey);
    file.notes = OptionalText(design_file::kNotesKey).value_or("");
    std::string pointer;
    pointer.reserve(64);
    KeepUnknown(root_, pointer, KnownPointers(), file.unknown);
    if (const Value version = Required("/version"); version.Number() > kDesignFileVersion) {
      file.unknown.version = version.Dump();
    }
    return file;
  }

 private:
  [[noreturn]] void FailAt(std::string_view pointer, const std::string& problem) const {
    messages_.FailAt(pointer, problem);
  }

  // The value at `pointer`, or nothing when it is absent; each step on the
  // way must be an object (a list for an index).
  std::optional<Value> Find(std::string_view pointer) const {
    Value value = root_;
    std::size_t start = 0;
    while (start < pointer.size()) {
      const std::size_t end = std::min(pointer.find('/', start + 1), pointer.size());
      const std::string_view token = pointer.substr(start + 1, end - start - 1);
      const std::string_view parent = pointer.substr(0, start);
      const bool index = token.find_first_not_of("0123456789") == std::string_view::npos;
      if (index) {
        if (value.Kind() != ValueKind::Array) {
          FailAt(parent, "必须是列表，不能是" + KindOf(value));
        }
        const std::size_t at = std::stoul(std::string(token));
        if (at >= value.Size()) return std::nullopt;
        value = value.Entry(at);
      } else {
        if (value.Kind() != ValueKind::Object) {
          FailAt(parent, "必须是对象，不能是" + KindOf(value));
        }
        const std::optional<Value> found = value.Member(token);
        if (!found) return std::nullopt;
        value = *found;
      }
      start = end;
    }
    return value;
  }

  Value Required(std::string_view pointer) const {
    const std::optional<Value> value = Find(pointer);
    if (!value) FailAt(pointer, "缺失");
    return *value;
  }

  std::string Text(std::string_view pointer) const {
    const Value value = Required(pointer);
    if (value.Kind() != ValueKind::String) NotAText(pointer, value);
    return std::string(value.Text());
  }

  // Absent or null: nothing.
  std::optional<std::string> OptionalText(std::string_view pointer) const {
    const std::optional<Value> value = Find(pointer);
    if (!value || value->Kind() == ValueKind::Null) return std::nullopt;
    if (value->Kind() != ValueKind::String) NotAText(pointer, *value);
    return std::string(value->Text());
  }

  [[noreturn]] void NotAText(std::string_view pointer, const Value& value) const {
    // The digits of a number would be the JSON writer's, not the ones typed.
    FailAt(pointer, value.Kind() == ValueKind::Number ? "必须是带引号的文本，不能是数字"
                                                      : "必须是文本，不能是" + KindOf(value));
  }

  bool Flag(std::string_view pointer) const {
    const Value value = Required(pointer);
    if (value.Kind() != ValueKind::Boolean) {
      FailAt(pointer, "必须是 true 或 false，不能是" + KindOf(value));
    }
    return value.Boolean();
  }

  void CheckFormat() const {
    const std::optional<Value> format = Find("/format");
    if (!format) FailAt("/format", "缺失：这不是 flyback-designer 的设计文件");
    if (format->Kind() != ValueKind::String || format->Text() != kDesignFileFormat) {
      FailAt("/format", "必须是\"" + std::string(kDesignFileFormat) +
                            "\"：这不是 flyback-designer 的设计文件");
    }
  }

  void CheckVersion() const {
    const Value version = Required("/version");
    if (version.Kind() != ValueKind::Number) {
      FailAt("/version", "必须是数字，不能是" + KindOf(version));
    }
    const double number = version.Number();
    if (!(number >= 1.0)) FailAt("/version", "必须不小于 1");
    if (number >= kDesignFileVersion + 1.0) {
      FailAt("/version", "为 " + version.Dump() + "，比本程序能读的格式（" +
                             std::to_string(kDesignFileVersion) +
                             "）新：请用更新的 flyback-designer 打开");
    }
  }

  WorkMode WorkModeAt(std::string_view pointer) const {
    const std::string name = Text(pointer);
    for (const auto& named : design_file::kWorkModeNames) {
      if (named.name == name) return named.mode;
    }
    FailAt(pointer, "必须是\"rcc\"、\"pwm\"或\"none\"，不能是\"" + name + "\"");
  }

  // One of `names` (its index), or a whole number kept as it is.
  template <std::size_t Count>
  int IndexAt(std::string_view pointer, const std::array<std::string_view, Count>& names,
              const std::string& listed) const {
    const Value value = Required(pointer);
    if (value.IsInteger()) {
      const std::int64_t number = value.Integer();
      if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
        return static_cast<int>(number);
      }
    } else if (value.Kind() == ValueKind::String) {
      for (std::size_t i = 0; i < Count; ++i) {
        if (names[i] == value.Text()) return static_cast<int>(i);
      }
    }
    FailAt(pointer, "必须是" + listed + "或整数，不能是" +
                        (value.Kind() == ValueKind::String ? "\"" + std::string(value.Text()) + "\""
                                                           : KindOf(value)));
  }

  void ReadField(DesignFile& file, const design_file::FieldKey& key) const {
    if (const auto* input = std::get_if<InputField>(&key.field)) {
      if (IsCheckBox(*input)) {
        file.inputs.SetTicked(*input, Flag(key.pointer));
      } else {
        file.inputs.Text(*input) = Text(key.pointer);
      }
      return;
    }
    const DesignField design = std::get<DesignField>(key.field);
    if (design == DesignField::PrimaryTurns || design == DesignField::SecondaryTurns) {
      std::optional<std::string> typed = OptionalText(key.pointer);
      file.inputs.Text(design) = typed.value_or("");
      (design == DesignField::PrimaryTurns ? file.turns.primaryTurns : file.turns.secondaryTurns) =
          std::move(typed);
      return;
    }
    file.inputs.Text(design) = Text(key.pointer);
  }

  const Messages& messages_;
  Value root_;
};

}  // namespace

DesignFile ParseDesignFile(std::string_view text, const std::string& source, int firstLine) {
  const Messages messages(text, source, firstLine);
  // A plain text holds what the library would read from it; any other
  // text, and every fault of JSON, is the library's.
  if (const std::optional<PlainJson> plain = ReadPlainJson(text)) {
    return Reader<PlainValue>(messages, PlainValue(*plain, 0)).Read();
  }
  return ParseDesignFileByLibrary(text, source, firstLine);
}

DesignFile ParseDesignFileByLibrary(std::string_view text, const std::string& source,
                                    int firstLine) {
  const Messages messages(text, source, firstLine);
  const Json root = ParseByLibrary(text, messages);
  return Reader<LibraryValue>(messages, LibraryValue(root)).Read();
}

}  // namespace flyback
