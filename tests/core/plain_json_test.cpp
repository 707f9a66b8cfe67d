// The plain road of reading a design file against the JSON library's: over
// design files written by the program, with values of every kind put in
// their keys' places, unknown keys of every kind of number, nesting, text
// that is not UTF-8 and thousands of random edits, a text read as plain
// holds the library's very values (kinds of number included), and reading
// it as a design file gives the same design or fails with the same message
// as the library's road.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "design_file.h"
#include "failure.h"
#include "plain_json.h"

namespace flyback {
namespace {

using Json = nlohmann::ordered_json;

// The same value with the same kinds of number, in the same order.
bool SameValue(const Json& a, const Json& b) {
  if (a.type() != b.type()) return false;
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    auto bi = b.begin();
    for (auto ai = a.begin(); ai != a.end(); ++ai, ++bi) {
      if (ai.key() != bi.key() || !SameValue(ai.value(), bi.value())) return false;
    }
    return true;
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!SameValue(a[i], b[i])) return false;
    }
    return true;
  }
  return a.dump() == b.dump();
}

// The design, or the failure's message, on the plain road where the text
// is plain, or on the library's.
template <class Read>
std::string ReadOutcome(std::string_view text, Read read) {
  try {
    return DesignFileText(read(text, "d.flyback.json", 3));
  } catch (const Failure& failure) {
    return "failure: " + failure.message();
  }
}

class PlainRoad : public ::testing::Test {
 protected:
  // Checks one text; counts those the plain road took.
  void Check(const std::string& text) {
    const std::optional<PlainJson> plain = ReadPlainJson(text);
    if (plain) {
      ++plainTexts_;
      Json library;
      ASSERT_NO_THROW(library = Json::parse(text)) << text;
      EXPECT_TRUE(SameValue(plain->LibraryValue(0), library)) << text;
    }
    EXPECT_EQ(ReadOutcome(text, ParseDesignFile), ReadOutcome(text, ParseDesignFileByLibrary))
        << text;
  }

  int plainTexts_ = 0;
};

DesignFile PwmDesign() {
  DesignFile file;
  file.inputs.workMode = WorkMode::Pwm;
  file.inputs.inputRangeIndex = 2;
  file.inputs.Text(InputField::ProjectName) = "适配器 12V";
  file.inputs.Text(DesignField::DutyOrMargin) = "150";
  file.turns.secondaryTurns = "9";
  file.choices[DesignChoice::Material] = "N87";
  return file;
}

// Each place a value stands in the two files, given every kind of value.
TEST_F(PlainRoad, AgreesWithTheLibraryOnValuesOfEveryKindInEveryPlace) {
  const std::vector<std::string> values = {"null",
                                           "true",
                                           "false",
                                           "0",
                                           "-0",
                                           "7",
                                           "-7",
                                           "1.5",
                                           "-0.0",
                                           "1e5",
                                           "2E-3",
                                           "1e400",
                                           "1e-400",
                                           "18446744073709551615",
                                           "18446744073709551616",
                                           "-9223372036854775808",
                                           "-9223372036854775809",
                                           "01",
                                           "1.",
                                           "\"\"",
                                           "\"rcc\"",
                                           "\"pwm\"",
                                           "\"auto\"",
                                           "\"90-132\"",
                                           "\"a\\\"b\"",
                                           "\"\\u00e9\"",
                                           "\"\xC3\xA9\"",
                                           "\"\xC3\"",
                                           "\"\xED\xA0\x80\"",
                                           "\"\xF4\x90\x80\x80\"",
                                           "\"\t\"",
                                           "[]",
                                           "[1,2]",
                                           "{}",
                                           "{\"a\":1}",
                                           "{\"a\":1,\"a\":2}",
                                           "[1,]",
                                           "tru",
                                           "\"x"};
  for (const DesignFile& file : {DesignFile{}, PwmDesign()}) {
    const std::string text = DesignFileText(file);
    Check(text);
    // Every value's place: after each ": ".
    for (std::size_t at = text.find(": "); at != std::string::npos; at = text.find(": ", at + 1)) {
      const std::size_t end = text.find_first_of(",\n", at);
      if (text[at + 2] == '{' || text[at + 2] == '[') continue;
      for (const std::string& value : values) {
        Check(text.substr(0, at + 2) + value + text.substr(end));
      }
    }
  }
  EXPECT_GT(plainTexts_, 100);
}

TEST_F(PlainRoad, AgreesWithTheLibraryOnUnknownKeysNestingAndTheTextAround) {
  const std::string text = DesignFileText(PwmDesign());
  const std::string head = "{\n  \"format\": \"flyback-designer design\",\n  \"version\": 1.5,";
  const std::string rest = text.substr(text.find("\"version\": 1,") + 13);
  std::string deep;
  for (int depth : {30, 33, 63, 64, 70}) {
    deep = std::string(static_cast<std::size_t>(depth), '[') + "1" +
           std::string(static_cast<std::size_t>(depth), ']');
    Check(head + "\"deep\": " + deep + "," + rest);
  }
  for (const char* unknown :
       {"\"later\": {\"a\": [1, -0, 2.50, 1e300, 18446744073709551615, \"é\", null]},",
        "\"outputs2\": [], \"x\": {}, \"y\": -1.25e-7,", "\"\": 0, \"a/b~c\": true,"}) {
    Check(head + unknown + rest);
  }
  Check("\xEF\xBB\xBF" + text);
  Check(text + "\n\n  \r\t");
  Check(text + "x");
  Check(" " + text.substr(0, text.size() / 2));
  Check(std::string(text).insert(10, 1, '\0'));
  Check("[" + text + "]");
  Check("\"format\"");
}

// Random edits of a design file: bytes put in, taken out and changed.
TEST_F(PlainRoad, AgreesWithTheLibraryOnRandomEdits) {
  const std::string text = DesignFileText(PwmDesign());
  const std::string bytes = "{}[]\",:0123456789.eE+- \n\ttrueflsn\\/\x01\x7F\xC3\xA9\xED\xF4";
  std::mt19937 random(271828);
  auto pick = [&random](std::size_t size) {
    return std::uniform_int_distribution<std::size_t>(0, size - 1)(random);
  };
  for (int i = 0; i < 4000; ++i) {
    std::string edited = text;
    const std::size_t edits = 1 + pick(3);
    for (std::size_t k = 0; k < edits; ++k) {
      const std::size_t at = pick(edited.size());
      switch (pick(3)) {
        case 0:
          edited.insert(at, 1, bytes[pick(bytes.size())]);
          break;
        case 1:
          edited.erase(at, 1);
          break;
        default:
          edited[at] = bytes[pick(bytes.size())];
          break;
      }
    }
    Check(edited);
  }
  EXPECT_GT(plainTexts_, 200);
}

}  // namespace
}  // namespace flyback
