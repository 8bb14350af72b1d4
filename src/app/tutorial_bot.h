#pragma once

#include <vector>

#include "platform/math/vec2.h"
#include "platform/scene/ref.h"

namespace meteors {

class Engine;
class GameObject;
class Input;
class MeteorData;
class TutorialManager;

// The --autoplay player of the tutorial, through the touch path a player uses: it reads
// each instruction panel for a moment and taps its action button, then in each scenario
// throws its lowest meteor that can be held at a meteor of the same size (an explosion
// meteor first). It plays the second scenario badly once on purpose, touching nothing
// until a meteor reaches the base, and passes it on the next try. The last panel's
// button takes it into the level, where the level's bot plays on.
class TutorialBot {
 public:
  explicit TutorialBot(Engine& engine) : engine_(engine) {}

  // Plays a frame of the tutorial; false outside it, touching nothing.
  bool Feed(Input& input, double unscaledTime);

  // A tutorial meteor in play, as a throw is planned.
  struct Candidate {
    GameObject* object = nullptr;
    const MeteorData* data = nullptr;
  };

 private:
  enum class Step { Looking, Tapping, Swiping };

  void ReadPanel(Input& input, double unscaledTime);
  void Play(Input& input, double unscaledTime);
  void Throw(Input& input, GameObject& thrown, const GameObject& target);
  void Swipe(Input& input, double unscaledTime);
  bool FailsOnPurpose() const;
  Vec2 ScreenOf(const GameObject& object) const;

  Engine& engine_;
  Ref<TutorialManager> tutorial_;
  Step step_ = Step::Looking;
  int finger_ = 1000;
  int swipeFrame_ = 0;
  Vec2 pressedAt_;
  Vec2 swipe_;
  double panelSince_ = -1;
  double nextLook_ = 0;
  // Panels closed for the scenario at this index, so tries of it.
  int scenarioIndex_ = -1;
  int tries_ = 0;
  std::vector<Candidate> meteors_;
};

}  // namespace meteors
