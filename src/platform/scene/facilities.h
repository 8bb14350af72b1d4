#pragma once

#include <stdexcept>
#include <string>

namespace meteors {

class AudioDevice;
class Clock;
class Input;
class PhysicsWorld;
class PlatformServices;
class Random;
class SceneLoader;
class Screen;

// What the components of a world may reach of the engine that owns it, through their
// object and its world (Component::GetClock and the rest). The owner sets them when it
// makes the world, or later for those that come later; a test's world may have only those
// its components use. Reaching for one the world lacks is a programming error: it throws
// std::logic_error naming it. Sound is the exception: a world without an audio device (a
// headless run's, most tests') plays nothing.
struct Facilities {
  Clock* clock = nullptr;
  Input* input = nullptr;
  PhysicsWorld* physics = nullptr;
  Random* random = nullptr;
  SceneLoader* sceneLoader = nullptr;
  Screen* screen = nullptr;
  PlatformServices* services = nullptr;
  AudioDevice* audioDevice = nullptr;

  Clock& GetClock() const { return Need(clock, "clock"); }
  Input& GetInput() const { return Need(input, "input"); }
  PhysicsWorld& GetPhysics() const { return Need(physics, "physics"); }
  Random& GetRandom() const { return Need(random, "random generator"); }
  SceneLoader& GetSceneLoader() const { return Need(sceneLoader, "scene loader"); }
  Screen& GetScreen() const { return Need(screen, "screen"); }
  PlatformServices& GetServices() const { return Need(services, "platform services"); }

 private:
  template <class T>
  static T& Need(T* facility, const char* name) {
    if (!facility) throw std::logic_error(std::string("this world has no ") + name);
    return *facility;
  }
};

}  // namespace meteors
