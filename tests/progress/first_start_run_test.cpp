/*
 * Runs the game headless as a separate process and inspects what it leaves on disk. Each first
 * start gets an empty temporary data directory; afterwards the settings database is read back
 * through the sqlite3 program and compared with one table of expected rows. A second run on the
 * same directory also writes a trace, which shows whether anything was stored again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/meteors_process.h"
#include "platform/services/localization.h"
#include "platform/services/system_locale.h"

namespace meteors {
namespace {

using nlohmann::json;

const std::filesystem::path kAssets = METEORS_ASSETS_DIR;

// Every row of the settings file, through the sqlite3 program, as key -> [value, type].
json StoredRows(const std::filesystem::path& dataDir) {
  // The stored type is part of the comparison, so a 0 saved as text would not pass for the integer
  // 0.
  const MeteorsRun query =
      RunProgram({"sqlite3", "-json", (dataDir / "settings.sqlite3").string(),
                  "SELECT key, value, typeof(value) AS type FROM settings ORDER BY key"});
  EXPECT_EQ(query.exitCode, 0) << query.err;
  json rows = json::object();
  // For a result without rows sqlite3 prints nothing at all, and parsing an empty string would
  // throw, so it is read as an empty array.
  for (const json& row : json::parse(query.out.empty() ? "[]" : query.out)) {
    rows[row["key"].get<std::string>()] = {row["value"], row["type"]};
  }
  return rows;
}

json FirstStartRows() {
  // The language depends on the machine's locale. It is worked out in the test process, so the
  // game must be started with the same locale settings.
  const std::string language(Localization::LanguageForLocale(SystemLocale::Name()));
  return {{"Tutorial Check", {0, "integer"}},
          {"Stars", {0, "integer"}},
          {"Highscore", {0, "integer"}},
          {"City Theme", {1, "integer"}},
          {"Asteroid Meteor", {1, "integer"}},
          {"Current Theme", {"City Theme", "text"}},
          {"Current Meteor", {"Asteroid Meteor", "text"}},
          {"Language", {language, "text"}}};
}

// The trace's events of one kind ("store", "scene").
std::vector<json> TraceEvents(const std::filesystem::path& trace, const std::string& kind) {
  std::vector<json> events;
  // A file that cannot be opened gives no lines and so an empty list. That is why the caller looks
  // for a scene event before it expects no store events.
  std::ifstream file(trace);
  for (std::string line; std::getline(file, line);) {
    json record = json::parse(line);
    if (record.value("event", "") == kind) events.push_back(std::move(record));
  }
  return events;
}

TEST(FirstStartRunTest, AFirstStartStoresExactlyTheFirstStartValuesAndASecondStoresNothing) {
  TempDir scratch;
  const std::filesystem::path data = scratch / "data";
  const std::string trace = (scratch / "second.jsonl").string();

  const MeteorsRun first = RunMeteors({"--headless", "--frames", "2", "--data-dir", data.string()});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(StoredRows(data), FirstStartRows());

  const MeteorsRun second =
      RunMeteors({"--headless", "--frames", "2", "--data-dir", data.string(), "--trace", trace});
  ASSERT_EQ(second.exitCode, 0) << second.err;
  ASSERT_EQ(TraceEvents(trace, "scene").size(), 1u) << "the trace was written";
  EXPECT_EQ(TraceEvents(trace, "store"), std::vector<json>{});
  EXPECT_EQ(StoredRows(data), FirstStartRows());
}

// Any scene may open first with --scene, so each one brings the persistent managers.
TEST(FirstStartRunTest, EverySceneOpenedFirstPreparesTheSavedProgress) {
  std::ifstream file(kAssets / "project.json");
  const json project = json::parse(file);
  int scenesRun = 0;
  for (const json& name : project.at("scenes")) {
    const std::string scene = name.get<std::string>();
    // A listed scene without a file is passed over; the count at the end keeps the test from
    // passing when none was run.
    if (!std::filesystem::exists(kAssets / "scenes" / (scene + ".json"))) continue;
    SCOPED_TRACE(scene);
    // A new directory for each scene makes every run a first start.
    TempDir data;
    const MeteorsRun run = RunMeteors(
        {"--headless", "--frames", "2", "--scene", scene, "--data-dir", data.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(StoredRows(data.Path()), FirstStartRows());
    ++scenesRun;
  }
  EXPECT_GT(scenesRun, 0);
}

}  // namespace
}  // namespace meteors
