// The pins' rule for the stacks a design can have, the text that changes
// them, and the conflicts a winding house would refuse.

#include <gtest/gtest.h>

#include "pin_assignment.h"

namespace flyback {
namespace {

using Pins = std::vector<WindingPins>;

TEST(PinAssignment, TheRuleForEachStack) {
  struct Case {
    const char* name;
    std::vector<WindingParts> windings;
    int pins;
    Pins expected;
  };
  const Case cases[] = {
      // P,S1: two rows of four, the primary from pin 1, the secondary from 5.
      {"one output", {{0, 1}, {1, 1}}, 8, {{0, {1, 2}}, {1, {5, 6}}}},
      // P/2,S1,S2,P/2: the halves in series over pins 1, 2, 3.
      {"sandwich", {{0, 2}, {1, 1}, {2, 1}}, 8, {{0, {1, 2, 3}}, {1, {5, 6}}, {2, {7, 8}}}},
      // Five secondaries take ten pins a row; the primary's row has them too.
      {"five outputs",
       {{0, 2}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}},
       20,
       {{0, {1, 2, 3}}, {1, {11, 12}}, {2, {13, 14}}, {3, {15, 16}}, {4, {17, 18}}, {5, {19, 20}}}},
      // A secondary in two parts ties them on its middle pin; the rule
      // follows the outputs' order, not the stack's.
      {"split secondary", {{2, 1}, {0, 1}, {1, 2}}, 10, {{0, {1, 2}}, {1, {6, 7, 8}}, {2, {9, 10}}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RulePins(c.windings, c.pins), c.expected) << c.name;
  }
  EXPECT_EQ(DefaultPinCount({{0, 1}, {1, 1}}), 8);
  EXPECT_EQ(DefaultPinCount({{0, 2}, {1, 1}, {2, 1}}), 8);
  EXPECT_EQ(DefaultPinCount({{0, 2}, {1, 1}, {2, 1}, {3, 1}}), 12);
  EXPECT_EQ(DefaultPinCount({{0, 2}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}), 20);
  EXPECT_EQ(DefaultPinCount({{0, 5}, {1, 1}}), 12);  // six primary pins
}

TEST(PinAssignment, TheTextReplacesTheWindingsItNames) {
  const Pins rule = RulePins({{0, 2}, {1, 1}, {2, 1}}, 10);
  std::vector<std::string> problems;
  EXPECT_EQ(AssignPins(" P:3-2-1 , s2:10-9", rule, 10, problems),
            (Pins{{0, {3, 2, 1}}, {1, {6, 7}}, {2, {10, 9}}}));
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(PinAssignmentText(rule), "P:1-2-3,S1:6-7,S2:8-9");
  EXPECT_EQ(AssignPins("", rule, 10, problems), rule);

  struct Bad {
    const char* text;
    const char* problem;
  };
  const Bad bad[] = {
      {"S3:8-9", "引脚分配'S3:8-9'不是本设计的绕组（P、S1 … S5）加引脚，该绕组按规则分配"},
      {"P:1-2", "引脚分配'P:1-2'应有 3 个引脚（2 段串联），该绕组按规则分配"},
      {"S1:6-11", "引脚分配'S1:6-11'中'11'不是 1 到 10 的引脚号，该绕组按规则分配"},
      {"S1:6-x", "引脚分配'S1:6-x'中'x'不是 1 到 10 的引脚号，该绕组按规则分配"},
      {"S1 6-7", "引脚分配'S1 6-7'不是本设计的绕组（P、S1 … S5）加引脚，该绕组按规则分配"},
  };
  for (const Bad& b : bad) {
    problems.clear();
    EXPECT_EQ(AssignPins(b.text, rule, 10, problems), rule) << b.text;
    EXPECT_EQ(problems, std::vector<std::string>{b.problem}) << b.text;
  }
  problems.clear();
  EXPECT_EQ(AssignPins("S1:7-6,S1:9-8", rule, 10, problems)[1].pins, (std::vector<int>{7, 6}));
  EXPECT_EQ(problems, std::vector<std::string>{"引脚分配中主输出出现两次，取第一次"});
}

TEST(PinAssignment, ConflictsAreSaid) {
  EXPECT_TRUE(PinConflicts(RulePins({{0, 2}, {1, 1}, {2, 1}}, 8), 8).empty());
  const Pins crossed{{0, {1, 5}}, {1, {5, 6}}, {2, {3, 8}}};
  EXPECT_EQ(PinConflicts(crossed, 8),
            (std::vector<std::string>{
                "初级的引脚 5 在次级一侧：初级与次级的引脚须分在骨架两侧，以保证爬电距离",
                "引脚 5 同时用于初级和主输出",
                "输出2的引脚 3 在初级一侧：初级与次级的引脚须分在骨架两侧，以保证爬电距离"}));
}

}  // namespace
}  // namespace flyback
