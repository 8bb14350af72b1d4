#include "platform/services/child_process.h"

#include <gtest/gtest.h>

#include <string>

#include "support/emulator.h"

namespace meteors::testing {
namespace {

// `test A = B` exits 0 only when it received A and B as the same text.
int RunTest(const std::string& a, const std::string& b) {
  std::string error;
  auto child = ChildProcess::Start({"test", a, "=", b}, error);
  EXPECT_TRUE(child) << error;
  return child ? child->Wait() : -2;
}

TEST(ChildProcessTest, PassesEachArgumentAsItIsWithNoShell) {
  const std::string tricky = "https://x/?a=1&b=2;$(false)`false`'\"|*";
  EXPECT_EQ(RunTest(tricky, tricky), 0);
  EXPECT_EQ(RunTest(tricky, "https://x/?a=1&b=2"), 1);
}

TEST(ChildProcessTest, AProgramThatIsNotThereIsAnError) {
  // qemu-user runs posix_spawn's vfork as a fork, so a failed exec ends the child with 127
  // instead of failing the start; a real arm64 kernel reports it.
  if (!EmulatorWords().empty()) GTEST_SKIP() << "under qemu-user a failed exec is not reported";
  std::string error;
  EXPECT_FALSE(ChildProcess::Start({"meteors-no-such-program"}, error));
  EXPECT_NE(error.find("meteors-no-such-program"), std::string::npos) << error;
}

}  // namespace
}  // namespace meteors::testing
