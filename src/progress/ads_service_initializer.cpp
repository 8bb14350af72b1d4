/*
 * Starts the ad service when the object is created, after the singleton's own creation step,
 * unless it already reports itself initialized.
 */
#include "progress/ads_service_initializer.h"

#include "platform/data/type_builder.h"
#include "platform/services/platform_services.h"

namespace meteors {

namespace {
const TypeRegistration<AdsServiceInitializer> registration;
}  // namespace

void AdsServiceInitializer::OnCreate() {
  Singleton::OnCreate();
  AdService& ads = GetServices().GetAds();
  if (!ads.IsInitialized()) ads.Initialize();
}

}  // namespace meteors
