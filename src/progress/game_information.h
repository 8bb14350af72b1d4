#pragma once

#include <string>

#include "core/persistent_singleton.h"

namespace meteors {

// Stand-in for the saved game information until saved progress is read from the stored
// settings: it only answers the meteor skin, always the first-start one.
class GameInformation : public PersistentSingleton<GameInformation> {
 public:
  // The name of the chosen meteor skin.
  std::string LoadCurrentMeteor() const;
};

}  // namespace meteors
