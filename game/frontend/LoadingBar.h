#pragma once
// The main menu's loading bar: fills in stages, prepares a level list and the analytics object
// on the way, starts the content download when full and then hands the loading panel over.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Sequence.h"

namespace engine {
class Image;
}

namespace game {

class LoadingBar : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> loadingbar;
  float speed = 0.2f;
  bool OnlyOnce = true;
  bool OnlyOnce1 = true;
  bool OnlyOnce2 = true;
  bool OnlyOnce3 = true;
  engine::Ref<engine::GameObject> LevelSelectionLackProblemFix;  // optional
  engine::Ref<engine::GameObject> AnalyticsManagerObj;           // optional

  void Awake() override;
  void Start() override;

  engine::Sequence myUpdate();
  void ShowBanner();

 private:
  void PrepareLevelList();
  void Finish();
  bool finished_ = false;
};

}  // namespace game
