#include "game/core/OrnObjectPool.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/missions/TempGameManager.h"
#include "game/player/CameraControl.h"

namespace game {

using engine::GameObject;

engine::Ref<OrnObjectPool> OrnObjectPool::instance;

KESTREL_STATICS(OrnObjectPool) { OrnObjectPool::instance = nullptr; }

KESTREL_RECORD(MultiDimensionalPool) {
  t.Field("blueprint", &MultiDimensionalPool::blueprint);
  t.Field("poolSize", &MultiDimensionalPool::poolSize);
  t.Field("nextActive", &MultiDimensionalPool::nextActive);
  t.Field("ignorePlayerCollision", &MultiDimensionalPool::ignorePlayerCollision);
  t.Field("pooledObjs", &MultiDimensionalPool::pooledObjs);
}

KESTREL_COMPONENT(OrnObjectPool, Behaviour) {
  t.Field("objRegistry", &OrnObjectPool::objRegistry);
  t.Method("Init", &OrnObjectPool::Init);
  t.Method("DisableBulletShell", &OrnObjectPool::DisableBulletShell);
}

void OrnObjectPool::Awake() { instance = this; }

void OrnObjectPool::FindWalkerCapsule() {
  // The walker sits on the rig's player body; a scene without the rig has no capsule to spare.
  if (!TempGameManager::Instance || !TempGameManager::Instance->CamObj) return;
  auto* rig = TempGameManager::Instance->CamObj->GetComponent<CameraControl>();
  if (!rig || !rig->playerObj) return;
  FPSWalkerCapsule = rig->playerObj->GetComponent<engine::Collider>();
}

void OrnObjectPool::IgnorePlayer(GameObject* copy) {
  // Only colliders in the physics world can be paired (an inactive copy is told on hand-out).
  if (!FPSWalkerCapsule || !copy->activeInHierarchy() || !FPSWalkerCapsule->isActiveAndEnabled()) return;
  auto* collider = copy->GetComponent<engine::Collider>();
  if (collider && collider->isActiveAndEnabled()) engine::Physics::IgnoreCollision(collider, FPSWalkerCapsule.get());
}

namespace {
constexpr int kMaxPoolSize = 1000;
}  // namespace

void OrnObjectPool::Init() {
  FindWalkerCapsule();
  myTransform = transform();
  for (std::size_t e = 0; e < objRegistry.size(); ++e) {
    MultiDimensionalPool& entry = objRegistry[e];
    // The size comes from content: a typo must not allocate until memory runs out.
    if (entry.poolSize > kMaxPoolSize) {
      engine::Log::Error("OrnObjectPool: objRegistry[" + std::to_string(e) + "].poolSize " +
                         std::to_string(entry.poolSize) + " is above the limit of " + std::to_string(kMaxPoolSize) +
                         "; the pool holds " + std::to_string(kMaxPoolSize));
      entry.poolSize = kMaxPoolSize;
    }
    for (int i = 0; i < entry.poolSize; ++i) {
      if (!entry.blueprint) continue;
      GameObject* copy = engine::Instantiate(entry.blueprint.get(), myTransform->position(), myTransform->rotation());
      if (!copy) continue;
      if (entry.ignorePlayerCollision) IgnorePlayer(copy);
      copy->SetActive(false);
      entry.pooledObjs.emplace_back(copy);
      copy->transform()->SetParent(myTransform.get());
    }
  }
}

GameObject* OrnObjectPool::SpawnPooledObj(int objRegIndex, const engine::Vector3& spawnPosition,
                                          const engine::Quaternion& spawnRotation) {
  MultiDimensionalPool& entry = objRegistry.at(static_cast<size_t>(objRegIndex));
  engine::Ref<GameObject>& slot = entry.pooledObjs.at(static_cast<size_t>(entry.nextActive));
  // A copy that went with what it hit (a slug's blast, an arrow in a destroyed body) is made
  // anew, so the ring never hands out a destroyed object.
  if (!slot && entry.blueprint) {
    engine::Transform* home = transform();
    slot = engine::Instantiate(entry.blueprint.get(), home->position(), home->rotation());
    slot->SetActive(false);
    slot->transform()->SetParent(home);
  }
  GameObject& obj = *slot;
  obj.SetActive(true);
  // Deactivation clears a collider's ignore list, so the copy is told again each time it comes out.
  if (entry.ignorePlayerCollision) IgnorePlayer(&obj);
  obj.transform()->SetPositionAndRotation(spawnPosition, spawnRotation);
  ++entry.nextActive;
  if (entry.nextActive >= static_cast<int>(entry.pooledObjs.size())) entry.nextActive = 0;
  return &obj;
}

GameObject* OrnObjectPool::RecyclePooledObj(int objRegIndex, GameObject* obj) {
  if (!engine::Alive(obj)) throw engine::MissingReference("RecyclePooledObj: the object to recycle is gone");
  // Thrown grenades are instantiated, never pooled.
  if (obj->GetName() == "Grenade(Clone)") return nullptr;
  MultiDimensionalPool& entry = objRegistry.at(static_cast<size_t>(objRegIndex));
  for (auto& pooled : entry.pooledObjs) {
    if (pooled.get() == obj) {
      obj->transform()->SetParent(myTransform.get());
      obj->SetActive(false);
      return obj;
    }
  }
  throw std::invalid_argument("RecyclePooledObj: '" + obj->GetName() + "' is not a copy of pool entry " +
                              std::to_string(objRegIndex));
}

void OrnObjectPool::DisableBulletShell() {
  if (engine::PlayerPrefs::GetInt("SoldierMode") == 0) return;
  for (size_t e : {size_t{1}, size_t{2}}) {
    MultiDimensionalPool& entry = objRegistry.at(e);
    for (int i = 0; i < entry.poolSize; ++i) entry.pooledObjs.at(static_cast<size_t>(i))->SetActive(false);
  }
}

}  // namespace game
