/*
 * Puts a copy of the template on screen for each video the ad service shows, and ties it to that
 * service. Connect registers a listener that runs Show, which fills in the copy's pointers before
 * the world adopts it. The copy's descendants then read the countdown through SecondsLeft and
 * SecondsWatched, until OnFrame finds the video over and destroys the whole object.
 */
#include "platform/services/ad_overlay.h"

#include <memory>
#include <string>

#include "platform/assets/asset_library.h"
#include "platform/data/data_error.h"
#include "platform/data/type_builder.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/services/ad_service.h"

namespace meteors {

namespace {
const TypeRegistration<AdOverlay> registration;
}  // namespace

void AdOverlay::Describe(TypeBuilder<AdOverlay>& type) {
  type.Operation<&AdOverlay::CloseVideo>("CloseVideo");
}

void AdOverlay::Connect(World& world, AdService& ads, const Localization& localization,
                        AssetLibrary& assets) {
  ads.SetShowListener(
      [&world, &ads, &localization, &assets] { Show(world, ads, localization, assets); });
}

AdOverlay* AdOverlay::Showing(const World& world) { return world.FindFirstComponent<AdOverlay>(); }

void AdOverlay::Show(World& world, AdService& ads, const Localization& localization,
                     AssetLibrary& assets) {
  // Copied and checked before it joins the world, so a bad template leaves nothing behind.
  std::unique_ptr<GameObject> copy = World::CopyDetached(assets.GetTemplate(kTemplate).Root());
  auto* overlay = copy->GetComponent<AdOverlay>();
  if (!overlay) {
    throw DataError(assets.TemplateFile(kTemplate) +
                    ": components: the root has no AdOverlay, which ties the copy to the video");
  }
  // Set before adoption because AdVideoStreak::OnCreate already reads SecondsWatched, which
  // dereferences ads_.
  overlay->ads_ = &ads;
  overlay->localization_ = &localization;
  // Searched before Adopt, so the lookup can only find an older overlay, never the new copy.
  if (AdOverlay* previous = Showing(world)) world.Destroy(previous->Object());
  world.SurviveSceneLoads(world.Adopt(std::move(copy)));
}

void AdOverlay::OnFrame() {
  if (!ads_->IsShowing()) Object().GetWorld()->Destroy(Object());
}

void AdOverlay::CloseVideo() { ads_->CloseVideo(); }

double AdOverlay::SecondsLeft() const { return ads_->SecondsLeft(); }

// With 3.5 of the 5 seconds left this gives 1.5; with no video showing it gives the full 5.
double AdOverlay::SecondsWatched() const { return AdService::kVideoSeconds - SecondsLeft(); }

}  // namespace meteors
