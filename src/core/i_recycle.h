#pragma once

namespace meteors {

// Implemented by components that reset themselves when their pooled object is reused.
class IRecycle {
 public:
  virtual ~IRecycle() = default;
  // The object is being handed out again.
  virtual void Restart() = 0;
  // The object is being put away in its pool.
  virtual void Shutdown() = 0;
};

}  // namespace meteors
