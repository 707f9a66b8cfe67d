// The JSON documents' numbers: the fewest digits that read back, laid out
// as the JSON library lays out its own, and everything else of a document
// byte for byte as the library writes it.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "json_document.h"
#include "json_writer.h"

namespace flyback {
namespace {

using Json = nlohmann::ordered_json;

// What the library itself writes for a document.
std::string LibraryText(const Json& json, JsonLayout layout) {
  return json.dump(layout == JsonLayout::Indented ? 2 : -1, ' ', false,
                   Json::error_handler_t::replace) +
         "\n";
}

struct NumberCase {
  const char* name;
  double value;
  const char* text;
};

class ShortestNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ShortestNumberTest, GivesTheText) {
  EXPECT_EQ(ShortestNumberText(GetParam().value), GetParam().text);
  EXPECT_EQ(JsonDocumentText(Json::array({GetParam().value}), JsonLayout::OneLine),
            std::string("[") + GetParam().text + "]\n");
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Examples, ShortestNumberTest,
    ::testing::Values(
        // Doubles the library writes with a 17th digit that is not needed.
        NumberCase{"LoadPowerOfATypedVoltage", 300.5650387822092, "300.5650387822092"},
        NumberCase{"SixteenDigitsBelowAThousand", 488.3653625685902, "488.3653625685902"},
        NumberCase{"SixteenDigitsNegative", -151.7063707305186, "-151.7063707305186"},
        NumberCase{"FourteenDigitsScientific", 4.1752050594835e+78, "4.1752050594835e+78"},
        NumberCase{"SixteenDigitsTiny", -2.669505578011939e-208, "-2.669505578011939e-208"},
        // Of two 17-digit texts that read back, the nearer.
        NumberCase{"SeventeenDigitsTheNearer", 1.3164367751946822e+15, "1.3164367751946822e+15"},
        // The layout.
        NumberCase{"Zero", 0.0, "0.0"}, NumberCase{"NegativeZero", -0.0, "-0.0"},
        NumberCase{"Whole", 2450.0, "2450.0"}, NumberCase{"Tenth", 0.1, "0.1"},
        NumberCase{"OneThird", 1.0 / 3.0, "0.3333333333333333"},
        NumberCase{"LastFixedBelowOne", 0.0001, "0.0001"},
        NumberCase{"FirstScientificBelowOne", 0.00001, "1e-05"},
        NumberCase{"ScientificBelowOne", 0.000012345, "1.2345e-05"},
        NumberCase{"LastFixedWhole", 999999999999999.0, "999999999999999.0"},
        NumberCase{"LastFixedWithFraction", 99999999999999.9, "99999999999999.9"},
        NumberCase{"TenToFifteen", 1e15, "1e+15"}, NumberCase{"LargeScientific", 1.5e20, "1.5e+20"},
        NumberCase{"ThreeExponentDigits", 1e100, "1e+100"},
        NumberCase{"DoubleMaximum", std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        NumberCase{"SmallestDouble", std::numeric_limits<double>::denorm_min(), "5e-324"},
        NumberCase{"SmallestNormal", std::numeric_limits<double>::min(), "2.2250738585072014e-308"},
        // JSON has no infinity and no NaN: null, as the library writes them.
        NumberCase{"Infinity", kInfinity, "null"},
        NumberCase{"NegativeInfinity", -kInfinity, "null"},
        NumberCase{"NaN", std::numeric_limits<double>::quiet_NaN(), "null"}),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return info.param.name; });

// The significant digits of a number's text, without leading or trailing zeros.
std::string SignificantDigits(const std::string& text) {
  std::string digits;
  for (const char c : text) {
    if (c == 'e') break;
    if (c >= '0' && c <= '9') digits += c;
  }
  digits.erase(0, digits.find_first_not_of('0'));
  digits.erase(digits.find_last_not_of('0') + 1);
  return digits;
}

// The fewest significant digits with which printf's rounding reads back to `value`.
std::size_t FewestDigits(double value) {
  for (int digits = 1; digits < 17; ++digits) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
    if (std::strtod(text, nullptr) == value) return static_cast<std::size_t>(digits);
  }
  return 17;
}

bool SameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Doubles of every kind: any bit pattern; decimal texts of 1 to 17 digits
// as a user types them; and products and quotients of such, as the steps
// compute them.
class DoubleSweep {
 public:
  double Next() {
    switch (count_++ % 3) {
      case 0:
        for (;;) {
          const std::uint64_t bits = random_();
          double value;
          std::memcpy(&value, &bits, sizeof value);
          if (std::isfinite(value)) return value;
        }
      case 1:
        return Typed();
      default:
        return Typed() * Typed() / Typed();
    }
  }

 private:
  double Typed() {
    const int digits = std::uniform_int_distribution<int>(1, 17)(random_);
    std::string text;
    for (int i = 0; i < digits; ++i) {
      text += static_cast<char>('0' + std::uniform_int_distribution<int>(i == 0, 9)(random_));
    }
    text += "e" + std::to_string(std::uniform_int_distribution<int>(-22, 6)(random_));
    return std::strtod(text.c_str(), nullptr);
  }

  std::mt19937_64 random_{20080309};
  long count_ = 0;
};

TEST(ShortestNumberSweep, EveryDoubleReadsBackFromItsFewestDigits) {
  DoubleSweep sweep;
  int shorterThanTheLibrary = 0;
  for (int i = 0; i < 300000; ++i) {
    const double value = sweep.Next();
    const std::string text = ShortestNumberText(value);
    ASSERT_TRUE(SameDouble(std::strtod(text.c_str(), nullptr), value)) << text;
    ASSERT_EQ(SignificantDigits(text).size(), FewestDigits(value)) << text;
    // Of several such, the nearest: the digits std::to_chars finds.
    char nearest[32];
    char* end = std::to_chars(nearest, nearest + sizeof nearest, std::fabs(value),
                              std::chars_format::scientific)
                    .ptr;
    ASSERT_EQ(SignificantDigits(text), SignificantDigits(std::string(nearest, end))) << text;
    // Where the library found the same digits, the same text: only the
    // digits may differ from what it writes, never the layout.
    const std::string library = Json(value).dump();
    if (SignificantDigits(library) == SignificantDigits(text)) {
      ASSERT_EQ(text, library);
    } else {
      ASSERT_LE(text.size(), library.size()) << text << " against " << library;
      shorterThanTheLibrary += text.size() < library.size();
    }
  }
  // The sweep meets the library's longer texts (about one in 1 500).
  EXPECT_GT(shorterThanTheLibrary, 20);
}

// Everything but the doubles as the library writes it: nesting, empty
// parts, key order, escapes, UTF-8 kept, bad bytes replaced, integers.
Json DocumentWithoutDoubles() {
  Json document;
  document["name"] = "E 19/8/5 \"PC40\" \\ tab\t line\n bell\x07 del\x7F";
  document["chinese"] = "反激变压器设计 µH mm² °C";
  document["badBytes"] = std::string("ab\xFF\xC3(cd\xE6\x96", 10);
  document["\xE9\x94\xAE key\x01"] = "a key with UTF-8, a blank and a control character";
  document["bad\xC0key"] = true;
  document["integers"] = {0, -1, 117, std::numeric_limits<std::int64_t>::min(),
                          std::numeric_limits<std::uint64_t>::max()};
  document["nothing"] = nullptr;
  document["emptyObject"] = Json::object();
  document["emptyList"] = Json::array();
  document["nested"] = {
      {"list", {Json::array(), Json::object(), {{"b", false}}, "x"}}, {"zeta", 1}, {"alpha", 2}};
  return document;
}

TEST(JsonDocumentText, WritesWhatTheLibraryWritesApartFromTheDoubles) {
  const Json documents[] = {DocumentWithoutDoubles(),
                            Json::object(),
                            Json::array(),
                            Json(7),
                            Json("text"),
                            Json(nullptr)};
  for (const Json& document : documents) {
    for (const JsonLayout layout : {JsonLayout::Indented, JsonLayout::OneLine}) {
      EXPECT_EQ(JsonDocumentText(document, layout), LibraryText(document, layout));
    }
  }
}

TEST(JsonDocumentText, WritesEachDoubleShortestInItsPlace) {
  Json document = DocumentWithoutDoubles();
  document["nested"]["list"][2]["b"] = 300.5650387822092;
  document["LoadPower"] = 300.5650387822092;
  document["seconds"] = {0.0012, 2450.0, -0.0};
  // The library's text with its two longer numbers shortened.
  std::string expected = LibraryText(document, JsonLayout::Indented);
  const std::string longer = "300.56503878220917";
  int replaced = 0;
  for (std::size_t at; (at = expected.find(longer)) != std::string::npos; ++replaced) {
    expected.replace(at, longer.size(), "300.5650387822092");
  }
  ASSERT_EQ(replaced, 2);
  EXPECT_EQ(JsonDocumentText(document), expected);
}

// Texts of random bytes, as keys and as values: the escapes, the UTF-8
// kept and the bad bytes replaced as the library writes them.
TEST(JsonDocumentText, WritesAnyTextAsTheLibraryDoes) {
  const std::string bytes = std::string("aZ09 \"\\/\b\f\n\r\t\x01\x1f\x7f", 17) +
                            "\xC2\xA9\xC3\xE2\x82\xAC\xE0\x80\xED\xA0\xBF\xF0\x9F\x98\x80"
                            "\xF4\x90\xF8\xFF\xC0\xAF\xE6\x96\x87";
  std::mt19937 random(1234);
  auto pick = [&random](std::size_t size) {
    return std::uniform_int_distribution<std::size_t>(0, size - 1)(random);
  };
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    const std::size_t length = pick(40);
    for (std::size_t k = 0; k < length; ++k) text += bytes[pick(bytes.size())];
    Json document;
    document[text] = text;
    document["list"] = {text, Json::object(), 1};
    for (const JsonLayout layout : {JsonLayout::Indented, JsonLayout::OneLine}) {
      ASSERT_EQ(JsonDocumentText(document, layout), LibraryText(document, layout)) << text;
    }
  }
}

// The writer's calls, one by one, against the document they describe.
TEST(JsonWriter, WritesWhatJsonDocumentTextWritesForTheSameValues) {
  for (const JsonLayout layout : {JsonLayout::Indented, JsonLayout::OneLine}) {
    std::string text;
    JsonWriter writer(text, layout);
    writer.BeginObject();
    writer.Member("a", 1.5);
    writer.Member("b", "x\ny");
    writer.Key("empty");
    writer.BeginArray();
    writer.EndArray();
    writer.Key("list");
    writer.BeginArray();
    writer.Integer(-3);
    writer.BeginObject();
    writer.EndObject();
    writer.BeginObject();
    writer.Key("n");
    writer.Null();
    writer.Key("t");
    writer.Boolean(true);
    writer.EndObject();
    writer.Unsigned(18446744073709551615u);
    writer.EndArray();
    writer.MemberIfPresent("absent", std::optional<double>());
    writer.MemberIfPresent("present", std::optional<double>(2.0));
    writer.Key("whole");
    writer.Value(Json{{"k", {1, "v"}}});
    writer.EndObject();
    writer.End();
    const Json document = {{"a", 1.5},
                           {"b", "x\ny"},
                           {"empty", Json::array()},
                           {"list",
                            {-3,
                             Json::object(),
                             {{"n", nullptr}, {"t", true}},
                             std::numeric_limits<std::uint64_t>::max()}},
                           {"present", 2.0},
                           {"whole", {{"k", {1, "v"}}}}};
    EXPECT_EQ(text, JsonDocumentText(document, layout));
  }
}

}  // namespace
}  // namespace flyback
