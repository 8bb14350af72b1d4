#pragma once

#include <string>
#include <vector>

#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"

namespace meteors {

template <class T>
class TypeBuilder;

// The meteor's look: the picture of the chosen skin, normal or solid, with the skin's
// cracked picture and break effect kept for later. It sits on the meteor's picture object,
// next to the SpriteRenderer it drives.
//
// A skin name that has no entry in the list changes nothing: the picture, the cracked
// picture and the break effect stay those of the skin applied last, and nothing is
// logged. The data must list every skin the shop can make current; inventing a
// substitute would hide a gap in it. For the same reason a crack without a cracked
// picture keeps the picture shown rather than leaving the meteor invisible.
class MeteorShapeController : public Component {
 public:
  // One skin's pictures and break effect.
  struct MeteorSprite {
    Sprite image;
    Sprite imageCracked;
    const Template* pieces = nullptr;
    // Compared exactly, case and all, with the current skin name.
    std::string name;

    static void Describe(RecordBuilder<MeteorSprite>& record);
  };

  std::vector<MeteorSprite> meteorNormalSprites;
  std::vector<MeteorSprite> meteorSolidSprites;
  // The SpriteRenderer on this object, found when the component is created.
  Ref<SpriteRenderer> meteorSpriteRenderer;
  Sprite meteorCrackedSprite;
  const Template* piecesEffect = nullptr;

  void OnCreate() override;

  // Applies the current skin, which also takes away a crack left from an earlier life.
  void UpdateShape(bool isSolid);
  void ShowCrackedMeteor();
  const Template* GetPiecesEffect() const { return piecesEffect; }

  static void Describe(TypeBuilder<MeteorShapeController>& type);

 private:
  void SetMeteorShape(const std::string& currentMeteorName, bool isSolid);
};

}  // namespace meteors
