/*
 * Checks in what order an event calls its listeners and what happens when the list changes while
 * it is being walked. Each listener sits on its own object beside a probe, and its response calls
 * the probe, which adds a line to a log shared by all probes. Listeners join the event when
 * enabled and leave it when disabled or destroyed, so the tests change the list by switching
 * components and objects.
 */
#include "core/game_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_event_listener.h"
#include "core/int_game_event.h"
#include "core/int_game_event_listener.h"
#include "core/scriptable_string_game_event.h"
#include "core/scriptable_string_game_event_listener.h"
#include "core/string_game_event.h"
#include "core/string_game_event_listener.h"
#include "core/string_variable.h"
#include "core/two_param_event.h"
#include "core/two_param_game_event_listener.h"
#include "platform/data/type_builder.h"
#include "platform/runtime/engine.h"

namespace meteors {

// The target of the listeners' responses: logs each call with its label and arguments.
class EventProbe : public Component {
 public:
  // Static because AddComponent makes the probes without arguments. It points at the running
  // fixture's log and is null between tests, so probes may be hit only while a fixture lives.
  static inline std::vector<std::string>* log = nullptr;
  std::string label;
  // Objects deactivated by Hit, after it has logged.
  std::vector<GameObject*> deactivates;

  void Hit() {
    log->push_back(label);
    // Switching an object off makes its listener leave the event at once, while Raise is still
    // walking the list.
    for (GameObject* object : deactivates) object->SetActive(false);
  }
  void HitInt(int value) { log->push_back(label + ":" + std::to_string(value)); }
  void HitString(std::string value) { log->push_back(label + ":" + value); }
  void HitVariable(StringVariable* value) { log->push_back(label + ":" + value->StringValue()); }
  void HitPair(bool state, int value) {
    log->push_back(label + ":" + (state ? "true" : "false") + "," + std::to_string(value));
  }

  // Names the methods so that a response can find them by text, as AddListener does with
  // `operation`.
  static void Describe(TypeBuilder<EventProbe>& type) {
    type.Operation<&EventProbe::Hit>("Hit")
        .Operation<&EventProbe::HitInt>("HitInt")
        .Operation<&EventProbe::HitString>("HitString")
        .Operation<&EventProbe::HitVariable>("HitVariable")
        .Operation<&EventProbe::HitPair>("HitPair");
  }
};

namespace {

// Registers the probe's type during static initialisation, before any test runs.
const TypeRegistration<EventProbe> probeRegistration;

class GameEventTest : public ::testing::Test {
 protected:
  GameEventTest() { EventProbe::log = &log; }
  ~GameEventTest() override { EventProbe::log = nullptr; }

  // A listener on its own object, whose response calls `operation` of a probe there.
  template <class Listener, class Event>
  Listener& AddListener(Event& event, const std::string& label, const char* operation = "Hit") {
    GameObject& object = engine.GetWorld().CreateObject(label);
    // The object stays inactive while it is wired up, so that the listener is enabled, and joins
    // the event, only once its event and response are set.
    object.SetActive(false);
    auto* probe = object.AddComponent<EventProbe>();
    probe->label = label;
    auto* listener = object.AddComponent<Listener>();
    listener->gameEvent = &event;
    listener->response.AddCall(*probe, operation);
    object.SetActive(true);
    return *listener;
  }

  EventProbe& ProbeOf(Component& listener) { return *listener.GetComponent<EventProbe>(); }

  // Event assets outlive the scenes whose listeners leave them, so they come first.
  GameEvent event;
  IntGameEvent intEvent;
  StringGameEvent stringEvent;
  ScriptableStringGameEvent variableEvent;
  TwoParamEvent pairEvent;
  std::vector<std::string> log;
  Engine engine;
};

using Log = std::vector<std::string>;

TEST_F(GameEventTest, RaiseCallsListenersFromTheLastRegisteredToTheFirst) {
  // Raising an event that has no listeners does nothing.
  event.Raise();
  EXPECT_TRUE(log.empty());

  AddListener<GameEventListener>(event, "A");
  AddListener<GameEventListener>(event, "B");
  AddListener<GameEventListener>(event, "C");
  event.Raise();

  EXPECT_EQ(log, (Log{"C", "B", "A"}));
}

TEST_F(GameEventTest, AListenerDisabledAndEnabledAgainMovesToTheEnd) {
  auto& a = AddListener<GameEventListener>(event, "A");
  AddListener<GameEventListener>(event, "B");
  AddListener<GameEventListener>(event, "C");

  // Disabling A leaves [B, C] and enabling it appends it, giving [B, C, A]. Walked from the back,
  // that is A, C, B.
  a.SetEnabled(false);
  EXPECT_EQ(event.Listeners().size(), 2u);
  a.SetEnabled(true);
  event.Raise();

  EXPECT_EQ(log, (Log{"A", "C", "B"}));
}

TEST_F(GameEventTest, AResponseThatDeactivatesItsOwnObjectLeavesTheEarlierListenersCalled) {
  AddListener<GameEventListener>(event, "A");
  AddListener<GameEventListener>(event, "B");
  auto& c = AddListener<GameEventListener>(event, "C");
  // C is at index 2 and removes itself during its own call. The walk goes on at index 1, so B and
  // A are not skipped.
  ProbeOf(c).deactivates = {&c.Object()};

  event.Raise();
  EXPECT_EQ(log, (Log{"C", "B", "A"}));
  // The log is not cleared between the two raises, so the second one adds only B and A.
  event.Raise();
  EXPECT_EQ(log, (Log{"C", "B", "A", "B", "A"})) << "C has left the list";
}

TEST_F(GameEventTest, AResponseThatUnregistersOthersGoesOnWithTheLastIndexLeft) {
  auto& a = AddListener<GameEventListener>(event, "A");
  auto& b = AddListener<GameEventListener>(event, "B");
  auto& c = AddListener<GameEventListener>(event, "C");
  auto& d = AddListener<GameEventListener>(event, "D");
  // D sits at index 3 and removes the listeners at 1 and 2, so D itself moves down to index 1 and
  // is met again. Its second call finds both objects already inactive and removes nothing more.
  ProbeOf(d).deactivates = {&b.Object(), &c.Object()};

  event.Raise();

  // After D the list is [A, D]: index 2 no longer exists, so the walk goes on at 1.
  EXPECT_EQ(log, (Log{"D", "D", "A"}));
  EXPECT_EQ(event.Listeners(), (std::vector<GameEventListener*>{&a, &d}));
}

TEST_F(GameEventTest, UnregisteringAListenerThatIsNotListedChangesNothing) {
  auto& a = AddListener<GameEventListener>(event, "A");
  auto& b = AddListener<GameEventListener>(event, "B");
  GameEvent other;

  // A is registered with `event` and not with `other`, so it must stay in the first list.
  other.UnregisterListener(&a);
  event.UnregisterListener(&b);
  // The second removal finds nothing, and A must not be taken out in B's place.
  event.UnregisterListener(&b);

  EXPECT_EQ(event.Listeners(), (std::vector<GameEventListener*>{&a}));
}

TEST_F(GameEventTest, EachEventKindHandsItsArgumentsToTheResponses) {
  StringVariable variable;
  variable.SetStringValue("shared");
  AddListener<IntGameEventListener>(intEvent, "int", "HitInt");
  AddListener<StringGameEventListener>(stringEvent, "string", "HitString");
  AddListener<ScriptableStringGameEventListener>(variableEvent, "variable", "HitVariable");
  AddListener<TwoParamGameEventListener>(pairEvent, "pair", "HitPair");

  intEvent.Raise(-3);
  stringEvent.Raise("hello");
  // The variable travels as a pointer, and the probe reads its text when it is called.
  variableEvent.Raise(&variable);
  pairEvent.Raise(true, 7);

  EXPECT_EQ(log, (Log{"int:-3", "string:hello", "variable:shared", "pair:true,7"}));
}

TEST_F(GameEventTest, DestroyingAListenerTakesItOutOfTheList) {
  auto& a = AddListener<GameEventListener>(event, "A");
  auto& b = AddListener<GameEventListener>(event, "B");

  // No frame runs before Raise, so the listener must leave the list on Destroy itself and not when
  // the object is finally removed.
  engine.GetWorld().Destroy(b.Object());
  event.Raise();

  EXPECT_EQ(log, (Log{"A"}));
  EXPECT_EQ(event.Listeners(), (std::vector<GameEventListener*>{&a}));
}

}  // namespace
}  // namespace meteors
