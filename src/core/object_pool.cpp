#include "core/object_pool.h"

#include "platform/data/type_builder.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"

namespace meteors {

namespace {
const TypeRegistration<ObjectPool> registration;
constexpr const char* kSpareHolderName = "Spares";
}  // namespace

RecycleGameObject& ObjectPool::NextObject(Vec3 position) {
  RecycleGameObject* chosen = nullptr;
  // The whole list is scanned and the last free instance wins.
  for (const Ref<RecycleGameObject>& instance : poolInstances) {
    RecycleGameObject* live = instance.Get();
    if (live && !live->Object().IsDestroyed() && !live->Object().ActiveSelf()) chosen = live;
  }
  if (!chosen) {
    const bool spare = spareHolder && spareHolder->ChildCount() > 0;
    chosen = spare ? &TakeSpare(position) : &CreateInstance(position);
  }
  chosen->Restart();
  return *chosen;
}

RecycleGameObject& ObjectPool::CreateInstance(Vec3 position) {
  const Template& source = *template_->Object().SourceTemplate();
  // In place before its created handlers run, like any copy made at a position.
  GameObject& copy = Object().GetWorld()->Instantiate(source, position);
  copy.SetParent(&Object(), true);
  RecycleGameObject* instance = copy.GetComponent<RecycleGameObject>();
  poolInstances.emplace_back(instance);
  return *instance;
}

void ObjectPool::Fill(std::size_t count) {
  if (!spareHolder) {
    GameObject& holder = Object().GetWorld()->CreateObject(kSpareHolderName);
    holder.SetActive(false);
    holder.SetParent(&Object(), false);
    spareHolder = &holder;
  }
  const std::size_t used = poolInstances.size();
  if (count <= used) return;
  MakeSpares(*template_->Object().SourceTemplate(), *spareHolder, count - used);
  ReserveFor(count);
}

void ObjectPool::TakeSpares(GameObject& holder) {
  holder.SetParent(&Object(), false);
  spareHolder = &holder;
  ReserveFor(poolInstances.size() + holder.ChildCount());
}

void ObjectPool::MakeSpares(const Template& source, GameObject& holder, std::size_t count) {
  holder.ReserveChildren(count);
  while (holder.ChildCount() < count) {
    GameObject& copy = holder.GetWorld()->Instantiate(source, std::nullopt, std::nullopt, &holder);
    // Room for the list its created handler makes at first use.
    copy.GetComponent<RecycleGameObject>()->recycleComponents.reserve(copy.Components().size());
  }
}

void ObjectPool::ReserveFor(std::size_t count) {
  poolInstances.reserve(count);
  // The spares' holder is a child too.
  Object().ReserveChildren(count + 1);
}

RecycleGameObject& ObjectPool::TakeSpare(Vec3 position) {
  GameObject& copy = *spareHolder->Child(0);
  // In place before its created handlers run, as CreateInstance does.
  copy.GetTransform().SetPosition(position);
  copy.SetParent(&Object(), true);
  RecycleGameObject* instance = copy.GetComponent<RecycleGameObject>();
  poolInstances.emplace_back(instance);
  return *instance;
}

}  // namespace meteors
