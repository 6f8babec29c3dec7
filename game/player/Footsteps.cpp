#include "game/player/Footsteps.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/InputControl.h"

namespace game {

engine::Ref<Footsteps> Footsteps::Instance;

KESTREL_STATICS(Footsteps) { Footsteps::Instance = nullptr; }

void Footsteps::Init() {}

void Footsteps::FootstepSfx() {}

int Footsteps::GetTerrainTextureIndex(engine::Vector3) { return 0; }

std::vector<float> Footsteps::GetTexturesAtPoint(engine::Vector3) { return {}; }

KESTREL_COMPONENT(Footsteps, Behaviour) {
  t.Field("FPSWalkerComponent", &Footsteps::FPSWalkerComponent);
  t.Field("FPSPlayerComponent", &Footsteps::FPSPlayerComponent);
  t.Field("InputComponent", &Footsteps::InputComponent);
  t.Field("playerObj", &Footsteps::playerObj);
  t.Field("materialType", &Footsteps::materialType);
  t.Field("volumeAmt", &Footsteps::volumeAmt);
  t.Field("footStepClip", &Footsteps::footStepClip);
  t.Field("terrainIndex", &Footsteps::terrainIndex);
  t.Field("onTerrain", &Footsteps::onTerrain);
  t.Field("dirtTerrainIndex1", &Footsteps::dirtTerrainIndex1);
  t.Field("dirtTerrainIndex2", &Footsteps::dirtTerrainIndex2);
  t.Field("dirtTerrainIndex3", &Footsteps::dirtTerrainIndex3);
  t.Field("dirtStepVol", &Footsteps::dirtStepVol);
  t.Field("dirtSteps", &Footsteps::dirtSteps);
  t.Field("stoneTerrainIndex1", &Footsteps::stoneTerrainIndex1);
  t.Field("stoneTerrainIndex2", &Footsteps::stoneTerrainIndex2);
  t.Field("stoneTerrainIndex3", &Footsteps::stoneTerrainIndex3);
  t.Field("stoneStepVol", &Footsteps::stoneStepVol);
  t.Field("stoneSteps", &Footsteps::stoneSteps);
  t.Field("grassTerrainIndex1", &Footsteps::grassTerrainIndex1);
  t.Field("grassTerrainIndex2", &Footsteps::grassTerrainIndex2);
  t.Field("grassTerrainIndex3", &Footsteps::grassTerrainIndex3);
  t.Field("grassStepVol", &Footsteps::grassStepVol);
  t.Field("grassSteps", &Footsteps::grassSteps);
  t.Field("gravelTerrainIndex1", &Footsteps::gravelTerrainIndex1);
  t.Field("gravelTerrainIndex2", &Footsteps::gravelTerrainIndex2);
  t.Field("gravelTerrainIndex3", &Footsteps::gravelTerrainIndex3);
  t.Field("gravelStepVol", &Footsteps::gravelStepVol);
  t.Field("gravelSteps", &Footsteps::gravelSteps);
  t.Field("sandTerrainIndex1", &Footsteps::sandTerrainIndex1);
  t.Field("sandTerrainIndex2", &Footsteps::sandTerrainIndex2);
  t.Field("sandTerrainIndex3", &Footsteps::sandTerrainIndex3);
  t.Field("sandStepVol", &Footsteps::sandStepVol);
  t.Field("sandSteps", &Footsteps::sandSteps);
  t.Field("defaultStepVol", &Footsteps::defaultStepVol);
  t.Field("defaultSteps", &Footsteps::defaultSteps);
  t.Field("woodStepVol", &Footsteps::woodStepVol);
  t.Field("woodSteps", &Footsteps::woodSteps);
  t.Field("metalStepVol", &Footsteps::metalStepVol);
  t.Field("metalSteps", &Footsteps::metalSteps);
  t.Field("waterSoundVol", &Footsteps::waterSoundVol);
  t.Field("waterSounds", &Footsteps::waterSounds);
  t.Field("climbSoundVol", &Footsteps::climbSoundVol);
  t.Field("climbSounds", &Footsteps::climbSounds);
  t.Field("proneStepVol", &Footsteps::proneStepVol);
  t.Field("proneSteps", &Footsteps::proneSteps);
  t.Field("dirtLand", &Footsteps::dirtLand);
  t.Field("metalLand", &Footsteps::metalLand);
  t.Field("woodLand", &Footsteps::woodLand);
  t.Field("waterLand", &Footsteps::waterLand);
  t.Field("stoneLand", &Footsteps::stoneLand);
  t.Field("foliageRustleVol", &Footsteps::foliageRustleVol);
  t.Field("foliageRustles", &Footsteps::foliageRustles);
  t.Field("aSource", &Footsteps::aSource);
  t.Field("terrain", &Footsteps::terrain);
  t.Field("terrainData", &Footsteps::terrainData);
  t.Field("terrainPos", &Footsteps::terrainPos);
  t.Field("FootStepSound", &Footsteps::FootStepSound);
  t.Method("Init", &Footsteps::Init);
  t.Method("FootstepSfx", &Footsteps::FootstepSfx);
}

}  // namespace game
