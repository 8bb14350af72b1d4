/*
 * Checks the registry that maps type names in data files to TypeInfo entries, with one lookup for
 * components and another for data assets. Registration objects add entries in their constructors,
 * while `Of<T>()` gives an entry for a type nobody registered. The tests look up the expected
 * names, provoke clashes with namesakes from another namespace, and read the flag that says
 * whether a component has handlers running inside the call that creates it. The registry is shared
 * by the whole process, so a refused registration must leave the existing entries as they were.
 */
#include "platform/scene/type_info.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/data/type_builder.h"
#include "support/case_name.h"

namespace meteors::testing {

// Namesakes of registered game types, as another folder of the game might declare them.
namespace elsewhere {
// Same kind as the registered MeteorData, so the two clash within the component names. Button
// below is an asset while the registered Button is a component, which shows that a name is unique
// across both kinds.
struct MeteorData : Component {};
struct Button : DataAsset {};
struct Camera : Component {};
}  // namespace elsewhere

// Registered once at startup and again inside a test. Its single described field shows whether the
// second registration repeats the description.
struct Twice : Component {
  int value = 0;
  static void Describe(TypeBuilder<Twice>& type) { type.Field<&Twice::value>("value"); }
};

// Components with and without handlers that run inside the creating call.
struct StartsOnly : Component {
  void OnStart() override {}
  void OnFrame() override {}
};
struct Creates : Component {
  void OnCreate() override {}
};
struct Enables : Component {
  void OnEnable() override {}
};
// Declares no handler itself. The flag has to be found through the base class, so looking only at
// the members this type declares would miss it.
struct EnablesThroughItsBase : Enables {};
// The one type of the creation cases with a handler that is also registered at startup; the
// unregistered ones get their entry through `Of<T>()`. Both ways must set the flag alike.
struct RegisteredCreates : Component {
  void OnCreate() override {}
};

namespace {

// Constructed during static initialization, so both entries exist before the first test runs.
const TypeRegistration<Twice> twiceRegistration;
const TypeRegistration<RegisteredCreates> createsRegistration;

// The names scene, template and data files use for the game's and the engine's types.
constexpr std::string_view kComponentNames[] = {"AdsServiceInitializer",
                                                "AudioManager",
                                                "BoxCollider2D",
                                                "Button",
                                                "Camera",
                                                "Canvas",
                                                "CircleCollider2D",
                                                "CollisionEffectController",
                                                "CreditsScreenManager",
                                                "DestroyAfterTime",
                                                "DestroyOutOfScreen",
                                                "GameEventListener",
                                                "GameInformation",
                                                "GameManager",
                                                "GroundBaseColliderController",
                                                "GroundBaseManager",
                                                "Image",
                                                "IntGameEventListener",
                                                "LoadingScreenManager",
                                                "LocalizedText",
                                                "MeteorColliderController",
                                                "MeteorData",
                                                "MeteorHealthManager",
                                                "MeteorMovementController",
                                                "MeteorPiecesController",
                                                "MeteorPiecesEffectController",
                                                "MeteorRotationController",
                                                "MeteorShapeController",
                                                "MeteorTouchController",
                                                "MeteorsManager",
                                                "MuteButtonController",
                                                "ObjectPool",
                                                "Outline",
                                                "PixelPerfectCamera",
                                                "PoolSandboxSpawner",
                                                "PushMessagingManager",
                                                "RectTransform",
                                                "RecycleGameObject",
                                                "RelativePosition",
                                                "Rigidbody2D",
                                                "SandboxMeteorSpawner",
                                                "ScoreManager",
                                                "ScriptableStringGameEventListener",
                                                "SettingsManager",
                                                "Slider",
                                                "SoundPlayer",
                                                "SpriteRenderer",
                                                "StringGameEventListener",
                                                "Text",
                                                "TextCtrl",
                                                "TitleScreenManager",
                                                "TwoParamGameEventListener"};
// Shares no name with the component list. The lookup test relies on this, as it expects each name
// to be found by one of the two lookups and to give null from the other.
constexpr std::string_view kAssetNames[] = {
    "BooleanVariable",           "GameEvent",       "IntGameEvent",   "IntegerVariable",
    "ScriptableStringGameEvent", "StringGameEvent", "StringVariable", "TwoParamEvent"};

std::string InMeteors(std::string_view name) { return "meteors::" + std::string(name); }

// ASSERT_NE stops at a missing name because the next line reads through the pointer. The qualified
// name is compared too, so a namesake from another namespace that had taken the entry would be
// noticed.
TEST(TypeRegistryTest, FindsEveryGameTypeByTheNameItsDataUses) {
  for (const std::string_view name : kComponentNames) {
    const TypeInfo* info = TypeRegistry::Find(name);
    ASSERT_NE(info, nullptr) << name;
    EXPECT_EQ(info->qualifiedName, InMeteors(name));
    EXPECT_EQ(TypeRegistry::FindAsset(name), nullptr) << name;
  }
  for (const std::string_view name : kAssetNames) {
    const TypeInfo* info = TypeRegistry::FindAsset(name);
    ASSERT_NE(info, nullptr) << name;
    EXPECT_EQ(info->qualifiedName, InMeteors(name));
    EXPECT_EQ(TypeRegistry::Find(name), nullptr) << name;
  }
}

// The constructor of the local object does the registering, so a clash surfaces here as
// std::logic_error and its text becomes the result. Other exception types pass through and fail
// the calling test.
template <class T>
std::string RegistrationError() {
  try {
    const TypeRegistration<T> registration;
  } catch (const std::logic_error& error) {
    return error.what();
  }
  return "";
}

TEST(TypeRegistryTest, ASecondTypeOfARegisteredNameIsRefusedNamingBoth) {
  EXPECT_EQ(RegistrationError<elsewhere::MeteorData>(),
            "two types are registered as \"MeteorData\": meteors::MeteorData and "
            "meteors::testing::elsewhere::MeteorData; rename one of them");
  EXPECT_EQ(RegistrationError<elsewhere::Button>(),
            "two types are registered as \"Button\": meteors::Button and "
            "meteors::testing::elsewhere::Button; rename one of them");
  // The refused types must leave no trace: MeteorData still leads to the first type, and the asset
  // lookup has no Button, although the refused one was an asset.
  EXPECT_EQ(TypeRegistry::Find("MeteorData")->qualifiedName, "meteors::MeteorData");
  EXPECT_EQ(TypeRegistry::FindAsset("Button"), nullptr);
}

TEST(TypeRegistryTest, RegisteringATypeAgainKeepsItsOneEntry) {
  // Pointer, entry count and field count are compared around the second registration. The pointer
  // must stay the same for code that holds it, and the field count must stay 1: running Describe
  // again on the same entry would otherwise make it 2.
  const TypeInfo* before = TypeRegistry::Find("Twice");
  const std::size_t count = TypeRegistry::All().size();
  EXPECT_EQ(RegistrationError<Twice>(), "");
  EXPECT_EQ(TypeRegistry::Find("Twice"), before);
  EXPECT_EQ(TypeRegistry::All().size(), count);
  EXPECT_EQ(before->fields.size(), 1u);
}

TEST(TypeRegistryTest, AnUnregisteredNamesakeGetsABareEntryAndLeavesTheNameToTheRegisteredType) {
  // Asking for the entry of an unregistered type must not claim its short name. The bare entry has
  // the name "Camera" and no create function, while a lookup by that name still leads to
  // meteors::Camera.
  const TypeInfo& bare = TypeRegistry::Of<elsewhere::Camera>();
  EXPECT_EQ(bare.name, "Camera");
  EXPECT_EQ(bare.qualifiedName, "meteors::testing::elsewhere::Camera");
  EXPECT_EQ(bare.create, nullptr);
  EXPECT_EQ(TypeRegistry::Find("Camera")->qualifiedName, "meteors::Camera");
}

// `type` is a function and not an entry, so the registry is asked when the test runs and not while
// the list of cases is being built.
struct CreationCase {
  const char* name;
  const TypeInfo& (*type)();
  bool actsWhenCreated;
};

class ActsWhenCreatedTest : public ::testing::TestWithParam<CreationCase> {};

// Component declares both handlers itself, or the overrides above would not compile. The flag must
// therefore tell an override from the inherited default, wherever below Component it stands.
TEST_P(ActsWhenCreatedTest, IsSetByAnOnCreateOrOnEnableOfTheTypeOrOfABaseBelowComponent) {
  EXPECT_EQ(GetParam().type().actsWhenCreated, GetParam().actsWhenCreated);
}

// OnStart and OnFrame run in a later frame, outside the creating call, so StartsOnly expects false
// just like a type without handlers.
INSTANTIATE_TEST_SUITE_P(
    Types, ActsWhenCreatedTest,
    ::testing::Values(
        CreationCase{"NoHandler", &TypeRegistry::Of<Twice>, false},
        CreationCase{"StartAndFrameHandlers", &TypeRegistry::Of<StartsOnly>, false},
        CreationCase{"OnCreate", &TypeRegistry::Of<Creates>, true},
        CreationCase{"OnEnable", &TypeRegistry::Of<Enables>, true},
        CreationCase{"InheritedOnEnable", &TypeRegistry::Of<EnablesThroughItsBase>, true},
        CreationCase{"RegisteredWithOnCreate", &TypeRegistry::Of<RegisteredCreates>, true}),
    CaseName());

}  // namespace
}  // namespace meteors::testing
