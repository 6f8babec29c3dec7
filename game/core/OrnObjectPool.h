#pragma once
// The scene's pool of pre-made objects (positional sound players, ejected shells, bullet trails),
// addressed by registry index: 0 sound players, 1 and 2 shells, 20 soldier trails, 21 turret trails.
// Copies are handed out in a ring; a full ring reuses the oldest copy, and a destroyed copy is
// replaced by a new one from the entry's template when its turn comes.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Collider;
}

namespace game {

// One registry entry: a template and its copies.
struct MultiDimensionalPool {
  engine::Ref<engine::GameObject> blueprint;
  int poolSize = 0;
  int nextActive = 0;
  bool ignorePlayerCollision = false;
  std::vector<engine::Ref<engine::GameObject>> pooledObjs;
};

class OrnObjectPool : public engine::Behaviour {
 public:
  static engine::Ref<OrnObjectPool> instance;

  engine::Ref<engine::Collider> FPSWalkerCapsule;
  engine::Ref<engine::Transform> myTransform;
  std::vector<MultiDimensionalPool> objRegistry;

  void Awake() override;
  // Makes every entry's copies; called once per scene by the player dispatcher or the sniper rig.
  void Init();
  engine::GameObject* SpawnPooledObj(int objRegIndex, const engine::Vector3& spawnPosition,
                                     const engine::Quaternion& spawnRotation);
  engine::GameObject* RecyclePooledObj(int objRegIndex, engine::GameObject* obj);
  // Puts the ejected shells away before a cinematic (soldier mode only).
  void DisableBulletShell();

 private:
  void FindWalkerCapsule();
  void IgnorePlayer(engine::GameObject* copy);
};

}  // namespace game
