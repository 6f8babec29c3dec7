#pragma once
// Whether the advert network has a rewarded advert for the device that plays to its end. No
// network is reached from here: the runner and tests say what it would answer. False (no fill)
// unless told otherwise.
namespace engine {

class AdvertFill {
 public:
  static bool rewarded();
  static void SetRewarded(bool completes);
};

}  // namespace engine
