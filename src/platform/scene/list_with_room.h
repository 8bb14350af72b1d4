#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace meteors {

// A list made with room for `Room` entries, and so is every copy of it: a component copied
// ahead of play (a pool filled when a level starts) fills its list up to that many on first
// use without allocating. A copy assigned over another keeps the room it had. More entries
// grow the list as usual.
template <class T, std::size_t Room>
class ListWithRoom : public std::vector<T> {
 public:
  ListWithRoom() { this->reserve(Room); }
  ListWithRoom(const ListWithRoom& other) : std::vector<T>() {
    this->reserve(std::max(Room, other.size()));
    this->assign(other.begin(), other.end());
  }
  ListWithRoom& operator=(const ListWithRoom& other) = default;
};

}  // namespace meteors
