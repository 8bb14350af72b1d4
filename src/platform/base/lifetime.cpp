/*
 * Hands out slots to tracked objects, reusing freed ones, and tells a stale Id from the current
 * one by the slot's serial.
 */
#include "platform/base/lifetime.h"

namespace meteors {

std::vector<std::uint32_t>& LifetimeTable::FreeSlots() {
  static std::vector<std::uint32_t> free;
  return free;
}

LifetimeTable::Id LifetimeTable::Acquire() {
  auto& slots = Slots();
  auto& free = FreeSlots();
  std::uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots.size());
    slots.emplace_back();
    // Every slot can be free at once, so releasing one never allocates.
    free.reserve(slots.capacity());
  }
  Slot& slot = slots[index];
  ++slot.serial;
  // A serial that wraps round lands on 0, which no live Id may carry, so it is skipped.
  if (slot.serial == 0) ++slot.serial;
  slot.live = true;
  return {index, slot.serial};
}

void LifetimeTable::Kill(Id id) {
  if (IsLive(id)) Slots()[id.slot].live = false;
}

void LifetimeTable::Release(Id id) {
  auto& slots = Slots();
  // A default Id or one whose slot has a new owner changes nothing.
  if (id.slot == 0 || id.slot >= slots.size() || slots[id.slot].serial != id.serial) return;
  slots[id.slot].live = false;
  FreeSlots().push_back(id.slot);
}

}  // namespace meteors
