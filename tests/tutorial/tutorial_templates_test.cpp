#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/scene/type_info.h"
#include "support/case_name.h"
#include "tutorial/tutorial_world.h"

namespace meteors {
namespace {

using testing::TutorialWorld;

// The types of the components that `copy`, made from `original`, lost while it was
// created, in the order of the template's objects and components.
void CollectRemoved(const GameObject& original, const GameObject& copy,
                    std::vector<const TypeInfo*>& removed) {
  for (const auto& component : original.Components()) {
    const TypeInfo* type = &component->Type();
    const bool kept = std::ranges::any_of(
        copy.Components(), [&](const auto& c) { return &c->Type() == type && c->IsLive(); });
    if (!kept) removed.push_back(type);
  }
  for (std::size_t i = 0; i < original.ChildCount(); ++i) {
    CollectRemoved(*original.Child(i), *copy.Child(i), removed);
  }
}

void ActivateAll(GameObject& object) {
  object.SetActive(true);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) ActivateAll(*object.Child(i));
}

// A copy of the template with every object in it shown, so that every component is
// created, and the types that creating it removed.
std::vector<const TypeInfo*> RemovedOnCreation(TutorialWorld& world, const std::string& name) {
  const Template& source = world.library.GetTemplate(name);
  GameObject& copy = world.engine.GetWorld().Instantiate(source);
  ActivateAll(copy);
  std::vector<const TypeInfo*> removed;
  CollectRemoved(source.Root(), copy, removed);
  return removed;
}

std::vector<std::string> TutorialTemplates() {
  std::vector<std::string> names;
  for (const auto& file : std::filesystem::directory_iterator(
           std::filesystem::path(METEORS_ASSETS_DIR) / "templates")) {
    const std::string name = file.path().stem().string();
    if (name.starts_with("Tutorial") && file.path().extension() == ".json") names.push_back(name);
  }
  std::ranges::sort(names);
  return names;
}

class TutorialTemplateTest : public ::testing::TestWithParam<std::string> {};

// A tutorial component removes its level twin when it is created, and the level's template
// lists the twin first: a twin's own OnCreate or OnEnable would already have run by then.
TEST_P(TutorialTemplateTest, RemovesOnlyComponentsThatDidNothingWhenCreated) {
  TutorialWorld world;
  for (const TypeInfo* type : RemovedOnCreation(world, GetParam())) {
    EXPECT_FALSE(type->actsWhenCreated)
        << type->name << " has an OnCreate or OnEnable, which runs before the component that "
        << "takes its place removes it";
  }
}

INSTANTIATE_TEST_SUITE_P(Templates, TutorialTemplateTest, ::testing::ValuesIn(TutorialTemplates()),
                         CaseName());

struct TwinsCase {
  const char* name;
  std::vector<std::string> twins;
};

class TutorialTwinsTest : public ::testing::TestWithParam<TwinsCase> {};

TEST_P(TutorialTwinsTest, ACopyLosesTheLevelComponentsThatTheTutorialOnesReplace) {
  TutorialWorld world;
  std::vector<std::string> removed;
  for (const TypeInfo* type : RemovedOnCreation(world, GetParam().name)) {
    removed.push_back(type->name);
  }
  EXPECT_EQ(removed, GetParam().twins);
}

INSTANTIATE_TEST_SUITE_P(
    Templates, TutorialTwinsTest,
    ::testing::Values(
        TwinsCase{"TutorialMeteor", {"MeteorHealthManager", "MeteorColliderController"}},
        TwinsCase{"TutorialExplosionMeteor",
                  {"MeteorHealthManager", "MeteorColliderController", "ExplosionMeteorController"}},
        TwinsCase{"TutorialExplosion", {"ExplosionAreaEffect"}}),
    CaseName());

}  // namespace
}  // namespace meteors
