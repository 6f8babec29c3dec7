#pragma once
// What the pick-up tests add to the armoury level: the scene's object pool with positional sound
// players in entry 0 (a sound counts as played when a player holds its clip) and room for more
// entries, and clips to hand to the pick-ups.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/core/OrnObjectPool.h"
#include "game/core/TempAudioTimer.h"
#include "game/player/FPSPlayer.h"
#include "support/ObjectBuilder.h"
#include "tests/game/weapons/armoury_rig.h"

namespace game::testing_pickups {

struct PickupPool {
  OrnObjectPool* pool = nullptr;
  std::vector<engine::AudioSource*> players;
  std::vector<std::unique_ptr<engine::AudioClip>> clips;

  engine::Ref<engine::AudioClip> Clip(const std::string& name) {
    clips.push_back(std::make_unique<engine::AudioClip>(name, 0.3f));
    return clips.back().get();
  }
  int Played(const engine::Ref<engine::AudioClip>& clip) const {
    int n = 0;
    for (const engine::AudioSource* s : players) n += s->clip == clip ? 1 : 0;
    return n;
  }
};

// The pool with `entries` registry entries; entry 0 holds `players` sound players.
inline PickupPool BuildPickupPool(int entries = 4, int players = 8) {
  PickupPool p;
  p.pool = testing_support::Obj("Object Pool").At({0, -100, 0}).With<OrnObjectPool>().Build()->GetComponent<OrnObjectPool>();
  p.pool->myTransform = p.pool->transform();
  p.pool->objRegistry.resize(static_cast<size_t>(entries));
  for (int i = 0; i < players; ++i) {
    engine::GameObject* copy = testing_support::Obj("Sound Player")
                                   .Inactive()
                                   .With<engine::AudioSource>([](engine::AudioSource& s) { s.playOnAwake = false; })
                                   .With<TempAudioTimer>()
                                   .Build(p.pool->transform());
    copy->GetComponent<TempAudioTimer>()->aSource = copy->GetComponent<engine::AudioSource>();
    p.pool->objRegistry[0].pooledObjs.emplace_back(copy);
    p.players.push_back(copy->GetComponent<engine::AudioSource>());
  }
  p.pool->objRegistry[0].poolSize = players;
  return p;
}

// The armoury level (slot 0 "Frag Grenade", then "Slot 1".., slot 1 carried and in hand) with
// the pool and its player known to the game.
struct PickupLevel : testing_armoury::ArmouryLevel {
  PickupPool pool;

  explicit PickupLevel(int slotCount = 2) : ArmouryLevel(slotCount) {
    pool = BuildPickupPool();
    Start({1}, 1);
    FPSPlayer::Instance = r.player;
  }
  void Fill(int slot, int ammo, int maxAmmo, int refill = 0) {
    WeaponBehavior& w = *r.Slot(slot);
    w.ammo = ammo;
    w.maxAmmo = maxAmmo;
    w.AmmoToRefil = refill;
  }
};

}  // namespace game::testing_pickups
