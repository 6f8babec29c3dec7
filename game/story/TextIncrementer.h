#pragma once
// The head-shot counter: races its number from 1 to 35, one number a frame, showing a bullet hole
// at 10, 20 and 30, then hides the head-shot display half a second later.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Text;
}

namespace game {

class TextIncrementer : public engine::Behaviour {
 public:
  static engine::Ref<TextIncrementer> Instance;

  engine::Ref<engine::Text> TextObj;
  int i = 0;
  bool RunLoop = true;
  std::vector<engine::Ref<engine::GameObject>> BulletHolesObjs;

  void Start() override;
  void Update() override;
  void OnDisable() override;

  // Called for each head shot while the counter is live; a count under way goes on.
  void Reset();
  void DeactiveHeadShootObj();

 private:
  void Show(int number);
  int counted_ = 0;  // number of the count under way; 0 while none runs
};

}  // namespace game
