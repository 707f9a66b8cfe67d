#pragma once
// The two roads a failure of a design formula can take. A step is written
// once against a road `r` (r.Parse, r.Add, ..., r.Store, r.Round) and run on
// either:
//
// - ThrowingRoad, the windows' and the command line's: the first text that
//   does not convert or operation that faults throws its Failure, exactly
//   as ParseNumber, the checked operations of extended.h and RoundTurns do.
// - NotingRoad, for a caller that only needs to know whether and how a
//   step failed (the design explorer): the same first failure is noted in a
//   NotedFailure instead, and from then on every operation of the road does
//   nothing and gives 0, and every store leaves its field alone. A step
//   therefore asks r.Stopped() before each thing it shows, so that nothing
//   is shown after the point where the throwing road would have left the
//   step; the state and what was shown end as the throwing road leaves
//   them, and the message, when asked for, is the thrown one.
//
// ThrowingRoad's Stopped() is a constant false, so the throwing road
// compiles to what the steps were without roads.

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "extended.h"
#include "failure.h"
#include "numeric_text.h"
#include "regional_formats.h"

namespace flyback {

struct ThrowingRoad {
  static constexpr bool Stopped() { return false; }
  static Extended Parse(std::string_view text, const RegionalFormats& formats) {
    return ParseNumber(text, formats);
  }
  static Extended Add(Extended a, Extended b) { return flyback::Add(a, b); }
  static Extended Sub(Extended a, Extended b) { return flyback::Sub(a, b); }
  static Extended Mul(Extended a, Extended b) { return flyback::Mul(a, b); }
  static Extended Div(Extended a, Extended b) { return flyback::Div(a, b); }
  static Extended Sqrt(Extended a) { return flyback::Sqrt(a); }
  static void Store(double& field, Extended value) { flyback::Store(field, value); }
  static std::string Round(Extended value) { return RoundTurns(value); }
};

class NotingRoad {
 public:
  // `failure` is cleared: the road starts with nothing noted.
  explicit NotingRoad(NotedFailure& failure) : failure_(failure) { failure_.Clear(); }

  bool Stopped() const { return failure_.Noted(); }

  Extended Parse(std::string_view text, const RegionalFormats& formats) {
    if (Stopped()) return 0;
    if (const std::optional<Extended> value = TryParseNumber(text, formats)) return *value;
    failure_.NoteBadNumber(text);
    return 0;
  }
  Extended Add(Extended a, Extended b) { return Stopped() ? 0 : Checked(a + b); }
  Extended Sub(Extended a, Extended b) { return Stopped() ? 0 : Checked(a - b); }
  Extended Mul(Extended a, Extended b) { return Stopped() ? 0 : Checked(a * b); }
  // As flyback::Div: 0/0 is invalid, any other value over 0 a division by zero.
  Extended Div(Extended a, Extended b) {
    if (Stopped()) return 0;
    if (b == 0) return Fail(a == 0 ? FailureKind::InvalidOperation : FailureKind::DivisionByZero);
    return Checked(a / b);
  }
  Extended Sqrt(Extended a) {
    if (Stopped()) return 0;
    if (a < 0) return Fail(FailureKind::InvalidOperation);
    return std::sqrt(a);
  }
  // As flyback::Store: a value beyond the double range leaves the field.
  void Store(double& field, Extended value) {
    if (Stopped()) return;
    const double rounded = static_cast<double>(value);
    if (std::isinf(rounded)) {
      Fail(FailureKind::Overflow);
      return;
    }
    field = rounded;
  }
  std::string Round(Extended value) {
    if (Stopped()) return {};
    if (std::optional<std::string> text = TryRoundTurns(value)) return std::move(*text);
    Fail(FailureKind::InvalidOperation);
    return {};
  }

 private:
  // As detail::Checked in extended.h.
  Extended Checked(Extended result) {
    if (std::isnan(result)) return Fail(FailureKind::InvalidOperation);
    if (std::isinf(result)) return Fail(FailureKind::Overflow);
    return result;
  }
  Extended Fail(FailureKind kind) {
    failure_.Note(kind);
    return 0;
  }

  NotedFailure& failure_;
};

}  // namespace flyback
