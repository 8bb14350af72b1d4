/*
 * Picks a skin by name and puts its picture on the renderer. UpdateShape reads the current skin's
 * name, and SetMeteorShape copies that skin's picture to the renderer and keeps its cracked
 * picture and break effect. ShowCrackedMeteor and GetPiecesEffect use what was kept, so
 * UpdateShape has to run before them.
 */
#include "meteors/meteor_shape_controller.h"

#include "platform/data/type_builder.h"
#include "progress/game_information.h"

namespace meteors {

namespace {
const TypeRegistration<MeteorShapeController> registration;
}  // namespace

void MeteorShapeController::MeteorSprite::Describe(RecordBuilder<MeteorSprite>& record) {
  record.Field<&MeteorSprite::image>("image")
      .Field<&MeteorSprite::imageCracked>("imageCracked")
      // May stay unset: the skin then breaks without a pieces effect.
      .Field<&MeteorSprite::pieces>("pieces")
      .Field<&MeteorSprite::name>("name");
}

void MeteorShapeController::Describe(TypeBuilder<MeteorShapeController>& type) {
  // Finds the game information, which cannot work made on demand.
  type.NeedsInScene<GameInformation>();
  type.Field<&MeteorShapeController::meteorNormalSprites>("meteorNormalSprites")
      .Field<&MeteorShapeController::meteorSolidSprites>("meteorSolidSprites");
  type.Requires<SpriteRenderer>();
}

void MeteorShapeController::OnCreate() { meteorSpriteRenderer = GetComponent<SpriteRenderer>(); }

void MeteorShapeController::UpdateShape(bool isSolid) {
  SetMeteorShape(GameInformation::Instance(GetWorld()).LoadCurrentMeteor(), isSolid);
}

void MeteorShapeController::SetMeteorShape(const std::string& currentMeteorName, bool isSolid) {
  const std::vector<MeteorSprite>& skins = isSolid ? meteorSolidSprites : meteorNormalSprites;
  // The first entry with the name wins; a later duplicate in the same list is never reached.
  for (const MeteorSprite& skin : skins) {
    if (skin.name != currentMeteorName) continue;
    meteorSpriteRenderer->sprite = skin.image;
    meteorCrackedSprite = skin.imageCracked;
    piecesEffect = skin.pieces;
    return;
  }
}

// Changes the renderer alone, so a repeated call has no further effect.
void MeteorShapeController::ShowCrackedMeteor() {
  if (!meteorCrackedSprite.IsEmpty()) meteorSpriteRenderer->sprite = meteorCrackedSprite;
}

}  // namespace meteors
