#pragma once
// Fetches a bundle on its first frame, without the cache, and places one named asset from it.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Sequence.h"

namespace game {

class BundleWebLoader : public engine::Behaviour {
 public:
  std::string bundleUrl;  // empty: the address content/bundle.json publishes the bundle at
  std::string assetName = "BundledObject";

  void Start() override;

 private:
  engine::Sequence Fetch();
};

}  // namespace game
