#pragma once
// The dog companion on a real walkable mesh: the shipped player rig (player/SoldierPlayer) with
// its dog sight, attack button and dog cameras, and the shipped dog (companions/Dog), wired as a
// level wires them and ticked by the player's own dispatcher; the sound service.
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ai/DogScript.h"
#include "game/ai/DogSigth.h"
#include "game/core/OptimizeCodeForPlayer.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/missions/EnemyCount.h"
#include "walking_rig.h"

namespace dog_rig {

using engine::GameObject;
using engine::Vector3;
using game::CharacterStats;
using game::DogScript;
using game::DogSigth;
using soldier_rig::Soldier;
using soldier_rig::SoldierSpec;
using testing_support::Obj;

class SpyCount : public game::EnemyCount {
 public:
  int panels = 0;
  void ActiveObjectivePanel() override { ++panels; }
};

class DogField : public soldier_rig::WalkingField {
 protected:
  DogScript* dog = nullptr;
  DogSigth* sight = nullptr;
  engine::Animator* dogAnim = nullptr;
  GameObject* back = nullptr;
  GameObject* button = nullptr;
  GameObject* ring = nullptr;
  engine::Camera* camera = nullptr;
  GameObject* cameras[3] = {};
  GameObject* model = nullptr;
  GameObject* follow = nullptr;
  engine::AudioSource* sounds = nullptr;
  std::vector<std::unique_ptr<engine::AudioClip>> soundClips;

  void SetUp() override {
    WalkingField::SetUp();
    AddGround(80);
    AddSounds();
  }

  GameObject* rig = nullptr;

  // The shipped player rig with its feet at `at`, facing +z, and the level manager that knows it.
  void AddPlayerRig(Vector3 at = {0, 0, 0}) {
    rig = engine::Instantiate(w.world().LoadPrefab("player/SoldierPlayer"), at, engine::Quaternion{1, 0, 0, 0});
    ASSERT_NE(rig, nullptr);
    player = Find("FPS Player");
    fps = player->GetComponent<game::FPSPlayer>();
    game::FPSPlayer::Instance = fps;
    playerStats = player->GetComponent<CharacterStats>();
    back = Find("FPS Player/Player Back");
    GameObject* cam = Find("Look Pivot/Main Camera");
    camera = cam->GetComponent<engine::Camera>();
    sight = Find("FPS Player/DogSight")->GetComponent<DogSigth>();
    button = sight->DogAttackButton.get();
    ring = sight->ButtonRotatingImage->gameObject();
    for (int i = 0; i < 3; ++i) cameras[i] = sight->DogCameras.at(static_cast<size_t>(i)).get();
    model = sight->PlayerModelForDogAttack.get();
    follow = sight->FollowHandlingObj.get();
    GameObject* control = player;
    GameObject* canvas = Find("Canvas");
    Obj("Level").With<game::TempGameManager>([cam, control, canvas](game::TempGameManager& g) {
      g.CamObj = cam;
      g.Control = control;
      g.MainCanvas = canvas;
      g.CanvasesObjs = {canvas};
    }).Build();
    Sync();
  }

  // The shipped dog at `at`, following the player: the fields a level sets on the dog, the
  // player's dispatcher and its dog sight.
  void AddDog(Vector3 at) {
    GameObject* d = engine::Instantiate(w.world().LoadPrefab("companions/Dog"), at, engine::Quaternion{1, 0, 0, 0});
    ASSERT_NE(d, nullptr);
    dog = d->GetComponent<DogScript>();
    dog->Player = player;
    dog->PlayerBack = back;
    dog->Target = player;  // its creation takes the level's player as its target
    dogAnim = dog->Anim.get();
    player->GetComponent<game::OptimizeCodeForPlayer>()->dogScript = dog;
    sight->Dogs = {d};
    Sync();
  }

  // Moves the player's body to stand at `at` (its root stands above the feet).
  void MovePlayer(Vector3 at) {
    const Vector3 p = player->transform()->position();
    player->transform()->SetPosition({at.x, p.y + at.y, at.z});
    Sync();
  }

  GameObject* Find(const std::string& path) const {
    engine::Transform* t = rig->transform()->Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? t->gameObject() : nullptr;
  }

  // A soldier that stands where it is put (the scheduler does not tick it), with a head.
  Soldier AddTarget(const std::string& name, Vector3 at) {
    SoldierSpec spec;
    spec.name = name;
    spec.position = at;
    spec.team = 2;
    spec.everyCycle = false;
    Soldier s = AddSoldier(spec);
    manager->Paused = true;  // listed, but the scheduler steps nobody
    manager->overrideUpdateOrder.push_back(s.ai);
    return s;
  }

  void AddSounds() {
    GameObject* obj = Obj("Sounds").With<engine::AudioSource>().With<game::SoundEffectsHelper>().Build();
    auto* fx = obj->GetComponent<game::SoundEffectsHelper>();
    sounds = obj->GetComponent<engine::AudioSource>();
    fx->audioSource = sounds;
    auto clip = [this](const char* name) {
      soundClips.push_back(std::make_unique<engine::AudioClip>(name, 0.5f));
      return soundClips.back().get();
    };
    fx->DogBarkSound = clip("bark");
    fx->EnemyDogBiteSound = clip("bite");
    fx->GoGoSound = clip("gogo");
    fx->Chinese_GoGoSound = clip("gogo_zh");
  }

  int Heard(const std::string& clip) const { return sounds->PlayCount(clip); }
  float DogToPlayer() const { return FlatDistance(dog->gameObject(), player->transform()->position()); }
};

}  // namespace dog_rig
