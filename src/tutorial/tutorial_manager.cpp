/*
 * Steps through a sorted list of scenarios, freezing time while the instructions show and letting
 * it run once the panel closes. OnCreate sorts the list before OnStart runs the first scenario;
 * after that TutorialTrigger's two events drive StartNextScenario and RestartCurrentScenario,
 * which both destroy the old copy and meet in RunScenario. A step changes the index, the record
 * and the copy together, while a restart replaces only the copy.
 */
#include "tutorial/tutorial_manager.h"

#include <algorithm>

#include "core/game_names.h"
#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/scene/world.h"
#include "platform/services/localization.h"
#include "platform/services/platform_services.h"
#include "platform/storage/settings_store.h"
#include "platform/time/clock.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "screens/loading_screen_manager.h"
#include "tutorial/tutorial_trigger.h"

namespace meteors {

namespace {

const TypeRegistration<TutorialManager> registration;

constexpr double kRunning = 1;
constexpr double kFrozen = 0;
constexpr float kNoRotation = 0;

}  // namespace

void TutorialManager::TutorialScenario::Describe(RecordBuilder<TutorialScenario>& record) {
  record.Field<&TutorialScenario::order>("order")
      .Within(-DataLimits::kAmount, DataLimits::kAmount)
      .Field<&TutorialScenario::name>("name")
      .Field<&TutorialScenario::englishInstructions>("englishInstructions")
      .Field<&TutorialScenario::arabicInstructions>("arabicInstructions")
      .Field<&TutorialScenario::scenario>("scenario")
      .Required();
}

void TutorialManager::Describe(TypeBuilder<TutorialManager>& type) {
  type.Field<&TutorialManager::tutorialPanel>("tutorialPanel")
      .Required()
      .TargetRequiresInChildren<Text>()
      .Field<&TutorialManager::scenariosContainer>("scenariosContainer")
      .Field<&TutorialManager::tutorialCanvas>("tutorialCanvas")
      .Field<&TutorialManager::tutorialScenarios>("tutorialScenarios")
      .Required()
      // The action and skip buttons, the first two below the object, hidden or not.
      .AtLeastInChildren<Button>(2)
      .Operation<&TutorialManager::ClosePanel>("ClosePanel")
      .Operation<&TutorialManager::GoToPlay>("GoToPlay")
      .Operation<&TutorialManager::SkipTutorial>("SkipTutorial");
}

void TutorialManager::OnCreate() {
  currentLanguage = GetServices().GetSettings().GetString(Localization::kLanguageKey);
  LoadingScreenManager::Instance(GetWorld()).GetCurrentSceneCanvas(tutorialCanvas.Get());
  SortScenarios();
}

void TutorialManager::OnEnable() {
  TutorialTrigger::NextScenario.Add(this, [this] { StartNextScenario(); });
  TutorialTrigger::RestartScenario.Add(this, [this] { RestartCurrentScenario(); });
}

// The handlers capture a bare this, so they are taken off whenever the component is disabled;
// enabling it adds them again.
void TutorialManager::OnDisable() {
  TutorialTrigger::NextScenario.Remove(this);
  TutorialTrigger::RestartScenario.Remove(this);
}

void TutorialManager::OnStart() { StartNextScenario(); }

// The sort is stable, so records with equal order run as they are listed in data.
// currentScenarioIndex counts places in this sorted list, not order values.
void TutorialManager::SortScenarios() {
  std::ranges::stable_sort(tutorialScenarios, std::less<>(), &TutorialScenario::order);
}

void TutorialManager::StartNextScenario() {
  const int last = static_cast<int>(tutorialScenarios.size()) - 1;
  // With three scenarios last is 2, so a pass at index 2 changes nothing, not even the time scale.
  // An empty list makes last -1, which equals the starting index, so nothing runs.
  if (currentScenarioIndex >= last) return;
  DestroyCurrentScenario();
  GetClock().SetTimeScale(kFrozen);
  ++currentScenarioIndex;
  currentTutorialScenario = tutorialScenarios[static_cast<std::size_t>(currentScenarioIndex)];
  RunScenario(currentTutorialScenario);
}

void TutorialManager::RestartCurrentScenario() {
  // Before the first scenario there is no record to run again.
  if (currentScenarioIndex < 0) return;
  DestroyCurrentScenario();
  RunScenario(currentTutorialScenario);
  GetClock().SetTimeScale(kFrozen);
}

void TutorialManager::RunScenario(const TutorialScenario& record) {
  GameObject& copy = Object().GetWorld()->Instantiate(*record.scenario, Vec3{}, kNoRotation);
  currentScenario = &copy;
  copy.SetParent(scenariosContainer.Get(), true);
  copy.SetActive(true);
  ShowPanel(Instructions(record));
  UpdateActionButton();
}

// This class reads the language from the settings once, in OnCreate, so a later change of the
// stored value doesn't reach these texts.
std::string TutorialManager::Instructions(const TutorialScenario& record) const {
  const Localization& localization = GetServices().GetLocalization();
  if (currentLanguage == Localization::kEnglish) {
    return localization.TranslateIn(Localization::kEnglish, record.englishInstructions);
  }
  return localization.TranslateIn(Localization::kArabic, record.arabicInstructions);
}

// Before the first run the reference is empty and nothing is destroyed. It isn't cleared here, as
// both callers go on to RunScenario, which sets it anew.
void TutorialManager::DestroyCurrentScenario() {
  if (GameObject* copy = currentScenario.Get()) Object().GetWorld()->Destroy(*copy);
}

void TutorialManager::ShowPanel(const std::string& text) {
  tutorialPanel->SetActive(true);
  Text& label = *tutorialPanel->GetComponentInChildren<Text>();
  label.alignment = TextAnchor::MiddleCenter;
  label.SetText(text);
}

void TutorialManager::UpdateActionButton() {
  buttons_.clear();
  // Hidden ones too: the skip button stays hidden once the last scenario has shown.
  Object().GetComponentsInChildren(buttons_, true);
  Button& action = *buttons_.front();
  // The same button serves every scenario; without this, each showing would add one more handler,
  // and a single press would run ClosePanel several times.
  action.RemoveRunTimeHandlers();
  const bool isLast = currentScenarioIndex == static_cast<int>(tutorialScenarios.size()) - 1;
  if (isLast) {
    action.AddClickHandler(*this, "GoToPlay");
    // Relies on the two buttons that Describe demands, with the skip button second among the
    // children.
    buttons_.at(1)->Object().SetActive(false);
  }
  // Added on the last panel as well, where one press then both loads the level and sets time
  // running.
  action.AddClickHandler(*this, "ClosePanel");
}

void TutorialManager::ClosePanel() {
  tutorialPanel->SetActive(false);
  GetClock().SetTimeScale(kRunning);
}

void TutorialManager::GoToPlay() {
  LoadingScreenManager::Instance(GetWorld()).LoadScene(SceneNames::kLevel.Name());
}

void TutorialManager::SkipTutorial() { GoToPlay(); }

// Gives the record's own order, not its place in the list: with orders 10 and 20 the second
// scenario gives 20.
int TutorialManager::RunningScenarioOrder() const {
  if (currentScenarioIndex < 0) return -1;
  return currentTutorialScenario.order;
}

bool TutorialManager::IsPanelShown() const {
  return tutorialPanel && tutorialPanel->ActiveInHierarchy();
}

}  // namespace meteors
