#pragma once

#include "platform/runtime/engine.h"
#include "platform/services/platform_services.h"

namespace meteors::testing {

// Hands the services to the engine's world for as long as this lives. Declared after both,
// it ends first: the world's objects go while the services they reach still run, as in the
// game's session.
class ServicesInWorld {
 public:
  ServicesInWorld(Engine& engine, PlatformServices& services) : engine_(engine) {
    engine_.SetServices(&services);
  }
  ~ServicesInWorld() {
    engine_.GetWorld().DestroyAll();
    engine_.SetServices(nullptr);
  }
  ServicesInWorld(const ServicesInWorld&) = delete;
  ServicesInWorld& operator=(const ServicesInWorld&) = delete;

 private:
  Engine& engine_;
};

}  // namespace meteors::testing
