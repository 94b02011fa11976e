// The host's side of the function tables: no exception crosses them, and a null handle where
// an operation needs an object is reported as the caller's fault.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "tables/table_guard.h"
#include "tables/tables.h"
#include "host_test_support.h"

namespace minihost::testing {
namespace {

HostContainer* RunsOutOfMemory(int32_t) { throw std::bad_alloc(); }
bool ThrowsSomethingElse(int32_t) { throw std::runtime_error("broken"); }
int32_t ThrowsWithAFailureAnswer() { throw std::bad_alloc(); }
int32_t Answers(int32_t value) { return value; }

TEST(TableGuard, AnExceptionBecomesTheFailureAnswerAndIsCounted) {
  const CaughtExceptions before = CaughtSoFar();
  EXPECT_EQ(NoThrow<RunsOutOfMemory>(1), nullptr);
  EXPECT_FALSE(NoThrow<ThrowsSomethingElse>(1));
  EXPECT_EQ((NoThrowOr<ThrowsWithAFailureAnswer, int32_t{7}>()), 7);
  EXPECT_EQ(NoThrow<Answers>(5), 5);
  const CaughtExceptions after = CaughtSoFar();
  EXPECT_EQ(after.outOfMemory - before.outOfMemory, 2);
  EXPECT_EQ(after.other - before.other, 1);
}

TEST(DocumentTable, ANullObjectWhereOneIsNeededIsAContractFault) {
  Host host(QuietConfig());
  EXPECT_EQ(kDocumentTable.ObjectTag(nullptr, HOST_TAG_TEXTURE, 0), nullptr);
  kDocumentTable.SetTagMaterial(nullptr, nullptr);
  EXPECT_EQ(host.ContractFaults(), 2);
  EXPECT_EQ(host.Reporter().Lines(),
            (std::vector<std::string>{"minihost: contract fault: ObjectTag without an object",
                                      "minihost: contract fault: SetTagMaterial without a tag"}));
}

}  // namespace
}  // namespace minihost::testing
