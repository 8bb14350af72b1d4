#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "e2e/meteors_process.h"

namespace meteors {
namespace {

using nlohmann::json;

// The pool sandbox takes meteors from their pool and gives them back a little later: over
// ten seconds the trace must show meteors arriving, leaving and coming back.
TEST(PoolSandboxRunTest, TraceShowsPooledMeteorsComingAndGoing) {
  TempDir scratch;
  const std::string trace = (scratch / "t.jsonl").string();
  const MeteorsRun run = RunBinary(
      METEORS_DEV_BINARY, {"--headless", "--scene", "PoolSandbox", "--frames", "600", "--seed", "5",
                           "--trace", trace, "--stats", "--data-dir", (scratch / "data").string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;

  std::ifstream file(trace);
  long frames = 0;
  std::size_t mostAtOnce = 0;
  int arrivals = 0;
  int departures = 0;
  std::set<std::uint64_t> previous;
  for (std::string line; std::getline(file, line);) {
    const json record = json::parse(line);
    if (!record.contains("frame")) continue;
    ++frames;
    EXPECT_EQ(record["scene"], "PoolSandbox");
    std::set<std::uint64_t> meteors;
    for (const json& object : record["objects"]) {
      if (object["tag"] == "NormalMeteor") meteors.insert(object["id"].get<std::uint64_t>());
    }
    for (const std::uint64_t id : meteors) arrivals += previous.contains(id) ? 0 : 1;
    for (const std::uint64_t id : previous) departures += meteors.contains(id) ? 0 : 1;
    mostAtOnce = std::max(mostAtOnce, meteors.size());
    previous = std::move(meteors);
  }
  EXPECT_EQ(frames, 600);
  EXPECT_GT(mostAtOnce, 1u);
  // More arrivals than meteors ever in play at once: given-back meteors came back.
  EXPECT_GT(arrivals, static_cast<int>(mostAtOnce));
  EXPECT_GT(departures, 1);

  const json stats = json::parse(run.out);
  EXPECT_EQ(stats["frames"], 600);
  EXPECT_EQ(stats["scene"], "PoolSandbox");
  EXPECT_GE(stats["objectsCreated"].get<std::size_t>(), mostAtOnce);
}

}  // namespace
}  // namespace meteors
