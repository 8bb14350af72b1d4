#include <gtest/gtest.h>

#include <memory>

#include "counting_allocator/counting_allocator.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_info.h"

namespace meteors {
namespace {

// Looked for in this test only, so its table of answers by type starts empty.
class Sought : public Component {};

std::unique_ptr<GameObject> ObjectWith(const TypeInfo& type) {
  auto object = std::make_unique<GameObject>("Holder");
  object->AddComponent(type.create());
  return object;
}

// A lookup of a kind for the first time, as a black hole's first pull of a star late in a
// level, on the first registered type and on the last.
TEST(GameObjectAllocationTest, TheFirstLookupsOfAKindAllocateNothing) {
  const TypeInfo* first = nullptr;
  const TypeInfo* last = nullptr;
  for (const TypeInfo* type : TypeRegistry::All()) {
    if (!type->create) continue;
    if (!first) first = type;
    last = type;
  }
  ASSERT_NE(first, last) << "a component type registered before another";
  const auto early = ObjectWith(*first);
  const auto late = ObjectWith(*last);

  const long before = CountingAllocator::Allocations();
  const Sought* foundEarly = early->GetComponent<Sought>();
  const Sought* foundLate = late->GetComponent<Sought>();
  EXPECT_EQ(CountingAllocator::Allocations() - before, 0);
  EXPECT_EQ(foundEarly, nullptr);
  EXPECT_EQ(foundLate, nullptr);
}

}  // namespace
}  // namespace meteors
