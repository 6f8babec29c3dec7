/*
 * Polls two request flags each frame and turns a set one into a coroutine that moves the emitter,
 * toggles the outside snow and sets the particle limit. The two handles are kept so that a newer
 * request can stop what earlier ones left running. The limit goes to the listed objects, which are
 * held separately from the emitter object that changes parent.
 */
#include "game/story/SnowingAdjustIndoorAndOutdoor.h"

#include <exception>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "game/player/CameraControl.h"

namespace game {

void SnowingAdjustIndoorAndOutdoor::Start() {
  StartS = nullptr;
  StopS = nullptr;
}

void SnowingAdjustIndoorAndOutdoor::StopHeld() {
  if (StartS) StopCoroutine(StartS);
  if (StopS) StopCoroutine(StopS);
}

void SnowingAdjustIndoorAndOutdoor::Update() {
  // A broken snow set-up must not take the level down; the request stays for the next frame.
  try {
    // Indoor goes first: with both flags set, the outdoor request waits for the next frame. Each
    // flag is cleared only after its coroutine has been started, so an exception on the way leaves
    // it set.
    if (SnowDeactive) {
      StopHeld();
      StopS = StartCoroutine(SnowParticle_Deactive());
      SnowDeactive = false;
    } else if (SnowActive) {
      StopHeld();
      StartS = StartCoroutine(SnowParticle_Active());
      SnowActive = false;
    }
  } catch (const std::exception&) {
  }
}

void SnowingAdjustIndoorAndOutdoor::SetMaxParticles(int count) {
  for (const auto& obj : ParticleSystemObj)
    if (auto* system = obj ? obj->GetComponent<engine::ParticleSystem>() : nullptr) system->main.maxParticles = count;
}

engine::Sequence SnowingAdjustIndoorAndOutdoor::SnowParticle_Active() {
  engine::Transform* snow = ParticleSystem_Ref->transform();
  // False gives up the old world pose; with position and rotation zeroed as well, the emitter sits
  // exactly on the camera.
  snow->SetParent(CameraControl::Instance->transform(), false);
  snow->SetLocalPosition({0, 0, 0});
  snow->SetLocalRotation(engine::kIdentity);
  SnowOutsidePosition->SetActive(false);
  SetMaxParticles(100);
  // Nothing follows the wait, but the co_await is what makes this function a coroutine.
  co_await engine::NextFrame();
}

engine::Sequence SnowingAdjustIndoorAndOutdoor::SnowParticle_Deactive() {
  ParticleSystem_Ref->transform()->SetParent(nullptr, true);
  SnowOutsidePosition->SetActive(true);
  SetMaxParticles(0);  // nothing left falling around the camera, nothing new
  co_await engine::NextFrame();
}

KESTREL_COMPONENT(SnowingAdjustIndoorAndOutdoor, Behaviour) {
  t.Field("ParticleSystem_Ref", &SnowingAdjustIndoorAndOutdoor::ParticleSystem_Ref);
  t.Field("ParticleSystemObj", &SnowingAdjustIndoorAndOutdoor::ParticleSystemObj);
  t.Field("SnowOutsidePosition", &SnowingAdjustIndoorAndOutdoor::SnowOutsidePosition);
  t.Field("SnowDeactive", &SnowingAdjustIndoorAndOutdoor::SnowDeactive);
  t.Field("SnowActive", &SnowingAdjustIndoorAndOutdoor::SnowActive);
  t.Method("SnowParticle_Active", &SnowingAdjustIndoorAndOutdoor::SnowParticle_Active);
  t.Method("SnowParticle_Deactive", &SnowingAdjustIndoorAndOutdoor::SnowParticle_Deactive);
}

}  // namespace game
