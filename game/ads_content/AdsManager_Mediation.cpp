/*
 * Answers advert requests through the caller's callback before the request returns, and publishes
 * one manager as Instance.
 */
#include "game/ads_content/AdsManager_Mediation.h"

#include "engine/device/AdvertFill.h"
#include "engine/device/Device.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<AdsManager_Mediation> AdsManager_Mediation::Instance;

KESTREL_STATICS(AdsManager_Mediation) {
  AdsManager_Mediation::Instance = nullptr;
}

void AdsManager_Mediation::Awake() {
  // The first manager to awake takes the slot; a later one is neither registered nor destroyed
  // here.
  if (!Instance) Instance = this;
}

void AdsManager_Mediation::ShowRewardedAd(const std::function<void(bool)>& actionAfterAd) {
  // With nobody to answer, neither the network state nor the advert fill is asked.
  if (!actionAfterAd) return;
  const bool online = engine::Device::internetReachability() != engine::NetworkReachability::NotReachable;
  // Being offline ends the test early, so the fill is asked only when online.
  const bool rewarded = online && engine::AdvertFill::rewarded();
  // The network's answer comes back into game code like any other callback.
  engine::Guarded(this, "ShowRewardedAd", [&] { actionAfterAd(rewarded); });
}

void AdsManager_Mediation::ShowInterstitial(float, const std::function<void(bool)>& actionAfterAd) {
  if (actionAfterAd) actionAfterAd(false);
}

void AdsManager_Mediation::ShowBanner(BannerType, BannerPosition) {}

void AdsManager_Mediation::HideBanner(BannerType) {}

KESTREL_COMPONENT(AdsManager_Mediation, Behaviour) {
}

}  // namespace game
