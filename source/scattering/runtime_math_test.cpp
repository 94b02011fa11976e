// The runtime's exp and pow that the model calls: exp at the far negative end, where every
// transmittance through a dense or long path ends, and both of them on a thread whose x87
// unit is set to another precision, as a host's render threads may be.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <thread>
#include <vector>

namespace {

// Through a volatile, so that the compiler cannot fold the call into a constant.
double RuntimeExp(double x) {
  volatile double argument = x;
  return std::exp(argument);
}

double RuntimePow(double x, double y) {
  volatile double base = x;
  return std::pow(base, y);
}

TEST(RuntimeMath, ExpIsZeroBelowTheDoubleRangeAndSubnormalJustInsideIt) {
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

// exp and pow over arguments of the model's range: densities and transmittances, and the
// Mie phase's pow(base, 1.5).
std::vector<double> ExpAndPowValues() {
  std::vector<double> values;
  for (double x : {-0.3, -2.5, -17.25, -100.125, -700.5, 0.7, 3.1})
    values.push_back(RuntimeExp(x));
  for (double base : {0.0576, 0.5, 1.5776, 3.0976}) values.push_back(RuntimePow(base, 1.5));
  return values;
}

TEST(RuntimeMath, ExpAndPowDoNotFollowTheThreadsX87Precision) {
#if defined(__x86_64__)
  const std::vector<double> expected = ExpAndPowValues();
  std::vector<double> at24Bits;
  // A fresh thread that sets its x87 precision control (bits 8-9) to 24 bits.
  std::thread([&at24Bits] {
    uint16_t control = 0;
    __asm__ volatile("fnstcw %0" : "=m"(control));
    control = static_cast<uint16_t>(control & ~0x300u);
    __asm__ volatile("fldcw %0" : : "m"(control));
    at24Bits = ExpAndPowValues();
  }).join();
  ASSERT_EQ(at24Bits.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(at24Bits[i], expected[i]) << "value " << i;  // bit for bit
#else
  GTEST_SKIP() << "no x87 unit";
#endif
}

}  // namespace
