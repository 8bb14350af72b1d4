#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"
#include "tutorial/tutorial_scenario_name.h"

namespace meteors {

template <class T>
class TypeBuilder;
template <class T>
class RecordBuilder;
class Button;
class Canvas;

// The tutorial's runner: a fixed sequence of short scenarios, each a fresh copy of its
// template under `scenariosContainer`, shown first with its instructions on a panel while
// time stands still. The panel's action button closes it and the player tries; the
// scenario's own objects report, through TutorialTrigger's events, a pass (the next
// scenario runs) or a failure (a fresh copy of the same one, from its designed starting
// positions, with its panel again). The last panel's action button leads to the level,
// and its second button is hidden. The tutorial stores nothing, and the back key does
// nothing here: the skip button and the last panel's button are the ways out.
//
// Decisions kept here:
//  - A pass reported while the last scenario runs is ignored: its panel is the way out.
//  - The instructions are phrase names, shown in English when the stored language is
//    exactly "English" and in Arabic otherwise.
//  - The panel's second button is bound in data; SkipTutorial is there for it.
class TutorialManager : public Component {
 public:
  struct TutorialScenario {
    int order = 0;
    TutorialScenarioName name;
    // Phrase names; an empty one leaves the panel without text.
    std::string englishInstructions;
    std::string arabicInstructions;
    const Template* scenario = nullptr;

    static void Describe(RecordBuilder<TutorialScenario>& record);
  };

  std::string currentLanguage;
  Ref<GameObject> tutorialPanel;
  // Unset, scenarios are made at the scene's root.
  Ref<GameObject> scenariosContainer;
  // Unset, leaving the tutorial shows no loading screen.
  Ref<Canvas> tutorialCanvas;
  std::vector<TutorialScenario> tutorialScenarios;
  int currentScenarioIndex = -1;
  TutorialScenario currentTutorialScenario;
  Ref<GameObject> currentScenario;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

  void ClosePanel();
  void GoToPlay();
  void SkipTutorial();

  // The order of the running scenario, or -1 before the first.
  int RunningScenarioOrder() const;
  bool IsPanelShown() const;

  static void Describe(TypeBuilder<TutorialManager>& type);

 private:
  void SortScenarios();
  void StartNextScenario();
  void RestartCurrentScenario();
  void RunScenario(const TutorialScenario& record);
  void DestroyCurrentScenario();
  void ShowPanel(const std::string& text);
  void UpdateActionButton();
  std::string Instructions(const TutorialScenario& record) const;

  std::vector<Button*> buttons_;
};

}  // namespace meteors
