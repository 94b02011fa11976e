#include "phase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace scattering {
namespace {

TEST(Phase, WeightsBackwardSidewaysAndForward) {
  EXPECT_EQ(RayleighPhase(0.0), 0.05968310365946075);
  EXPECT_EQ(RayleighPhase(1.0), 0.1193662073189215);
  EXPECT_EQ(RayleighPhase(-1.0), 0.1193662073189215);
  EXPECT_NEAR(CornetteShanksPhase(1.0), 2.830, 5e-4);
  EXPECT_NEAR(CornetteShanksPhase(0.0), 9.872e-3, 5e-7);
  EXPECT_NEAR(CornetteShanksPhase(-1.0), 7.176e-3, 5e-7);
  for (const int32_t mie : {1, -1, 7}) EXPECT_EQ(PhaseWeight(mie, 0.3), CornetteShanksPhase(0.3));
  EXPECT_EQ(PhaseWeight(0, 0.3), RayleighPhase(0.3));
}

// 2 pi times the integral over mu from -1 to 1 (Simpson, 200000 intervals, which resolves the
// forward peak of the Cornette-Shanks weight to far better than the tolerance).
TEST(Phase, EachIntegratesToOneOverTheSphere) {
  for (double (*phase)(double) : {&RayleighPhase, &CornetteShanksPhase}) {
    const int n = 200000;
    const double h = 2.0 / n;
    double sum = phase(-1.0) + phase(1.0);
    for (int i = 1; i < n; ++i) sum += (i % 2 ? 4.0 : 2.0) * phase(-1.0 + i * h);
    EXPECT_NEAR(2.0 * std::acos(-1.0) * sum * h / 3.0, 1.0, 1e-9);
  }
}

// Beyond mu = 1.5776 / 1.52 (only longer than unit directions get there) the power has no
// real value; the weight there is the forward weight. Below that the formula holds as written.
TEST(Phase, CornetteShanksBeyondItsDomainTakesTheForwardWeight) {
  const double forward = CornetteShanksPhase(1.0);
  for (const double mu : {1.04, 1.5, 10.0, std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()})
    EXPECT_EQ(CornetteShanksPhase(mu), forward) << mu;
  EXPECT_GT(CornetteShanksPhase(1.03), 10.0 * forward);
}

}  // namespace
}  // namespace scattering
