#pragma once

#include "platform/assets/scene_data.h"
#include "platform/data/load_context.h"

namespace meteors {

class Component;
class DataAsset;
struct TypeInfo;

// Verifies what types declare they rely on (TypeBuilder's Required, Requires,
// NeedsMainCamera and the rest) once a file's objects are built and their fields read. A missing
// one fails through the context: one line naming the file, the place and the fix.
class RequirementCheck {
 public:
  // The context's path is the component's place in the file.
  static void CheckComponent(const Component& component, LoadContext& context);
  static void CheckAsset(const TypeInfo& type, const DataAsset& asset, LoadContext& context);
  // The context's path is the scene's "objects" list.
  static void CheckMainCamera(const SceneData& scene, LoadContext& context);
  // What NeedsInScene and NeedsTaggedInScene declare, on the scene's objects or in the
  // templates they name.
  static void CheckSceneNeeds(const SceneData& scene, LoadContext& context);
};

}  // namespace meteors
