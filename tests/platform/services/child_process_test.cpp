#include "platform/services/child_process.h"

#include <gtest/gtest.h>

#include <string>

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
  std::string error;
  EXPECT_FALSE(ChildProcess::Start({"meteors-no-such-program"}, error));
  EXPECT_NE(error.find("meteors-no-such-program"), std::string::npos) << error;
}

}  // namespace
}  // namespace meteors::testing
