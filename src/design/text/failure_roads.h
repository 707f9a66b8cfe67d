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

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "extended.h"
#include "failure.h"
#include "numeric_text.h"
#include "regional_formats.h"

namespace flyback {

// Texts parsed before and their values, for a caller that runs the steps
// over and over on texts that mostly stay as they are (the explorer's
// groups of candidates). A text's value depends on its bytes and the
// formats alone, so the value kept for the same bytes is what the parse
// gives; one ParsedTexts serves one RegionalFormats. A text is found by
// where it lies (the field's buffer: the fields of one DesignInputs lie
// 32 bytes apart, each in a slot of its own) and then its bytes; a text in
// the same slot takes the slot.
class ParsedTexts {
 public:
  std::optional<Extended> Find(std::string_view text) const {
    const Entry& e = entries_[SlotOf(text.data())];
    if (e.generation != generation_ || e.data != text.data() || e.size != text.size() ||
        std::memcmp(e.bytes.data(), text.data(), text.size()) != 0) {
      return std::nullopt;
    }
    return e.value;
  }
  void Keep(std::string_view text, Extended value) {
    if (text.size() > kMaxBytes) return;
    Entry& e = entries_[SlotOf(text.data())];
    e.generation = generation_;
    e.data = text.data();
    e.size = text.size();
    std::memcpy(e.bytes.data(), text.data(), text.size());
    e.value = value;
  }
  void Clear() { ++generation_; }

 private:
  static constexpr std::size_t kMaxBytes = 24;
  static constexpr std::size_t kSlots = 64;
  static std::size_t SlotOf(const char* data) {
    return (reinterpret_cast<std::uintptr_t>(data) >> 5) % kSlots;
  }
  struct Entry {
    std::uint64_t generation = 0;
    const char* data = nullptr;
    std::size_t size = 0;
    std::array<char, kMaxBytes> bytes{};
    Extended value = 0;
  };
  std::array<Entry, kSlots> entries_{};
  std::uint64_t generation_ = 1;
};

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
  // `failure` is cleared: the road starts with nothing noted. With
  // `parsed`, a text found there is not parsed again, and one parsed is kept.
  explicit NotingRoad(NotedFailure& failure, ParsedTexts* parsed = nullptr)
      : failure_(failure), parsed_(parsed) {
    failure_.Clear();
  }

  bool Stopped() const { return failure_.Noted(); }

  Extended Parse(std::string_view text, const RegionalFormats& formats) {
    if (Stopped()) return 0;
    if (parsed_) {
      if (const std::optional<Extended> kept = parsed_->Find(text)) return *kept;
    }
    if (const std::optional<Extended> value = TryParseNumber(text, formats)) {
      if (parsed_) parsed_->Keep(text, *value);
      return *value;
    }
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
  ParsedTexts* parsed_;
};

}  // namespace flyback
