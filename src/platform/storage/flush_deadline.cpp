/*
 * Sets the deadline once: with delay 250, commits at 0 and 100 leave it at 250.
 */
#include "platform/storage/flush_deadline.h"

namespace meteors {

void FlushDeadline::Committed(Clock::time_point now) {
  if (!due_) due_ = now + delay_;
}

}  // namespace meteors
