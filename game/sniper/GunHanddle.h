#pragma once
// The sniper rig's gun holder: picks the rifle chosen in the menu, hands the rig's inputs to the
// rifle in hand and gives the bullet-time controller that rifle's slow-motion camera points.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/sniper/Gun.h"

namespace engine {
class Camera;
class Image;
class Sprite;
}  // namespace engine

namespace game {

class FPSPlayer;

// The per-rifle scene points, index-parallel to the holder's rifles.
struct RespectiveGunsObjects {
  engine::Ref<engine::GameObject> ActiveObjForStartSlowMooPosition;
  engine::Ref<engine::Sprite> ScopeImage;
  engine::Ref<engine::GameObject> BulletTrail2;
  std::vector<engine::Ref<engine::GameObject>> SlowMooStartPos3Positions;
  std::vector<engine::Ref<engine::GameObject>> SlowMooStartLook3Positions;
};

class GunHanddle : public engine::Behaviour {
 public:
  static engine::Ref<GunHanddle> Instance;

  engine::Ref<engine::Camera> FPScamera;
  std::vector<engine::Ref<Gun>> Guns;  // filled from the rig's children when empty
  int GunIndex = 0;                    // the rifle in hand
  engine::Ref<Gun> CurrentGun;
  engine::Ref<FPSPlayer> fpsPlayer;
  engine::Ref<engine::Image> targetImage;  // shows the rifle's scope picture
  std::vector<RespectiveGunsObjects> respectiveGunsObjects;

  void Awake() override;
  void Start() override;

  void Shoot();
  void Zoom();
  void ZoomToggle();
  void Reload();
  void ZoomAdjust(int delta);
  void OffsetAdjust(int x, int y);
  void HoldBreath(int noiseMult);
  void SwitchGun(int index);
  void SwitchGun();

 private:
  void CopyPoints(const RespectiveGunsObjects& points);
};

}  // namespace game
