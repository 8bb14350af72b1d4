#pragma once

#include "platform/scene/component.h"

namespace meteors {

template <class T>
class TypeBuilder;

// Lays out everything under its object as a mirror image when the current language reads
// from the right: each element's anchors, pivot and offset swap sides, so a row that
// starts with a picture on the left starts with it on the right. Texts mirror their own
// alignment through LocalizedText. Done once, when created.
class RightToLeftMirror : public Component {
 public:
  static void Describe(TypeBuilder<RightToLeftMirror>& type);

  void OnCreate() override;
};

}  // namespace meteors
