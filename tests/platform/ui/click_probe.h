/*
 * Provides a component whose operations serve as click handlers and record each call as text. The
 * type description makes the label and the operations available by name, and the registration at
 * the end hands the type over at program start.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/data/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"

namespace meteors::testing {

// Click handlers of the tests: each writes "label.Operation(argument)" into the log.
class ClickProbe : public Component {
 public:
  // Shared by all probes and not owned. While it is null nothing is recorded, but panels and
  // buttons still change.
  static inline std::vector<std::string>* log = nullptr;
  std::string label = "probe";

  void First() { Add("First"); }
  void Second() { Add("Second"); }
  void ClosePanel(GameObject* panel) {
    Add("ClosePanel(" + (panel ? panel->Name() : std::string("null")) + ")");
    if (panel) panel->SetActive(false);
  }
  void Disable(Button* button) {
    Add("Disable(" + (button ? button->Object().Name() : std::string("null")) + ")");
    if (button) button->interactable = false;
  }

  static void Describe(TypeBuilder<ClickProbe>& type) {
    type.Field<&ClickProbe::label>("label")
        .Operation<&ClickProbe::First>("First")
        .Operation<&ClickProbe::Second>("Second")
        .Operation<&ClickProbe::ClosePanel>("ClosePanel")
        .Operation<&ClickProbe::Disable>("Disable");
  }

 private:
  void Add(const std::string& call) {
    if (log) log->push_back(label + "." + call);
  }
};

// Being inline, it exists once however many files include this header.
inline const TypeRegistration<ClickProbe> clickProbeRegistration;

}  // namespace meteors::testing
