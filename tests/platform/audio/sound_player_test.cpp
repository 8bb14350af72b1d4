#include "platform/audio/sound_player.h"

#include <gtest/gtest.h>

#include "platform/runtime/engine.h"

namespace meteors {
namespace {

TEST(SoundPlayerTest, CountsEveryPlayAndRemembersTheLastClipAndVolume) {
  Engine engine;
  auto* player = engine.GetWorld().CreateObject("Audio").AddComponent<SoundPlayer>();
  const SoundClip pop("pop", "pop.wav");
  const SoundClip bang("bang", "bang.wav");

  EXPECT_EQ(player->PlayCount(), 0);
  EXPECT_EQ(player->LastClipName(), "");
  player->PlayOneShot(&pop, 1.0f);
  player->PlayOneShot(&bang, 0.5f);

  EXPECT_EQ(player->PlayCount(), 2);
  EXPECT_EQ(player->LastClipName(), "bang");
  EXPECT_EQ(player->LastVolume(), 0.5f);
}

}  // namespace
}  // namespace meteors
