#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/data/field_codec.h"

namespace meteors {

// A scenario's name as data gives it: the runner's list and every tutorial meteor carry
// one, and the meteors' pass rules go by it, so a misspelt name in data stops the load
// instead of leaving a scenario that can never pass.
class TutorialScenarioName {
 public:
  static constexpr std::string_view kBasicControls = "Basic Controls";
  static constexpr std::string_view kMeteorSizes = "Meteor Sizes";
  static constexpr std::string_view kSolidMeteors = "Solid Meteors";
  static constexpr std::string_view kMeteorTypes = "Meteor Types";
  static constexpr std::string_view kCollectables = "Collectables";
  // The closing scenario, whose panel leads to the level.
  static constexpr std::string_view kReady = "Ready";
  static constexpr std::array<std::string_view, 6> kKnown{
      kBasicControls, kMeteorSizes, kSolidMeteors, kMeteorTypes, kCollectables, kReady};

  TutorialScenarioName() = default;
  // Implicit, so code and tests set a known name as they would a string; data is checked.
  TutorialScenarioName(std::string_view name) : name_(name) {}

  const std::string& Name() const { return name_; }
  bool operator==(std::string_view other) const { return name_ == other; }

 private:
  std::string name_;
};

template <>
struct FieldCodec<TutorialScenarioName> {
  static void Load(TutorialScenarioName& value, const DataNode& node, LoadContext& context);
  static void Remap(TutorialScenarioName&, ReferenceRemapper&) {}
};

}  // namespace meteors
