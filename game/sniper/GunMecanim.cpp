/*
 * Runs the rifle's firing cycle from the animator's progress. UpdateGun moves gunState from ready
 * to bolt or reload and back, firing a trigger on entry and then reading the current animator
 * state to know when the cartridge, the shell and the sounds are due. Both animators receive the
 * triggers, but only the first is read for timing. The remaining methods adjust the time scale and
 * the interior camera.
 */
#include "game/sniper/GunMecanim.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/sniper/FPSController.h"

namespace game {

using engine::Time;

void GunMecanim::Start() {
  // The base class starts first; an animator assigned in the scene is kept over one found on this
  // object.
  Gun::Start();
  if (!animator) animator = GetComponent<engine::Animator>();
}

void GunMecanim::Trigger(const char* name) {
  if (animator) animator->SetTrigger(name);
  if (animator2) animator2->SetTrigger(name);
}

void GunMecanim::ShootAnimation() { Trigger("Shoot"); }

void GunMecanim::UpdateGun() {
  if (HideGunWhileZooming && FPSmotor && NormalCamera && NormalCamera->enabled()) FPSmotor->HideGun(!Zooming);
  // Without the first animator there is no state to time against, so the whole cycle stands still,
  // look update included.
  if (!animator || !Active) return;
  const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
  switch (gunState) {
    case 0:
      // The chamber is empty. With Clip at 30, the bolt takes one round now, leaving 29, and
      // AmmoIn becomes 1 when the bolt ends. With Clip at 0 a reload is requested instead.
      if (AmmoIn <= 0) {
        if (Clip <= 0) {
          gunState = 3;
        } else {
          Trigger("Bolt");
          gunState = 2;
          if (Zooming && FPSmotor) FPSmotor->stunY = 0.2f;
          PlayUnlessSlowMotion(SoundBoltStart);
          --Clip;
        }
      }
      break;
    case 1:
      // cooldowntime is a moment and CooldownTime a length: from 12.0 with the default 0.8, the
      // rifle is ready at 12.8.
      if (Time::time >= cooldowntime + CooldownTime) gunState = 0;
      break;
    case 2:
      // The condition stays true on later frames of the bolt, so boltout limits it to one shell.
      if (state.IsName(BoltPose) && state.normalizedTime > BoltTime && Shell && ShellSpawn && !boltout) {
        EjectShell();
        boltout = true;
        if (Zooming && FPSmotor) FPSmotor->stunY = 0.1f;
      }
      // The bolt ends on whatever state the animator is in.
      if (state.normalizedTime > 0.9f) {
        gunState = 0;
        AmmoIn = 1;
        PlayUnlessSlowMotion(SoundBoltEnd);
      }
      break;
    case 3:
      if (AmmoPack > 0 || InfinityAmmo) {
        Trigger("Reload");
        gunState = 4;
        Zoom();
        PlayUnlessSlowMotion(SoundReloadStart);
      } else {
        // With no reserve the state returns to ready, where an empty chamber and clip request the
        // reload again on the next update.
        gunState = 0;
      }
      break;
    case 4:
      // The trigger is set again on each update of the reload, so one may still be pending at the
      // end; it is reset below to keep the reload from playing again.
      Trigger("Reload");
      if (state.IsName(ReloadPose) && state.normalizedTime > 0.8f) {
        gunState = 0;
        RefillMagazine();
        if (Clip > 0) {
          if (animator) animator->ResetTrigger("Reload");
          if (animator2) animator2->ResetTrigger("Reload");
          PlayUnlessSlowMotion(SoundReloadEnd);
        }
      }
      break;
    default:
      break;
  }
  UpdateLook(false);
}

// The time scale is global and stays at a tenth until it is written again, so this event needs
// NormalTime after it.
void GunMecanim::SlowTime() { Time::timeScale = 0.1f; }

void GunMecanim::NormalTime() { Time::timeScale = 1; }

// Moves the near plane out to 0.05, so geometry closer to the interior camera than that is not
// drawn; the counterpart below brings it back to 0.01.
void GunMecanim::CameraNearClippingPlane_Increase() {
  if (GunInteriorCamera)
    if (auto* cam = GunInteriorCamera->GetComponent<engine::Camera>()) cam->nearClipPlane = 0.05f;
}

void GunMecanim::CameraNearClippingPlaneDegrease() {
  if (GunInteriorCamera)
    if (auto* cam = GunInteriorCamera->GetComponent<engine::Camera>()) cam->nearClipPlane = 0.01f;
}

KESTREL_COMPONENT(GunMecanim, Gun) {
  t.Field("animator", &GunMecanim::animator);
  t.Field("animator2", &GunMecanim::animator2);
  t.Field("GunInteriorCamera", &GunMecanim::GunInteriorCamera);
  t.Method("SlowTime", &GunMecanim::SlowTime);
  t.Method("NormalTime", &GunMecanim::NormalTime);
  t.Method("CameraNearClippingPlane_Increase", &GunMecanim::CameraNearClippingPlane_Increase);
  t.Method("CameraNearClippingPlaneDegrease", &GunMecanim::CameraNearClippingPlaneDegrease);
}

}  // namespace game
