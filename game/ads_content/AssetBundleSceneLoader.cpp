/*
 * Keeps one loader registered as Instance across scene loads, and answers a download request with
 * a log line.
 */
#include "game/ads_content/AssetBundleSceneLoader.h"

#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/World.h"

namespace game {

engine::Ref<AssetBundleSceneLoader> AssetBundleSceneLoader::Instance;

KESTREL_STATICS(AssetBundleSceneLoader) { AssetBundleSceneLoader::Instance = nullptr; }

void AssetBundleSceneLoader::Awake() {
  // The identity test keeps a repeated Awake from destroying the registered loader's own object.
  if (Instance && Instance.get() != this) {
    engine::Destroy(gameObject());
    // Leaving here keeps a duplicate from replacing Instance just before it goes away.
    return;
  }
  Instance = this;
  engine::DontDestroyOnLoad(gameObject());
}

void AssetBundleSceneLoader::StartDownloading() {
  engine::Debug::Log("AssetBundleSceneLoader: content downloads come in a later version");
}

KESTREL_COMPONENT(AssetBundleSceneLoader, Behaviour) {
  t.Field("bundle", &AssetBundleSceneLoader::bundle);
  t.Method("StartDownloading", &AssetBundleSceneLoader::StartDownloading);
}

}  // namespace game
