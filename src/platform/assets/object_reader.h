#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/data/data_node.h"
#include "platform/data/load_context.h"

namespace meteors {

class Component;
class GameObject;
struct FieldInfo;

// Builds detached object trees from one data file in two passes, so that a field may
// name any object of the file, before or after its own: ReadObject builds objects and
// components and keeps their fields; ReadFields then reads every kept field.
class ObjectReader {
 public:
  explicit ObjectReader(LoadContext& context) : context_(context) {}

  std::unique_ptr<GameObject> ReadObject(const DataNode& node);
  void ReadFields();
  void CheckRequirements();

 private:
  struct PendingField {
    Component* component;
    const FieldInfo* field;
    DataNode value;
    LoadContext::Path path;
  };

  std::unique_ptr<GameObject> StartObject(const DataNode& node);
  void ReadComponents(GameObject& object, const DataNode& list, bool fromTemplate);
  void ReadComponent(GameObject& object, const DataNode& entry, bool fromTemplate);

  LoadContext& context_;
  std::vector<PendingField> pending_;
  // Every component an entry of the file made or set, where that entry is.
  std::vector<std::pair<Component*, LoadContext::Path>> read_;
};

}  // namespace meteors
