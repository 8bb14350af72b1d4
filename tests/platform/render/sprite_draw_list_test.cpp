/*
 * Checks which sprite renderers SpriteDrawList::Collect takes from a world and in what order. The
 * tests build objects in an engine's world, draw nothing, and compare the collected sprites by
 * name.
 */
#include "platform/render/sprite_draw_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/sprite_renderer.h"
#include "platform/runtime/engine.h"

namespace meteors {
namespace {

class SpriteDrawListTest : public ::testing::Test {
 protected:
  // The name only serves to recognise the sprite later; no picture file is written for it. A
  // second call on the same object adds a second renderer.
  SpriteRenderer& Add(GameObject& object, const std::string& name, int order) {
    auto* renderer = object.AddComponent<SpriteRenderer>();
    renderer->sprite = Sprite(name, name + ".svg");
    renderer->sortingOrder = order;
    return *renderer;
  }
  std::vector<std::string> Drawn() {
    std::vector<const SpriteRenderer*> list;
    SpriteDrawList::Collect(engine.GetWorld(), list);
    std::vector<std::string> names;
    for (const SpriteRenderer* r : list) names.push_back(r->sprite.Name());
    return names;
  }

  Engine engine;
};

TEST_F(SpriteDrawListTest, LowerOrdersFirstAndEqualOrdersKeepHierarchyThenComponentOrder) {
  World& world = engine.GetWorld();
  GameObject& sky = world.CreateObject("Sky");
  Add(sky, "sky", -10);
  GameObject& rock = world.CreateObject("Rock");
  Add(rock, "rock", 0);
  Add(rock, "rock glow", 0);
  GameObject& crack = world.CreateObject("Crack");
  // As a child of Rock, Crack comes after both of Rock's own sprites but before Person, a later
  // root of the same order.
  crack.SetParent(&rock);
  Add(crack, "crack", 0);
  GameObject& star = world.CreateObject("Star");
  Add(star, "star", 5);
  GameObject& person = world.CreateObject("Person");
  Add(person, "person", 0);
  EXPECT_EQ(Drawn(),
            (std::vector<std::string>{"sky", "rock", "rock glow", "crack", "person", "star"}));
  // Raising an order moves only that sprite; the others keep their relative order.
  rock.GetComponent<SpriteRenderer>()->sortingOrder = 5;
  // GetComponent gave the first of Rock's two renderers, so "rock glow" stays at 0. "rock" now
  // ties with "star" at 5 and goes first because its object comes earlier.
  EXPECT_EQ(Drawn(),
            (std::vector<std::string>{"sky", "rock glow", "crack", "person", "rock", "star"}));
}

TEST_F(SpriteDrawListTest, HiddenDisabledAndEmptySpritesAreLeftOut) {
  World& world = engine.GetWorld();
  GameObject& shown = world.CreateObject("Shown");
  Add(shown, "shown", 0);
  GameObject& parent = world.CreateObject("Parent");
  GameObject& child = world.CreateObject("Child");
  child.SetParent(&parent);
  Add(child, "under an inactive parent", 0);
  // The child stays active itself and is hidden only through its parent.
  parent.SetActive(false);
  GameObject& off = world.CreateObject("Off");
  Add(off, "disabled", 0).SetEnabled(false);
  // This renderer is enabled but was never given a sprite.
  world.CreateObject("Empty").AddComponent<SpriteRenderer>();
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"shown"}));
}

}  // namespace
}  // namespace meteors
