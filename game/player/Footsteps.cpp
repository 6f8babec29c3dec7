/*
 * Plays one step sound for each accepted FootstepSfx call, choosing the clip list by posture,
 * ladder or water first and by the ground last. Init must run before that, since it finds the
 * player's components, makes the audio source and caches the terrain that the later calls read. On
 * terrain the ground is found by reading the texture weights under this object and matching the
 * strongest index to a surface; elsewhere the tag in materialType decides. The walker writes that
 * tag and onTerrain, so a step is only as fresh as its last ground report.
 */
#include "game/player/Footsteps.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/missions/TempGameManager.h"
#include "game/player/CameraControl.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/InputControl.h"

namespace game {

// Points at the component whose Init ran last.
engine::Ref<Footsteps> Footsteps::Instance;

// The static isn't tied to the life of one component, so it has to be cleared explicitly.
KESTREL_STATICS(Footsteps) { Footsteps::Instance = nullptr; }

namespace {

constexpr float kLandingQuiet = 0.3f;  // the walker plays its landing clip meanwhile

// A random clip of the list with its volume; false (nothing chosen) for an empty list.
bool Pick(const Footsteps::Clips& clips, float vol, engine::Ref<engine::AudioClip>& clip, float& volume) {
  // An empty list returns before clip and volume are touched, so the caller's earlier values
  // survive. The index below must also stay under size(), because at() throws beyond it.
  if (clips.empty()) return false;
  clip = clips.at(static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size()))));
  volume = vol;
  return true;
}

}  // namespace

void Footsteps::Init() {
  Instance = this;
  FootStepSound = true;
  // The player is reached through the camera object's CameraControl, so the game manager, its
  // camera object and that rig's playerObj must all be set before this runs.
  playerObj = TempGameManager::Instance->CamObj->GetComponent<CameraControl>()->playerObj;
  FPSWalkerComponent = playerObj->GetComponent<FPSRigidBodyWalker>();
  FPSPlayerComponent = playerObj->GetComponent<FPSPlayer>();
  InputComponent = playerObj->GetComponent<InputControl>();
  // The source sits on the player object, not on this component's own object.
  engine::AudioSource* source = playerObj->AddComponent<engine::AudioSource>();
  // Zero blend makes the sound plain 2D, without distance or direction.
  source->spatialBlend = 0;
  source->playOnAwake = false;
  aSource = source;
  // Without an active terrain the refs keep their values, and a null terrain sends the steps to
  // the tag lookup. The position is read once here, so a terrain moved later would be sampled at
  // the wrong cell.
  if (engine::Terrain* active = engine::Terrain::activeTerrain()) {
    terrain = active;
    terrainData = active->terrainData;
    terrainPos = active->GetPosition();
  }
}

// The order of the branches is the priority: a prone body in water makes prone sounds, and a
// climbing one in water makes climbing sounds.
void Footsteps::FootstepSfx() {
  const FPSPlayer& player = *FPSPlayerComponent;
  const InputControl& input = *InputComponent;
  // Movement is judged by input, not by speed, so a body that is pushed or slides without input
  // stays silent. Health of exactly 1 is silent as well.
  if (player.hitPoints <= 1 || !FootStepSound || (input.moveX == 0 && input.moveY == 0)) return;
  const FPSRigidBodyWalker& walker = *FPSWalkerComponent;
  if (walker.prone) {
    // Here an empty list means no sound at all, unlike the ground branch, which replays the last
    // clip.
    if (!Pick(proneSteps, proneStepVol, footStepClip, volumeAmt)) return;
  } else if (walker.climbing) {
    if (walker.noClimbingSfx || !Pick(climbSounds, climbSoundVol, footStepClip, volumeAmt)) return;
  } else if (walker.inWater) {
    if (!Pick(waterSounds, waterSoundVol, footStepClip, volumeAmt)) return;
    // Only the volume of this step is halved, so a waterSoundVol of 0.8 plays at 0.4 and the
    // setting itself stays at 0.8.
    if (walker.holdingBreath) volumeAmt *= 0.5f;
  } else {
    // After a landing at 10.0 a step at 10.2 is dropped and one at 10.4 plays. The walker also
    // resets landStartTime when a jump stands the body up.
    if (!walker.grounded || engine::Time::time - walker.landStartTime <= kLandingQuiet) return;
    struct Set {
      const Clips* steps;
      float vol;
    };
    // Stays in force when no texture index or tag below matches.
    Set set{&defaultSteps, defaultStepVol};
    if (onTerrain && terrain) {
      // Sampled at this component's own position, not at playerObj's.
      terrainIndex = GetTerrainTextureIndex(transform()->position());
      const struct {
        int a, b, c;
        Set set;
      } sets[] = {
          {dirtTerrainIndex1, dirtTerrainIndex2, dirtTerrainIndex3, {&dirtSteps, dirtStepVol}},
          {stoneTerrainIndex1, stoneTerrainIndex2, stoneTerrainIndex3, {&stoneSteps, stoneStepVol}},
          {grassTerrainIndex1, grassTerrainIndex2, grassTerrainIndex3, {&grassSteps, grassStepVol}},
          {gravelTerrainIndex1, gravelTerrainIndex2, gravelTerrainIndex3, {&gravelSteps, gravelStepVol}},
          {sandTerrainIndex1, sandTerrainIndex2, sandTerrainIndex3, {&sandSteps, sandStepVol}},
      };
      // The first match wins, so the order of the table matters: the first index of each surface
      // defaults to 0, and texture 0 then counts as dirt. An index of -1 marks an unused slot,
      // since the lookup never returns a negative number.
      for (const auto& s : sets) {
        if (terrainIndex == s.a || terrainIndex == s.b || terrainIndex == s.c) {
          set = s.set;
          break;
        }
      }
    } else {
      const struct {
        const char* tag;
        Set set;
      } tags[] = {
          {"Sand", {&sandSteps, sandStepVol}},     {"Grass", {&grassSteps, grassStepVol}},
          {"Wood", {&woodSteps, woodStepVol}},     {"Metal", {&metalSteps, metalStepVol}},
          {"Stone", {&stoneSteps, stoneStepVol}},  {"Dirt", {&dirtSteps, dirtStepVol}},
          {"Gravel", {&gravelSteps, gravelStepVol}},
      };
      for (const auto& t : tags) {
        // The comparison is exact and case-sensitive, so a tag such as "wood" gets the default
        // steps.
        if (materialType == t.tag) {
          set = t.set;
          break;
        }
      }
    }
    Pick(*set.steps, set.vol, footStepClip, volumeAmt);  // an empty set keeps the last step
  }
  engine::AudioSource& source = *aSource;
  // All steps share this one source, so its clip and volume are set before each Play.
  source.clip = footStepClip;
  source.volume = volumeAmt;
  source.Play();
}

// Finds the texture with the largest weight: {0.2, 0.5, 0.3} gives 1. A tie keeps the lower index,
// and an empty or all-zero mix gives 0, which can't be told apart from texture 0.
int Footsteps::GetTerrainTextureIndex(engine::Vector3 WorldPos) {
  const std::vector<float> mix = GetTexturesAtPoint(WorldPos);
  int maxIndex = 0;
  float maxMix = 0;
  for (size_t n = 0; n < mix.size(); ++n) {
    if (mix[n] > maxMix) {
      maxIndex = static_cast<int>(n);
      maxMix = mix[n];
    }
  }
  return maxIndex;
}

// Turns a world position into a cell of the alphamap and returns that cell's weights, one per
// terrain texture. It reads the terrain data and position cached by Init.
std::vector<float> Footsteps::GetTexturesAtPoint(engine::Vector3 WorldPos) {
  const engine::TerrainData& data = *terrainData;
  // The far edge of the terrain (and the ground just off it) still reads the border cell.
  auto cell = [](float along, float length, int cells) {
    // With a length of 500 and 512 cells, 250 along falls in cell 256, while 500 gives 512 and is
    // clamped to 511.
    const float f = along / length * static_cast<float>(cells);
    // A zero length divides to infinity or NaN. Clamping would let a NaN through, and converting
    // that to int is undefined, so both give cell 0.
    if (!std::isfinite(f)) return 0;
    return static_cast<int>(std::clamp(f, 0.0f, static_cast<float>(cells - 1)));
  };
  const int x = cell(WorldPos.x - terrainPos.x, data.size.x, data.alphamapWidth);
  // The alphamap's second axis runs along world z; the height in y plays no part.
  const int y = cell(WorldPos.z - terrainPos.z, data.size.z, data.alphamapHeight);
  return data.GetAlphamaps(x, y, 1, 1).weights;
}

// Lists the fields and methods that can be reached by name. The strings are separate from the C++
// identifiers, so renaming a member doesn't rename its key.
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
  // Keep this name in step with the walk's animation events, which trigger the steps.
  t.Method("FootstepSfx", &Footsteps::FootstepSfx);
}

}  // namespace game
