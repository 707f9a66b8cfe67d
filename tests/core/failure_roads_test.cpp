// The steps on the noting road against the throwing road: over many
// designs, among them every field's bad text and every arithmetic fault the
// three steps can meet, both leave the same state to the bit, the same
// document (edits, labels, last step), hand the window the same changes in
// the same order, and fail with the same failure and message.

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "failure_roads.h"
#include "step_fixture.h"

namespace flyback {
namespace {

using testing::RecordingDisplay;

// Texts that reach every failure: bad texts, zeros of both signs, values
// that overflow when stored or multiplied, ones that make a root negative
// or the whole turns too large for 64 bits, and plain values.
const std::vector<std::string> kTexts = {"abc",   "",       " ",       "1,5",     "0",
                                         "-0",    "-1",     "0.5",     "3",       "2400",
                                         "1e19",  "-1e19",  "1e300",   "-1e300",  "1e-300",
                                         "1e-40", "1e4000", "-1e4000", "1e-4000", "1e4931"};

// A design as it enters the explorer's or a user's run: the modes, the
// input range, the texts typed and the whole turns typed over step 2's.
struct Design {
  WorkMode mode = WorkMode::Rcc;
  ConductionMode conduction = kConductionAutomatic;
  int range = 0;
  std::vector<std::pair<InputField, std::string>> inputTexts;
  std::vector<std::pair<DesignField, std::string>> designTexts;
  TurnsEntry typed;
};

// The document after a good run of the start-up design in its work mode
// (so that every
// state field holds a value a failure must keep), with the design's texts
// typed over it.
DesignDocument Prepared(const Design& design, const RegionalFormats& formats) {
  DesignDocument document = testing::DocumentFor(design.mode);
  document.RunSteps(formats);
  DesignInputs inputs = document.Inputs();
  inputs.conductionMode = design.conduction;
  inputs.inputRangeIndex = design.range;
  for (const auto& [field, text] : design.inputTexts) inputs.Text(field) = text;
  for (const auto& [field, text] : design.designTexts) inputs.Text(field) = text;
  document.SetInputs(inputs);
  return document;
}

struct Outcome {
  DesignDocument document;
  RecordingDisplay window;
  std::optional<FailureKind> kind;
  std::string message;
};

void ExpectSameDocument(const DesignDocument& a, const DesignDocument& b) {
  EXPECT_EQ(std::memcmp(&a.State(), &b.State(), sizeof(DesignState)), 0);
  for (const DesignStateField& field : kDesignStateFields) {
    EXPECT_EQ(a.State().*field.member, b.State().*field.member) << field.name;
  }
  for (const auto& field : kDesignFields) {
    EXPECT_EQ(a.Text(field.field), b.Text(field.field)) << field.name;
  }
  EXPECT_EQ(a.Inputs().inputTexts, b.Inputs().inputTexts);
  EXPECT_EQ(a.LastStep(), b.LastStep());
  EXPECT_EQ(a.LastStepCompleted(), b.LastStepCompleted());
}

// Where a run stopped: the mode, the step, the failure, and whether the
// step had shown its captions (step 2's whole turns fail after them).
using FailurePoint = std::tuple<WorkMode, DesignStep, FailureKind, bool>;

class BothRoads : public ::testing::Test {
 protected:
  void Compare(const Design& design) {
    const DesignDocument prepared = Prepared(design, formats_);
    Outcome thrown{prepared, {}, {}, {}};
    try {
      thrown.document.RunSteps(formats_, design.typed, &thrown.window);
    } catch (const Failure& failure) {
      thrown.kind = failure.kind();
      thrown.message = failure.message();
    }
    Outcome noted{prepared, {}, {}, {}};
    NotedFailure failure;
    failure.NoteBadNumber("left from an earlier run");
    const bool completed = noted.document.RunSteps(formats_, failure, design.typed, &noted.window);
    if (failure.Noted()) {
      noted.kind = failure.Kind();
      noted.message = failure.Message();
    }

    SCOPED_TRACE(Describe(design));
    EXPECT_EQ(completed, !thrown.kind);
    EXPECT_EQ(noted.kind, thrown.kind);
    EXPECT_EQ(noted.message, thrown.message);
    ExpectSameDocument(noted.document, thrown.document);
    EXPECT_EQ(noted.window.events, thrown.window.events);
    EXPECT_EQ(noted.window.labels, thrown.window.labels);
    EXPECT_EQ(noted.window.edits, thrown.window.edits);
    if (thrown.kind) {
      // Only step 2 enables an edit, and only after its captions.
      bool captionsShown = false;
      for (const std::string& event : thrown.window.events) {
        captionsShown = captionsShown || event.rfind("Enable", 0) == 0;
      }
      captionsShown = captionsShown && thrown.document.LastStep() == DesignStep::Turns;
      seen_.insert({design.mode, thrown.document.LastStep(), *thrown.kind, captionsShown});
    } else {
      ++completedRuns_;
    }
  }

  static std::string Describe(const Design& design) {
    std::string text = design.mode == WorkMode::Rcc ? "RCC" : "PWM";
    text += " conduction " + std::to_string(design.conduction) + " range " +
            std::to_string(design.range);
    for (const auto& [field, value] : design.inputTexts) {
      text += " " + std::string(FieldNameOf(field)) + "='" + value + "'";
    }
    for (const auto& [field, value] : design.designTexts) {
      text += " " + std::string(FieldNameOf(field)) + "='" + value + "'";
    }
    if (design.typed.primaryTurns) text += " typed n1='" + *design.typed.primaryTurns + "'";
    if (design.typed.secondaryTurns) text += " typed n2='" + *design.typed.secondaryTurns + "'";
    return text;
  }

  // The modes each design is tried in: RCC, PWM in each conduction mode and
  // in none, each with an input range and without one (VinMin and VinMax
  // then stay as they were).
  static std::vector<Design> Bases() {
    std::vector<Design> bases;
    for (int range : {0, 2, 3}) {
      bases.push_back({WorkMode::Rcc, kConductionAutomatic, range, {}, {}, {}});
      for (ConductionMode conduction : {kConductionAutomatic, kConductionDcm, kConductionCcm, 7}) {
        bases.push_back({WorkMode::Pwm, conduction, range, {}, {}, {}});
      }
    }
    return bases;
  }

  RegionalFormats formats_;
  std::set<FailurePoint> seen_;
  int completedRuns_ = 0;
};

// The fields a design types: the input window's edits and the two step
// values; the whole turns go in through TurnsEntry.
Design WithText(Design design, std::size_t field, const std::string& text) {
  if (field < kInputEditCount) {
    design.inputTexts.push_back({static_cast<InputField>(field), text});
  } else if (field == kInputEditCount) {
    design.designTexts.push_back({DesignField::DutyOrMargin, text});
  } else if (field == kInputEditCount + 1) {
    design.designTexts.push_back({DesignField::GapOrBmax, text});
  } else if (field == kInputEditCount + 2) {
    design.typed.primaryTurns = text;
  } else {
    design.typed.secondaryTurns = text;
  }
  return design;
}
constexpr std::size_t kTypedFields = kInputEditCount + 4;

TEST_F(BothRoads, AgreeOnEveryFieldWithEveryTextAndEveryPairAtZeroOrBeyond) {
  for (const Design& base : Bases()) {
    for (std::size_t field = 0; field < kTypedFields; ++field) {
      for (const std::string& text : kTexts) Compare(WithText(base, field, text));
    }
    // 0/0 and the like take two fields.
    for (std::size_t first = 0; first < kTypedFields; ++first) {
      for (std::size_t second = first + 1; second < kTypedFields; ++second) {
        for (const char* a : {"0", "-1", "1e4000"}) {
          for (const char* b : {"0", "-1", "1e4000"}) {
            Compare(WithText(WithText(base, first, a), second, b));
          }
        }
      }
    }
  }
  // Every step of both modes met every failure its formulas can give, and
  // step 2 its whole turns beyond 64 bits after its captions. PWM's step 2
  // has no invalid operation of its own: it takes no root, and once step 1
  // has run its quotients' numerators are not zero.
  for (WorkMode mode : {WorkMode::Rcc, WorkMode::Pwm}) {
    for (DesignStep step :
         {DesignStep::PrimaryParameters, DesignStep::Turns, DesignStep::Verification}) {
      for (FailureKind kind : {FailureKind::BadNumber, FailureKind::DivisionByZero,
                               FailureKind::InvalidOperation, FailureKind::Overflow}) {
        const bool none = mode == WorkMode::Pwm && step == DesignStep::Turns &&
                          kind == FailureKind::InvalidOperation;
        EXPECT_EQ(seen_.count({mode, step, kind, false}), none ? 0u : 1u)
            << (mode == WorkMode::Rcc ? "RCC" : "PWM") << " step " << static_cast<int>(step)
            << " failure " << static_cast<int>(kind);
      }
    }
    EXPECT_TRUE(seen_.count({mode, DesignStep::Turns, FailureKind::InvalidOperation, true}));
  }
  EXPECT_GT(completedRuns_, 0);
}

// Designs of several texts at once, drawn from the failing texts and from
// plain numbers around the start-up ones, so that some fail late and some
// run to their end.
TEST_F(BothRoads, AgreeOnDesignsOfSeveralTexts) {
  std::mt19937 random(20240527);
  const std::vector<Design> bases = Bases();
  auto pick = [&random](std::size_t size) {
    return std::uniform_int_distribution<std::size_t>(0, size - 1)(random);
  };
  auto text = [&]() -> std::string {
    if (pick(3) == 0) return kTexts[pick(kTexts.size())];
    return std::to_string(std::uniform_real_distribution<double>(-5.0, 400.0)(random));
  };
  for (int i = 0; i < 6000; ++i) {
    Design design = bases[pick(bases.size())];
    const std::size_t count = 1 + pick(3);
    for (std::size_t k = 0; k < count; ++k) design = WithText(design, pick(kTypedFields), text());
    Compare(design);
  }
  EXPECT_GT(completedRuns_, 100);
  EXPECT_GT(seen_.size(), 20u);
}

// One step on its own, past the document: the noting road's own overload
// leaves a caller's state and window as the throwing one does.
TEST(NotingRoad, OneStepStopsWhereTheThrowingStepStops) {
  const RegionalFormats formats;
  DesignInputs inputs = testing::InputsFor(WorkMode::Pwm);
  DesignState thrownState;
  RecordingDisplay thrownWindow;
  ComputePrimaryParameters(inputs, thrownState, formats, thrownWindow);
  inputs.Text(InputField::CorePermeability) = "0";
  inputs.Text(DesignField::PrimaryTurns) = "119";
  inputs.Text(DesignField::SecondaryTurns) = "8";
  DesignState notedState = thrownState;
  RecordingDisplay notedWindow;
  testing::ExpectFailure([&] { VerifyDesign(inputs, thrownState, formats, thrownWindow); },
                         "Floating point division by zero");
  NotedFailure failure;
  EXPECT_FALSE(VerifyDesign(inputs, notedState, formats, notedWindow, failure));
  EXPECT_EQ(failure.Message(), "Floating point division by zero");
  EXPECT_EQ(std::memcmp(&notedState, &thrownState, sizeof(DesignState)), 0);
  EXPECT_NE(notedState.PwmCheckDuty, 0.0);  // stored before the failure
  EXPECT_TRUE(notedWindow.events.empty());
  EXPECT_TRUE(
      VerifyDesign(testing::InputsFor(WorkMode::None), notedState, formats, notedWindow, failure));
  EXPECT_FALSE(failure.Noted());
}

}  // namespace
}  // namespace flyback
