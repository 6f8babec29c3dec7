#pragma once
// The player's step sounds, chosen by the ground's tag or the terrain texture underfoot and
// played by the walk's animation events. The walker writes `materialType` and `onTerrain` and
// plays the landing clips kept here.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"

namespace game {

class FPSRigidBodyWalker;
class FPSPlayer;
class InputControl;

class Footsteps : public engine::Behaviour {
 public:
  using Clips = std::vector<engine::Ref<engine::AudioClip>>;

  static engine::Ref<Footsteps> Instance;

  engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
  engine::Ref<FPSPlayer> FPSPlayerComponent;
  engine::Ref<InputControl> InputComponent;
  engine::Ref<engine::GameObject> playerObj;

  std::string materialType;  // tag of the ground, written by the walker
  float volumeAmt = 1;
  engine::Ref<engine::AudioClip> footStepClip;

  int terrainIndex = 0;
  bool onTerrain = false;  // written by the walker

  int dirtTerrainIndex1 = 0;
  int dirtTerrainIndex2 = -1;
  int dirtTerrainIndex3 = -1;
  float dirtStepVol = 1;
  Clips dirtSteps;

  int stoneTerrainIndex1 = 0;
  int stoneTerrainIndex2 = -1;
  int stoneTerrainIndex3 = -1;
  float stoneStepVol = 1;
  Clips stoneSteps;

  int grassTerrainIndex1 = 0;
  int grassTerrainIndex2 = -1;
  int grassTerrainIndex3 = -1;
  float grassStepVol = 1;
  Clips grassSteps;

  int gravelTerrainIndex1 = 0;
  int gravelTerrainIndex2 = -1;
  int gravelTerrainIndex3 = -1;
  float gravelStepVol = 1;
  Clips gravelSteps;

  int sandTerrainIndex1 = 0;
  int sandTerrainIndex2 = -1;
  int sandTerrainIndex3 = -1;
  float sandStepVol = 1;
  Clips sandSteps;

  float defaultStepVol = 1;
  Clips defaultSteps;
  float woodStepVol = 1;
  Clips woodSteps;
  float metalStepVol = 1;
  Clips metalSteps;
  float waterSoundVol = 1;
  Clips waterSounds;
  float climbSoundVol = 1;
  Clips climbSounds;
  float proneStepVol = 1;
  Clips proneSteps;

  // Landing clips, played by the walker.
  engine::Ref<engine::AudioClip> dirtLand;
  engine::Ref<engine::AudioClip> metalLand;
  engine::Ref<engine::AudioClip> woodLand;
  engine::Ref<engine::AudioClip> waterLand;
  engine::Ref<engine::AudioClip> stoneLand;
  float foliageRustleVol = 1;
  Clips foliageRustles;

  engine::Ref<engine::AudioSource> aSource;  // made in Init
  engine::Ref<engine::Terrain> terrain;
  engine::Ref<engine::TerrainData> terrainData;
  engine::Vector3 terrainPos{0, 0, 0};

  bool FootStepSound = true;  // master switch; cinematics turn it off

  virtual void Init();
  void FootstepSfx();
  int GetTerrainTextureIndex(engine::Vector3 WorldPos);
  std::vector<float> GetTexturesAtPoint(engine::Vector3 WorldPos);
};

}  // namespace game
