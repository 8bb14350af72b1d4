/*
 * Checks Response, a list of calls that is built in code with AddCall or read from data, and run
 * with Invoke. Probe components write the calls they receive into one shared log, so a test can
 * state the expected calls and their order as a list of strings. The data tests write a scene or
 * template, have an AssetLibrary read it, bring it into the engine's world and invoke a list held
 * by a ResponseHolder. Calls that do not fit are refused before Invoke: AddCall throws
 * invalid_argument, and reading data throws DataError.
 */
#include "platform/data/response.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/assets/asset_folder.h"
#include "platform/assets/asset_library.h"
#include "platform/data/data_error.h"
#include "platform/data/type_builder.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/scene_activation.h"

namespace meteors {

// What the probe's Light finds on the object of its argument.
struct ResponseLamp : Component {};

// Calls of the lists under test land here, as "label.Operation(argument)".
class ResponseProbe : public Component {
 public:
  // Shared by the probes and set by the fixture. It must point at a list before an operation runs,
  // since Add writes through it directly.
  static inline std::vector<std::string>* log = nullptr;
  std::string label = "probe";

  void Ping() { Add("Ping()"); }
  void Count(int value) { Add("Count(" + std::to_string(value) + ")"); }
  // Whole tenths keep the text short: 1.5 gives 15, where to_string of the float would give
  // 1.500000.
  void Scale(float value) { Add("Scale(" + std::to_string(static_cast<int>(value * 10)) + ")"); }
  void Name(std::string value) { Add("Name(" + value + ")"); }
  void Show(GameObject* object) { Add("Show(" + (object ? object->Name() : "null") + ")"); }
  void Point(ResponseProbe* other) { Add("Point(" + (other ? other->label : "null") + ")"); }
  void Light(ResponseProbe* other) {
    // Writes nothing when the lamp is missing, so a line in the log proves that the argument's
    // object had one.
    if (other->GetComponent<ResponseLamp>()) Add("Light(" + other->label + ")");
  }
  void Pair(bool state, int value) {
    Add("Pair(" + std::string(state ? "true" : "false") + "," + std::to_string(value) + ")");
  }

  static void Describe(TypeBuilder<ResponseProbe>& type) {
    // ArgumentRequires belongs to the operation named just before it, so it is Light whose
    // argument's object must have a ResponseLamp.
    type.Field<&ResponseProbe::label>("label")
        .Operation<&ResponseProbe::Ping>("Ping")
        .Operation<&ResponseProbe::Count>("Count")
        .Operation<&ResponseProbe::Scale>("Scale")
        .Operation<&ResponseProbe::Name>("Name")
        .Operation<&ResponseProbe::Show>("Show")
        .Operation<&ResponseProbe::Point>("Point")
        .Operation<&ResponseProbe::Light>("Light")
        .ArgumentRequires<ResponseLamp>()
        .Operation<&ResponseProbe::Pair>("Pair");
  }

 private:
  void Add(const std::string& call) { log->push_back(label + "." + call); }
};

struct ResponseTally : DataAsset {
  int total = 0;
  // Adds up instead of overwriting, so the total shows the effect of several calls in one list.
  void Add(int value) { total += value; }
  static void Describe(TypeBuilder<ResponseTally>& type) {
    type.Field<&ResponseTally::total>("total").Operation<&ResponseTally::Add>("Add");
  }
};

// Holds one list of each shape, so that data can set them.
class ResponseHolder : public Component {
 public:
  // The template arguments are what Invoke passes: nothing, an int, or a bool and an int. They
  // decide which operations can do without a fixed argument.
  Response<> plain;
  Response<int> withInt;
  Response<bool, int> withPair;

  static void Describe(TypeBuilder<ResponseHolder>& type) {
    type.Field<&ResponseHolder::plain>("plain")
        .Field<&ResponseHolder::withInt>("withInt")
        .Field<&ResponseHolder::withPair>("withPair");
  }
};

namespace {

const TypeRegistration<ResponseProbe> probeRegistration;
const TypeRegistration<ResponseHolder> holderRegistration;
const TypeRegistration<ResponseTally> tallyRegistration;
const TypeRegistration<ResponseLamp> lampRegistration;

using Log = std::vector<std::string>;

class ResponseTest : public ::testing::Test {
 protected:
  ResponseTest() { ResponseProbe::log = &log; }
  // The log is a member of the fixture; this body runs before the members are destroyed, so the
  // static does not outlive its list.
  ~ResponseTest() override { ResponseProbe::log = nullptr; }

  ResponseProbe& Probe(const std::string& label) {
    auto* probe = engine.GetWorld().CreateObject(label).AddComponent<ResponseProbe>();
    probe->label = label;
    return *probe;
  }

  // A scene "Wiring" holding a ResponseHolder whose `field` is set to `calls`, beside
  // probes named Left and Right.
  void WriteScene(const std::string& field, const std::string& calls) {
    folder.Write("data/Tally.json", R"({"type": "ResponseTally", "total": 0})");
    // The bad-call cases rely on this order: Holder is objects[2] and its ResponseHolder is
    // components[0]. The calls text is pasted in as it is, so it must bring its own brackets.
    folder.Write("scenes/Wiring.json", R"({"objects": [
      {"name": "Left", "components": [{"type": "ResponseProbe", "label": "Left"}]},
      {"name": "Right", "components": [{"type": "ResponseProbe", "label": "Right"}]},
      {"name": "Holder", "components": [{"type": "ResponseHolder", ")" +
                                           field + R"(": )" + calls + R"(}]}
    ]})");
  }

  // Reads whatever scenes/Wiring.json holds at this point. The scene must contain a
  // ResponseHolder, because the result of the search is dereferenced. The library stays with the
  // caller, who can then look at its assets after an Invoke.
  ResponseHolder& LoadScene(AssetLibrary& library) {
    ActivateScene(engine, library.ReadScene("Wiring"));
    return *engine.GetWorld().FindFirstComponent<ResponseHolder>();
  }

  Engine engine;
  Log log;
  AssetFolder folder;
};

TEST_F(ResponseTest, InvokePassesItsArgumentToCallsThatTakeItAndFixedArgumentsToTheRest) {
  ResponseProbe& probe = Probe("P");
  ResponseProbe& other = Probe("Q");
  Response<int> response;
  // Count without a fixed argument gets what Invoke passes, first 3 and then 5, while the one
  // added with 40 gets 40 both times. Ping takes nothing, so the passed value is dropped. Calls
  // run in the order they were added.
  response.AddCall(probe, "Count");
  response.AddCall(probe, "Ping");
  response.AddCall(probe, "Count", 40);
  response.AddCall(probe, "Name", std::string("fixed"));
  // Handed over as the base type, it still reaches Point as a ResponseProbe, as Q's label in the
  // log shows.
  response.AddCall(probe, "Point", static_cast<Component*>(&other));

  response.Invoke(3);
  response.Invoke(5);

  EXPECT_EQ(log, (Log{"P.Count(3)", "P.Ping()", "P.Count(40)", "P.Name(fixed)", "P.Point(Q)",
                      "P.Count(5)", "P.Ping()", "P.Count(40)", "P.Name(fixed)", "P.Point(Q)"}));
}

TEST_F(ResponseTest, CallsOnADestroyedComponentAreSkippedAndADestroyedArgumentArrivesAsNull) {
  ResponseProbe& gone = Probe("Gone");
  ResponseProbe& kept = Probe("Kept");
  Response<> response;
  response.AddCall(gone, "Ping");
  response.AddCall(kept, "Show", &gone.Object());
  response.AddCall(kept, "Ping");

  // No frame runs between Destroy and Invoke, so the list must notice at once that Gone is dead. A
  // dead target drops its call; a dead argument does not, and Show gets null.
  engine.GetWorld().Destroy(gone.Object());
  response.Invoke();

  EXPECT_EQ(log, (Log{"Kept.Show(null)", "Kept.Ping()"}));
}

TEST_F(ResponseTest, CallsThatDoNotFitAreRefusedWhenBuiltInCode) {
  ResponseProbe& probe = Probe("P");
  Response<> response;
  // The calls fail in four ways: an unknown operation, an argument that nothing supplies, one of
  // the wrong type, and one for an operation that takes none. The empty list at the end shows that
  // a refused call leaves nothing behind.
  EXPECT_THROW(response.AddCall(probe, "Jump"), std::invalid_argument);
  EXPECT_THROW(response.AddCall(probe, "Count"), std::invalid_argument)
      << "an int the list does not pass, and no fixed one";
  EXPECT_THROW(response.AddCall(probe, "Count", std::string("x")), std::invalid_argument);
  EXPECT_THROW(response.AddCall(probe, "Ping", 1), std::invalid_argument);
  EXPECT_TRUE(response.calls.empty());
}

TEST_F(ResponseTest, ReadsCallsOnComponentsAndAssetsWithTheirArgumentsFromData) {
  // Calls without an argument get the 4 from Invoke and the others use their own. The name Left
  // becomes what the operation takes: the object for Show, the ResponseProbe on it for Point.
  WriteScene("withInt", R"([
    {"object": "Left", "component": "ResponseProbe", "operation": "Count"},
    {"asset": "Tally", "operation": "Add"},
    {"object": "Right", "component": "ResponseProbe", "operation": "Scale", "argument": 1.5},
    {"object": "Right", "component": "ResponseProbe", "operation": "Show", "argument": "Left"},
    {"object": "Right", "component": "ResponseProbe", "operation": "Point", "argument": "Left"},
    {"asset": "Tally", "operation": "Add", "argument": 100}
  ])");
  AssetLibrary library(folder.Path());
  ResponseHolder& holder = LoadScene(library);

  holder.withInt.Invoke(4);

  EXPECT_EQ(log,
            (Log{"Left.Count(4)", "Right.Scale(15)", "Right.Show(Left)", "Right.Point(Left)"}));
  // The total starts at 0 and gets the 4 from Invoke and then the fixed 100.
  EXPECT_EQ(static_cast<ResponseTally&>(library.GetAsset("Tally")).total, 104);
}

TEST_F(ResponseTest, APairListPassesItsPairAndTakesAFixedPairFromData) {
  // The fixed pair is one JSON object with the keys state and value, and it replaces both of the
  // passed values.
  WriteScene("withPair", R"([
    {"object": "Left", "component": "ResponseProbe", "operation": "Pair"},
    {"object": "Right", "component": "ResponseProbe", "operation": "Pair",
     "argument": {"state": false, "value": -2}}
  ])");
  AssetLibrary library(folder.Path());

  LoadScene(library).withPair.Invoke(true, 9);

  EXPECT_EQ(log, (Log{"Left.Pair(true,9)", "Right.Pair(false,-2)"}));
}

TEST_F(ResponseTest, ACopiedTemplateCallsItsOwnComponents) {
  // The calls name their objects by path from the template's root, as Panel and Panel/Label. In a
  // copy they must lead to the copy's own objects and not to the template's.
  folder.Write("templates/Panel.json", R"({"name": "Panel", "components": [
      {"type": "ResponseProbe", "label": "original"},
      {"type": "ResponseHolder", "plain": [
        {"object": "Panel", "component": "ResponseProbe", "operation": "Ping"},
        {"object": "Panel", "component": "ResponseProbe", "operation": "Show",
         "argument": "Panel/Label"}]}],
    "children": [{"name": "Label"}]})");
  AssetLibrary library(folder.Path());
  const Template& panel = library.GetTemplate("Panel");

  GameObject& copy = engine.GetWorld().Instantiate(panel);
  // Changed after the copy is made, so that the log tells it from the original. The renamed child
  // is still reached, so the call does not look it up by its old name.
  copy.GetComponent<ResponseProbe>()->label = "copy";
  copy.Child(0)->SetName("Copy's Label");

  copy.GetComponent<ResponseHolder>()->plain.Invoke();

  EXPECT_EQ(log, (Log{"copy.Ping()", "copy.Show(Copy's Label)"}));
}

TEST_F(ResponseTest, AnArgumentsObjectIsCheckedWithAllItsComponentsWhereverTheyAreListed) {
  // What the call needs is listed after it: Holder's own probe, the object Later, and the lamp
  // behind Later's probe. A check made while reading from the top would miss them, so it has to
  // wait until they are there.
  folder.Write("scenes/Wiring.json", R"({"objects": [
    {"name": "Holder", "components": [{"type": "ResponseHolder", "plain": [
      {"object": "Holder", "component": "ResponseProbe", "operation": "Light",
       "argument": "Later"}]}, {"type": "ResponseProbe", "label": "Holder"}]},
    {"name": "Later", "components": [{"type": "ResponseProbe", "label": "Later"},
                                     {"type": "ResponseLamp"}]}
  ]})");
  AssetLibrary library(folder.Path());

  LoadScene(library).plain.Invoke();

  EXPECT_EQ(log, (Log{"Holder.Light(Later)"}));
}

// The calls text is the JSON for the list, where is the place inside the scene file, and says is a
// part of the reason.
struct BadCall {
  std::string calls;
  std::string where;
  std::string says;
};

TEST_F(ResponseTest, BadCallsAreDataErrorsNamingTheFileAndThePlace) {
  // A wrong value is placed at its key, a misspelt or conflicting key at the call, and something
  // other than an array at the list. Where the first of two calls is good, the error names
  // plain[1].
  const std::vector<BadCall> cases = {
      {R"([{"object": "Left", "component": "ResponseProb", "operation": "Ping"}])",
       "objects[2].components[0].plain[0].component", "did you mean 'ResponseProbe'"},
      {R"([{"object": "Left", "component": "ResponseHolder", "operation": "Ping"}])",
       "objects[2].components[0].plain[0].object", "has no ResponseHolder"},
      {R"([{"object": "Middle", "component": "ResponseProbe", "operation": "Ping"}])",
       "objects[2].components[0].plain[0].object", "no object 'Middle'"},
      {R"([{"object": "Left", "component": "ResponseProbe", "operation": "Pong"}])",
       "objects[2].components[0].plain[0].operation", "ResponseProbe has no operation 'Pong'"},
      {R"([{"object": "Left", "component": "ResponseProbe", "operation": "Count"}])",
       "objects[2].components[0].plain[0].operation", "give the call an \"argument\""},
      {R"([{"object": "Left", "component": "ResponseProbe", "operation": "Count",
            "argument": "three"}])",
       "objects[2].components[0].plain[0].argument", "expected an integer"},
      {R"([{"object": "Left", "component": "ResponseProbe", "operation": "Ping", "argument": 1}])",
       "objects[2].components[0].plain[0].argument", "takes no argument"},
      {R"([{"object": "Left", "component": "ResponseProbe", "operation": "Light",
            "argument": "Right"}])",
       "objects[2].components[0].plain[0].argument",
       "operation 'Light' of ResponseProbe needs its argument's object to have a ResponseLamp, "
       "and 'Right' has none"},
      {R"([{"asset": "Tally", "operation": "Add", "argument": 1},
           {"asset": "Nothing", "operation": "Add"}])",
       "objects[2].components[0].plain[1].asset", "no data asset 'Nothing'"},
      {R"([{"asset": "Tally", "object": "Left", "operation": "Add"}])",
       "objects[2].components[0].plain[0]", "either \"object\" and \"component\", or \"asset\""},
      {R"([{"object": "Left", "component": "ResponseProbe", "operatoin": "Ping"}])",
       "objects[2].components[0].plain[0]", "did you mean 'operation'"},
      {R"({"object": "Left"})", "objects[2].components[0].plain", "expected an array of calls"},
  };
  for (const BadCall& c : cases) {
    WriteScene("plain", c.calls);
    // Built anew for each case, once the scene file has been replaced.
    AssetLibrary library(folder.Path());
    try {
      library.ReadScene("Wiring");
      ADD_FAILURE() << "accepted " << c.calls;
    } catch (const DataError& error) {
      const std::string message = error.what();
      // The colon after the place closes the path; without it plain[0] would also be found in
      // plain[0].object.
      EXPECT_NE(message.find(library.SceneFile("Wiring") + ": " + c.where + ": "),
                std::string::npos)
          << message;
      EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace meteors
