/*
 * Checks that a ListWithRoom, here with room for four ints, has at least that capacity after being
 * copied or assigned an empty list, and that a longer list is copied whole.
 */
#include "platform/scene/list_with_room.h"

#include <gtest/gtest.h>

namespace meteors {
namespace {

using Room4 = ListWithRoom<int, 4>;

TEST(ListWithRoomTest, ACopyHasTheRoomAndTheEntriesOfItsOriginal) {
  Room4 original;
  original.push_back(7);
  const Room4 copy(original);
  EXPECT_GE(copy.capacity(), 4u);
  EXPECT_EQ(copy, original);
}

TEST(ListWithRoomTest, ACopyOfALongerListHoldsItAll) {
  Room4 original;
  // Nine entries exceed the room of four, which is no upper limit.
  for (int i = 0; i < 9; ++i) original.push_back(i);
  const Room4 copy(original);
  EXPECT_EQ(copy, original);
}

TEST(ListWithRoomTest, AssignedAnEmptyListItKeepsItsRoom) {
  Room4 list;
  list.assign({1, 2, 3});
  list = Room4(Room4());
  EXPECT_TRUE(list.empty());
  EXPECT_GE(list.capacity(), 4u);
}

}  // namespace
}  // namespace meteors
