#include "core_loss.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace flyback {

double SteinmetzLossDensityWpm3(const SteinmetzFit& fit, double frequencyHz, double peakT) {
  return fit.k * std::pow(frequencyHz, fit.alpha) * std::pow(peakT, fit.beta);
}

namespace {

double ComputeIgseCoefficient(const SteinmetzFit& fit) {
  constexpr double kPi = std::numbers::pi;
  // ∫₀^2π |cos θ|^α dθ = 4·∫₀^π/2 cos^α θ dθ = 2·√π·Γ((α + 1)/2) / Γ(α/2 + 1).
  const double cosineIntegral = 2.0 * std::sqrt(kPi) * std::tgamma((fit.alpha + 1.0) / 2.0) /
                                std::tgamma(fit.alpha / 2.0 + 1.0);
  return fit.k / (std::pow(2.0 * kPi, fit.alpha - 1.0) * std::pow(2.0, fit.beta - fit.alpha) *
                  cosineIntegral);
}

}  // namespace

// The same few fits (a ferrite's ranges) come back for design after design,
// so each thread keeps the coefficients it last computed, found by the fit's
// bits: the kept value is the one the computation gives.
double IgseCoefficient(const SteinmetzFit& fit) {
  struct Kept {
    std::uint64_t k = 0, alpha = 0, beta = 0;
    double value = 0.0;
    bool set = false;
  };
  thread_local std::array<Kept, 32> kept{};
  const std::uint64_t k = std::bit_cast<std::uint64_t>(fit.k);
  const std::uint64_t alpha = std::bit_cast<std::uint64_t>(fit.alpha);
  const std::uint64_t beta = std::bit_cast<std::uint64_t>(fit.beta);
  Kept& slot = kept[(k ^ (alpha >> 7) ^ (beta >> 13) ^ (alpha >> 29) ^ (beta >> 37)) % kept.size()];
  if (!slot.set || slot.k != k || slot.alpha != alpha || slot.beta != beta) {
    slot = {k, alpha, beta, ComputeIgseCoefficient(fit), true};
  }
  return slot.value;
}

double IgseLossDensityWpm3(const SteinmetzFit& fit, double frequencyHz,
                           std::span<const FluxSegment> segments) {
  double flux = 0.0, lowest = 0.0, highest = 0.0, sum = 0.0;
  for (const FluxSegment& segment : segments) {
    flux += segment.changeT;
    lowest = std::min(lowest, flux);
    highest = std::max(highest, flux);
    if (segment.changeT == 0.0) continue;  // a flat piece loses nothing
    sum += std::pow(std::fabs(segment.changeT), fit.alpha) *
           std::pow(segment.duration, 1.0 - fit.alpha);
  }
  const double swing = highest - lowest;
  if (swing == 0.0) return 0.0;
  return IgseCoefficient(fit) * std::pow(swing, fit.beta - fit.alpha) *
         std::pow(frequencyHz, fit.alpha) * sum;
}

}  // namespace flyback
