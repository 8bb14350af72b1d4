/*
 * Buys a world and a skin with scripted taps in one headless run, then starts two more runs on the
 * same data folder to see that the purchases were kept and are used in play. SettingsStore sets up
 * the folder beforehand, and ShopScreenPoints works out in the test's own process where to tap.
 * The evidence is mostly text searched for in the trace files. The runs must stay in this order,
 * since the later two depend on what the first one stored.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/meteors_process.h"
#include "e2e/png_size.h"
#include "platform/storage/settings_store.h"
#include "platform/ui/ui_layout.h"
#include "progress/shop_world.h"

namespace meteors::testing {
namespace {

// Enough for both purchases: the world takes it from 500 to 400 and the skin from 400 to 350, the
// values the trace must show.
constexpr int kStartingStars = 500;

// Where the shop's controls are on the headless screen, in the script's pixels (y down),
// read from the real scene, so that the script follows the layout.
class ShopScreenPoints {
 public:
  ShopScreenPoints() {
    world.Open();
    height = world.ScreenSize().y;
  }

  // Gives two script lines, a touch at the object's centre and its release 0.1 seconds later.
  // ScreenRect measures y upwards and the script downwards, so y is turned over: on a screen 960
  // high, a centre at 200 is written as 760.
  std::string Tap(double time, const GameObject& object) {
    const Vec2 center = UiLayout::ScreenRect(object, world.ScreenSize()).value().Center();
    std::ostringstream line;
    for (const char* phase : {"began", "ended"}) {
      line << "{\"t\": " << (phase[0] == 'b' ? time : time + 0.1) << ", \"touch\": 0, \"phase\": \""
           << phase << "\", \"x\": " << center.x << ", \"y\": " << height - center.y << "}\n";
    }
    return line.str();
  }
  std::string TapItem(double time, std::string_view keyName) {
    return Tap(time, ShopWorld::ButtonOf(world.Item(keyName)).Object());
  }

  ShopWorld world;
  float height = 0;
};

// The title screen's shop button, 140 reference pixels under the middle of the screen.
std::string TapTitleShopButton(double time, float width, float height) {
  // Here y already runs downwards, so 140 is added: a 540 by 960 screen gives x 270, y 620.
  std::ostringstream line;
  line << "{\"t\": " << time << ", \"touch\": 0, \"phase\": \"began\", \"x\": " << width / 2
       << ", \"y\": " << height / 2 + 140 << "}\n"
       << "{\"t\": " << time + 0.1 << ", \"touch\": 0, \"phase\": \"ended\", \"x\": " << width / 2
       << ", \"y\": " << height / 2 + 140 << "}\n";
  return line.str();
}

// A file that cannot be opened gives no lines, so a search for expected text in it fails.
std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool AnyLineHas(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& line : lines) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(ShopRunTest, ATitleScreenVisitBuysAWorldAndASkinThatTheNextRunsKeepAndPlay) {
  TempDir scratch;
  const std::string data = (scratch / "data").string();
  {
    // The inner block ends the store's life before the game opens the same folder.
    SettingsStore store{std::filesystem::path(data)};
    store.SetInt("Stars", kStartingStars);
    store.SetInt("Tutorial Check", 1);
  }
  ShopScreenPoints points;
  // Refers into points.world, so points must outlive each use of shop.
  ShopManager& shop = points.world.Shop();
  const std::string script = (scratch / "shop.jsonl").string();
  // Times must rise, as the game refuses a script that goes back. Each tab is tapped before the
  // item on it, and the last touch ends at 4.6 seconds, inside the 5.5 second run.
  std::ofstream(script) << TapTitleShopButton(0.5, points.world.ScreenSize().x, points.height)
                        << points.Tap(3.0, *shop.worldsButtonText->Object().Parent())
                        << points.TapItem(3.5, "Snow Theme")
                        << points.Tap(4.0, *shop.meteorsButtonText->Object().Parent())
                        << points.TapItem(4.5, "Fire Meteor");
  const std::string shopTrace = (scratch / "shop.trace").string();

  const MeteorsRun visit =
      RunMeteors({"--headless", "--data-dir", data, "--scene", "MainMenu", "--seconds", "5.5",
                  "--input", script, "--trace", shopTrace, "--trace-every", "30"});

  ASSERT_EQ(visit.exitCode, 0) << visit.err;
  const std::vector<std::string> events = Lines(shopTrace);
  // Each text may be on any line, so this proves that the values were stored but not in which
  // order.
  for (const char* event :
       {R"({"event":"scene","name":"Shop"})", R"("key":"Snow Theme","value":1)",
        R"("key":"Stars","value":400)", R"("key":"Current Theme","value":"Snow Theme")",
        R"("key":"Fire Meteor","value":1)", R"("key":"Stars","value":350)",
        R"("key":"Current Meteor","value":"Fire Meteor")"}) {
    EXPECT_TRUE(AnyLineHas(events, event)) << event;
  }

  const std::string reopenedTrace = (scratch / "reopened.trace").string();
  const std::string worldsTab = (scratch / "worlds.jsonl").string();
  std::ofstream(worldsTab) << points.Tap(0.2, *shop.worldsButtonText->Object().Parent());
  const MeteorsRun reopened =
      RunMeteors({"--headless", "--data-dir", data, "--scene", "Shop", "--seconds", "0.5",
                  "--input", worldsTab, "--trace", reopenedTrace, "--stats"});
  ASSERT_EQ(reopened.exitCode, 0) << reopened.err;
  EXPECT_NE(reopened.out.find("\"stars\":350"), std::string::npos) << reopened.out;
  const std::vector<std::string> frames = Lines(reopenedTrace);
  // The two items may be found in different frames, since AnyLineHas looks at each line
  // separately.
  EXPECT_TRUE(AnyLineHas(frames, R"("name":"Snow Theme","tag":"ActiveThemeItem")"));
  EXPECT_TRUE(AnyLineHas(frames, R"("name":"Fire Meteor","tag":"ActiveMeteorItem")"));

  const std::string levelTrace = (scratch / "level.trace").string();
  const std::string png = (scratch / "level.png").string();
  const MeteorsRun level =
      RunMeteors({"--headless", "--data-dir", data, "--scene", "Level", "--seed", "3", "--seconds",
                  "6", "--trace", levelTrace, "--trace-every", "60", "--screenshot", png});
  ASSERT_EQ(level.exitCode, 0) << level.err;
  const std::vector<std::string> play = Lines(levelTrace);
  EXPECT_TRUE(AnyLineHas(play, "worlds/snow/")) << "the bought world is the level's";
  EXPECT_TRUE(AnyLineHas(play, "meteors/fire/")) << "the bought skin is the meteors'";
  // An empty trace would pass this as well, so it counts only together with the two checks above.
  EXPECT_FALSE(AnyLineHas(play, "meteors/asteroid/normal"));
  EXPECT_TRUE(ReadPngSize(png));
}

}  // namespace
}  // namespace meteors::testing
