/*
 * Turns elapsed time into a looping picture index: shownFor gathers frame time, and each full
 * frameSeconds in it becomes one step.
 */
#include "level/person_walk_cycle.h"

#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/time/clock.h"

namespace meteors {

namespace {
const TypeRegistration<PersonWalkCycle> registration;
}  // namespace

void PersonWalkCycle::Describe(TypeBuilder<PersonWalkCycle>& type) {
  type.Field<&PersonWalkCycle::frames>("frames")
      .Field<&PersonWalkCycle::frameSeconds>("frameSeconds")
      .Within(DataLimits::kSmallestDivisor, DataLimits::kSeconds)
      .Requires<SpriteRenderer>();
}

void PersonWalkCycle::OnCreate() {
  picture = GetComponent<SpriteRenderer>();
  if (!frames.empty()) picture->sprite = frames[shown];
}

void PersonWalkCycle::OnFrame() {
  // Guards the division by frameSeconds and the modulo by the number of pictures below.
  if (frames.empty() || frameSeconds <= 0) return;
  shownFor += static_cast<float>(GetClock().DeltaTime());
  if (shownFor < frameSeconds) return;
  // A long frame skips pictures rather than showing each one for a frame.
  const auto steps = static_cast<std::size_t>(shownFor / frameSeconds);
  // The remainder is carried over so that the pace does not drift: 0.40 seconds at 0.15 a picture
  // makes 2 steps and leaves 0.10.
  shownFor -= static_cast<float>(steps) * frameSeconds;
  shown = (shown + steps) % frames.size();
  picture->sprite = frames[shown];
}

}  // namespace meteors
