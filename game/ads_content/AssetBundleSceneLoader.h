#pragma once
// The content-bundle loader. It lives on across scene loads: the first one stays, later copies
// remove themselves. The download itself comes later; `bundle` is set once a bundle is loaded.
#include "engine/net/AssetBundle.h"
#include "engine/scene/Component.h"

namespace game {

class AssetBundleSceneLoader : public engine::Behaviour {
 public:
  static engine::Ref<AssetBundleSceneLoader> Instance;

  engine::Ref<engine::AssetBundle> bundle;  // the bundle loaded in this run; null until then

  void Awake() override;

  // The automatic start from the main menu's loading bar; the download itself comes later.
  void StartDownloading();
};

}  // namespace game
