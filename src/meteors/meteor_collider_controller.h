#pragma once

#include "platform/scene/component.h"

namespace meteors {

// The meteor's contacts and destruction. For now only the death handler exists, and it
// only gives the meteor back to its pool; break effect, score and explosion come with
// the contact handling.
class MeteorColliderController : public Component {
 public:
  void DeathHandler();
};

}  // namespace meteors
