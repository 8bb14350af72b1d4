#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/settings_store.h"

namespace meteors {

// The keys written to a store while the object lives, in the order of the writes.
class WrittenKeys {
 public:
  explicit WrittenKeys(SettingsStore& store) : store_(store) {
    store_.SetWriteListener(
        [this](std::string_view key, const SettingsStore::Value&) { keys_.emplace_back(key); });
  }
  ~WrittenKeys() { store_.SetWriteListener(nullptr); }
  WrittenKeys(const WrittenKeys&) = delete;
  WrittenKeys& operator=(const WrittenKeys&) = delete;

  const std::vector<std::string>& Keys() const { return keys_; }

 private:
  SettingsStore& store_;
  std::vector<std::string> keys_;
};

}  // namespace meteors
