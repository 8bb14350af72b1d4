/*
 * Reads a scenario name from data as a plain string and takes it over only on an exact match with
 * an entry of kKnown; on a mismatch the value stays as it was and the load context gets the
 * failure.
 */
#include "tutorial/tutorial_scenario_name.h"

#include <algorithm>
#include <vector>

#include "platform/data/load_context.h"
#include "platform/data/spelling_hint.h"

namespace meteors {

void FieldCodec<TutorialScenarioName>::Load(TutorialScenarioName& value, const DataNode& node,
                                            LoadContext& context) {
  std::string name;
  FieldCodec<std::string>::Load(name, node, context);
  if (std::ranges::find(TutorialScenarioName::kKnown, name) != TutorialScenarioName::kKnown.end()) {
    value = TutorialScenarioName(name);
    return;
  }
  const std::vector<std::string> known(TutorialScenarioName::kKnown.begin(),
                                       TutorialScenarioName::kKnown.end());
  const std::string closest = ClosestName(name, known);
  // With no close name to suggest, the message lists all the known ones instead.
  const std::string hint =
      closest.empty() ? "expected one of " + JoinNames(known) : "did you mean '" + closest + "'?";
  context.Fail("unknown scenario name '" + name + "'; " + hint);
}

}  // namespace meteors
