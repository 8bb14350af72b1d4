#pragma once

#include <cstdint>
#include <vector>

namespace meteors {

// Every scene object and component owns a slot here. A handle remembers the slot and
// its serial; once the owner is destroyed the slot is killed, and later reused with a
// new serial, so a stale handle tests as empty instead of dangling.
class LifetimeTable {
 public:
  struct Id {
    std::uint32_t slot = 0;
    std::uint32_t serial = 0;  // 0 is never live
  };

  static Id Acquire();
  // The owner is gone for every handle from now on; its memory may live until release.
  static void Kill(Id id);
  static void Release(Id id);
  // Inline: every handle and handler dispatch asks it.
  static bool IsLive(Id id) {
    const auto& slots = Slots();
    return id.slot < slots.size() && slots[id.slot].serial == id.serial && slots[id.slot].live;
  }

 private:
  struct Slot {
    std::uint32_t serial = 0;
    bool live = false;
  };
  static std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);  // slot 0 stays unused: a default Id is never live
    return slots;
  }
  static std::vector<std::uint32_t>& FreeSlots();
};

// Base of everything a handle can point at.
class Tracked {
 public:
  Tracked() : id_(LifetimeTable::Acquire()) {}
  Tracked(const Tracked&) : id_(LifetimeTable::Acquire()) {}
  virtual ~Tracked() { LifetimeTable::Release(id_); }

  LifetimeTable::Id LifetimeId() const { return id_; }
  bool IsLive() const { return LifetimeTable::IsLive(id_); }

 protected:
  // Assigned to, the object is a new one: handles to what it was test empty.
  Tracked& operator=(const Tracked&) {
    Renew();
    return *this;
  }
  void KillHandles() { LifetimeTable::Kill(id_); }
  void Renew() {
    LifetimeTable::Release(id_);
    id_ = LifetimeTable::Acquire();
  }

 private:
  LifetimeTable::Id id_;
};

}  // namespace meteors
