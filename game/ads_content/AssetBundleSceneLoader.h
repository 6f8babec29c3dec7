#pragma once
// The content-bundle loader. It lives on across scene loads (the first one stays, later copies
// remove themselves) and holds the bundle fetched in this run. Until a download has been
// recorded, every copy's creation locks soldier levels 22 onward again by resetting the progress
// of levels 21 to 31, keeping a note of what was completed; the first recorded download gives
// those completions back. Three starts (the menu's loading bar, a weapon's download prompt, the
// level download prompt) each run the download routine; each frame shows its progress, and
// completion or failure gives the menu's download panels back.
#include <memory>
#include <string>

#include "engine/net/AssetBundle.h"
#include "engine/net/BundleDownload.h"
#include "engine/scene/Component.h"
#include "engine/scene/Sequence.h"

namespace engine {
class Image;
}

namespace game {

class AssetBundleSceneLoader : public engine::Behaviour {
 public:
  static engine::Ref<AssetBundleSceneLoader> Instance;

  std::string url;  // empty: the address content/bundle.json publishes the bundle at
  int downloaded = 0;
  engine::Ref<engine::AssetBundle> bundle;  // the bundle loaded in this run; null until then
  engine::Ref<engine::Image> progressbar;
  engine::Ref<engine::Image> progressbar_WeaponPanel;
  engine::Ref<engine::Image> progressbar_LevelPanel;
  float progress = 0;
  std::shared_ptr<engine::BundleFetch> www;  // the newest fetch; null once released
  int version = 0;
  bool StartTheProcess = false;
  bool StartTheProcess_WeaponPanel = false;
  bool StartTheProcess_LevelPanel = false;

  void Awake() override;
  void Update() override;

  void StartDownloading();
  void StartDownloading_WeaponPanel(engine::Image* Bar);
  void StartDownloading_LevelPanel(engine::Image* Bar);
  engine::Sequence DownloadBundle();
  void LevelHandling();
  void ClearCacheExample();

  // The address fetched: `url`, or the published one when the scene leaves it empty.
  std::string Address() const;

 private:
  void Record();
  void Completion();
  void FailurePath();
};

}  // namespace game
