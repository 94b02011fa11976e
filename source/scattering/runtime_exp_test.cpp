// The runtime's exp that the model calls, at the far negative end where every transmittance
// through a dense or long path ends: it answers 0 below the double range, the smallest
// subnormal just inside it, and never a negative number.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Through a volatile, so that the compiler cannot fold the call into a constant.
double RuntimeExp(double x) {
  volatile double argument = x;
  return std::exp(argument);
}

TEST(RuntimeExp, IsZeroBelowTheDoubleRangeAndSubnormalJustInsideIt) {
  const double smallestSubnormal = std::numeric_limits<double>::denorm_min();
  // ln(2^-1075) = -745.13321910194110842...: above it exp rounds up to 2^-1074, below to 0.
  EXPECT_EQ(RuntimeExp(-745.1332191019411), smallestSubnormal);
  EXPECT_EQ(RuntimeExp(-745.0), smallestSubnormal);
  for (double x : {-745.1332191019412, -746.0, -1000.0, -1024.0, -1500.0, -1e20, -1e300,
                   -std::numeric_limits<double>::max(), -std::numeric_limits<double>::infinity()}) {
    const double y = RuntimeExp(x);
    EXPECT_EQ(y, 0.0) << "exp(" << x << ")";
    EXPECT_FALSE(std::signbit(y)) << "exp(" << x << ")";
  }
  EXPECT_TRUE(std::isnan(RuntimeExp(std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace
