#pragma once

#include <string>
#include <vector>

namespace meteors::testing {

// Calls recorded as "who:what" lines in the order they happened, for order checks.
class CallLog {
 public:
  void Add(const std::string& who, const std::string& what) { lines_.push_back(who + ":" + what); }
  const std::vector<std::string>& Lines() const { return lines_; }
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
};

}  // namespace meteors::testing
