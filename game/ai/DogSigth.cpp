/*
 * Keeps the list of soldiers the dog may attack, offers one of them through a HUD button and hands
 * the player's order to DogScript. The trigger callbacks fill and empty trackingTargets, Tick
 * picks DogTarget from it, and DogAttack copies that into the dog's own Target and sets
 * AttackMode; from there DogScript acts by itself. With DogSlowMoo on, the order also replaces the
 * player's camera with three dog cameras in turn: at the order, one second later, and at the bite.
 * DogScript calls DeactiveSlowMoo when the dog turns back. KillEnemy also edits the shared list
 * and clears DogTarget.
 */
#include "game/ai/DogSigth.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/TriggerAdmission.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/DogScript.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/missions/TempGameManager.h"
#include "game/missions/TutorialHandling.h"
#include "game/player/FPSPlayer.h"
#include "game/player/SmoothMouseLook.h"

namespace game {

engine::Ref<DogSigth> DogSigth::Instance;
// Entries can outlive their soldiers, so readers must check each Ref before using it, as
// PickTarget does.
std::vector<engine::Ref<CharacterStats>> DogSigth::trackingTargets;

KESTREL_STATICS(DogSigth) {
  DogSigth::Instance = nullptr;
  DogSigth::trackingTargets.clear();
}

namespace {

constexpr float kRingSpin = 50;  // degrees per second
constexpr float kPopScale = 1.35f, kPopStep = 0.15f;
constexpr float kPunchScale = 1.2f, kPunchStep = 0.2f;
constexpr float kBehindAngle = 100;
constexpr float kSpotSampleRange = 2;

template <class T>
T& Must(T* p) {
  return *engine::Ref<T>(p);
}

bool OnScreen(const engine::Camera& cam, const engine::Vector3& point) {
  const engine::Vector3 v = cam.WorldToViewportPoint(point);
  // The depth test is needed because a point behind the camera can also project into the 0 to 1
  // range. Walls are not considered: a hidden soldier inside the frame counts as on screen.
  return v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1 && v.z > 0;
}

bool Listed(const CharacterStats* stats) {
  return std::any_of(DogSigth::trackingTargets.begin(), DogSigth::trackingTargets.end(),
                     [stats](const engine::Ref<CharacterStats>& r) { return r.raw() == stats; });
}

engine::Camera& PlayerCamera() {
  return Must(TempGameManager::Instance->CamObj->GetComponentInChildren<engine::Camera>(true));
}

// Scales `t` from `from` to `to` times `base`, one step per frame from the frame it starts.
engine::Sequence ScaleOver(engine::Ref<engine::Transform> t, engine::Vector3 base, float from, float to,
                           float seconds) {
  float elapsed = 0;
  for (;;) {
    elapsed += engine::Time::deltaTime;
    // The clamp makes the last step land exactly on `to`. Growing to 1.35 over 0.15 with frames of
    // 0.1 gives about 1.23, then 1.35.
    const float f = engine::Mathf::Clamp01(elapsed / seconds);
    t->SetLocalScale(base * engine::Mathf::Lerp(from, to, f));
    if (f >= 1) co_return;
    co_await engine::NextFrame();
  }
}

}  // namespace

// The choice is made on the first frame rather than at creation, so a level's load reports
// itself before the preference write.
void DogSigth::Start() {
  // The kennel's choice is overwritten: the first dog is always the one used.
  engine::PlayerPrefs::SetInt("Dog", 1);
  const int choice = engine::PlayerPrefs::GetInt("Dog");
  // The choice was just set to 1, so this comes down to whether Dogs has an entry. With an empty
  // list Instance stays unset, and Bite and KillEnemy both go through it.
  if (choice >= 1 && choice <= 4 && choice <= static_cast<int>(Dogs.size())) {
    Dog = Dogs[static_cast<size_t>(choice - 1)];
    Instance = this;
  }
  if (Dog) Dog->SetActive(true);
}

// An on-screen soldier wins at any distance: one at 30 in view is chosen over one at 5 out of
// view. Distance only decides within each group, and on a tie the earlier entry stays. Without a
// player or a main camera the result is null.
engine::GameObject* DogSigth::PickTarget() const {
  FPSPlayer* player = FPSPlayer::Instance.get();
  engine::Camera* cam = engine::Camera::main();
  engine::GameObject* onScreen = nullptr;
  engine::GameObject* offScreen = nullptr;
  float nearestOn = 0, nearestOff = 0;
  for (const engine::Ref<CharacterStats>& entry : trackingTargets) {
    CharacterStats* stats = entry.get();
    if (!stats || !player || !cam) continue;
    const engine::Vector3 at = stats->transform()->position();
    const float d = engine::Distance(player->transform()->position(), at);
    if (OnScreen(*cam, at)) {
      if (!onScreen || d < nearestOn) onScreen = stats->gameObject(), nearestOn = d;
    } else if (!offScreen || d < nearestOff) {
      offScreen = stats->gameObject(), nearestOff = d;
    }
  }
  return onScreen ? onScreen : offScreen;
}

// A sight without its HUD pieces (a level's stand-in) still picks, and shows nothing: the
// player's dispatcher must not lose the rest of its frame to it.
void DogSigth::Tick() {
  engine::GameObject* button = DogAttackButton.get();
  // A pick is kept until it is cleared or destroyed, even if another soldier comes closer, so the
  // button pops once per pick and not every frame.
  if (!DogTarget) {
    if (engine::GameObject* pick = PickTarget()) {
      DogTarget = pick;
      if (button) {
        StartCoroutine(PopEffect(button));
        button->SetActive(true);
      }
    }
  }
  if (DogTarget && ButtonRotatingImage) {
    ButtonRotatingImage->gameObject()->SetActive(true);
    ButtonRotatingImage->transform()->Rotate({0, 0, kRingSpin * engine::Time::deltaTime});
  }
  if (!DogTarget && button) button->SetActive(false);
}

void DogSigth::DogAttack() {
  DogScript& dog = *DogScript::Instance;
  // With no target or an attack under way, the press only makes a sound. Target and
  // DogAttackNumber therefore can't change while AttackMode is on.
  if (!DogTarget || dog.AttackMode) {
    SoundEffectsHelper::Instance->GoGoSoundEffect();
    return;
  }
  // Tick may have picked long ago, so the choice is made afresh from where everyone stands now. If
  // nothing can be picked, the old target stays.
  if (engine::GameObject* pick = PickTarget()) DogTarget = pick;

  // A dog behind the player and out of view is brought to the player's back left first.
  engine::Transform& player = *FPSPlayer::Instance->transform();
  engine::Transform& dogT = *dog.transform();
  const float angle = engine::AngleBetween(player.forward(), dogT.position() - player.position());
  engine::Camera* cam = engine::Camera::main();
  // The angle is measured from the player's forward: a dog directly beside is at 90 and stays put,
  // one straight behind is at 180 and is moved unless the camera sees it.
  if (angle > kBehindAngle && !(cam && OnScreen(*cam, dogT.position()))) {
    // One unit back and one to the left, about 1.41 from the player. If no walkable point lies
    // within 2 of it, the player's own position is used.
    const engine::Vector3 spot = player.position() - player.forward() - player.right();
    engine::NavMeshHit hit;
    const engine::Vector3 to = engine::NavMesh::SamplePosition(spot, hit, kSpotSampleRange, engine::NavMesh::AllAreas)
                                   ? hit.position
                                   : player.position();
    dogT.SetPosition(to);
    dogT.SetRotation(engine::LookRotation(engine::Normalized(dog.Target->transform()->position() - to)));
  }

  // Clearing the tutorial's DogAttackButton below makes this block run for one order only. The two
  // Invokes finish the job after 1 and 5 seconds.
  if (TutorialHandling* tutorial = TutorialHandling::Instance.get(); tutorial && tutorial->DogAttackButton) {
    tutorial->Timeline_For_DogAttack->SetActive(true);
    Invoke("Odf", 1);
    tutorial->MovePlayerToDogPosition();
    Invoke("EnableMouseLookAfterTutorial", 5);
    tutorial->TutorialObjs.at(12)->SetActive(true);
    tutorial->DogAttackButton = false;
    tutorial->GameComplete = true;
    tutorial->DeactiveAllButtons();
  }

  const std::string language = engine::PlayerPrefs::GetString("Language");
  if (language == "ChineseSimplified" || language == "Chinese" || language == "ChineseTraditional")
    SoundEffectsHelper::Instance->Chinese_GoGoSoundEffect();
  else
    SoundEffectsHelper::Instance->GoGoSoundEffect();

  dog.Target = DogTarget;
  dog.AttackMode = true;
  DogAttackButton->SetActive(false);
  if (DogSlowMoo) ActiveSlowMoo();
  // Alternates 0 and 1. The dog starts with 1, so the first order uses row 0 of kSequences, the
  // second row 1, the third row 0 again.
  dog.DogAttackNumber = dog.DogAttackNumber + 1 > 1 ? 0 : dog.DogAttackNumber + 1;
}

void DogSigth::ActiveSlowMoo() {
  engine::Camera& cam = PlayerCamera();
  // Undone by DeactiveSlowMoo, which must follow once the attack is over, or the player is left
  // without this camera and the usual canvases.
  cam.SetEnabled(false);
  cam.farClipPlane = 2;
  PlayerModelForDogAttack->SetActive(true);
  Must(PlayerModelForDogAttack->GetComponentInChildren<engine::Animator>()).Play("Charge");
  TempGameManager::Instance->DisableCanvases_ForSlowMooDogAttack();
  FollowHandlingObj->SetActive(true);
  DogCameras.at(1)->SetActive(false);
  DogCameras.at(2)->SetActive(false);
  DogCameras.at(0)->SetActive(true);
  Invoke("Active_SecondCamera", 1);
}

void DogSigth::Active_SecondCamera() {
  DogCameras.at(0)->SetActive(false);
  DogCameras.at(1)->SetActive(true);
  DogCameras.at(2)->SetActive(false);
}

// Bite calls this on its first frame, when the dog has reached the soldier.
void DogSigth::Active_ThirdCamera() {
  DogCameras.at(0)->SetActive(false);
  DogCameras.at(1)->SetActive(false);
  DogCameras.at(2)->SetActive(true);
}

void DogSigth::DeactiveSlowMoo() {
  engine::Camera& cam = PlayerCamera();
  cam.SetEnabled(true);
  // SniperMode is tested first, so 170 wins if both preferences are 1.
  if (engine::PlayerPrefs::GetInt("SniperMode") == 1)
    cam.farClipPlane = 170;
  else if (engine::PlayerPrefs::GetInt("SoldierMode") == 1)
    cam.farClipPlane = 120;
  PlayerModelForDogAttack->SetActive(false);
  TempGameManager::Instance->EnableCanvases_ForSlowMooDogAttack();
  FollowHandlingObj->SetActive(false);
  DeactiveAllCameras();
}

void DogSigth::DeactiveAllCameras() {
  for (auto& camera : DogCameras) camera->SetActive(false);
}

void DogSigth::ResetDogPosition() {
  DogScript& dog = *DogScript::Instance;
  engine::GameObject& obj = *dog.gameObject();
  engine::NavMeshAgent& agent = *dog.agent;
  // The object and its agent are switched off for the move, so the agent doesn't hold on to its
  // old place on the mesh; it starts again from the player's position.
  obj.SetActive(false);
  agent.SetEnabled(false);
  engine::Transform& player = *dog.Player->transform();
  obj.transform()->SetPositionAndRotation(player.position(), player.rotation());
  agent.SetEnabled(true);
  obj.SetActive(true);
  // Drops any order and sends the dog to the back point. TargetToPlayer makes Step skip its
  // distance bands until the dog has arrived.
  dog.TargetToPlayer = true;
  dog.AttackMode = false;
  dog.Target = dog.PlayerBack;
}

namespace {
// Both callbacks act only on the crossing collider's own object carrying character stats.
const bool kDogSightAdmission = engine::DeclareTriggerAdmission<DogSigth>(
    [](const engine::Collider& other) { return other.gameObject()->GetComponent<CharacterStats>() != nullptr; });
}  // namespace

void DogSigth::OnTriggerEnter(engine::Collider* other) {
  CharacterStats* stats = other->gameObject()->GetComponent<CharacterStats>();
  // These conditions are checked on entry only. A soldier turned away here is not listed until it
  // enters again, and one already listed is not added twice.
  if (!stats || !stats->CanDogKill || stats->team == 0 || !(stats->health > 0) || Listed(stats)) return;
  trackingTargets.push_back(stats);
}

void DogSigth::OnTriggerExit(engine::Collider* other) {
  CharacterStats* stats = other->gameObject()->GetComponent<CharacterStats>();
  if (!stats || !Listed(stats)) return;
  // Only the offer is withdrawn. The dog's own Target was copied when the order was given, so a
  // soldier leaving the trigger doesn't call off a running attack. The next Tick picks someone
  // else if the list has anyone left.
  if (DogTarget == stats->gameObject()) {
    DogTarget = nullptr;
    DogAttackButton->SetActive(false);
  }
  trackingTargets.erase(std::remove_if(trackingTargets.begin(), trackingTargets.end(),
                                       [stats](const engine::Ref<CharacterStats>& r) { return r.raw() == stats; }),
                        trackingTargets.end());
}

void DogSigth::Odf() { TutorialHandling::Instance->OnlyOnceTrue(); }

void DogSigth::EnableMouseLookAfterTutorial() {
  Must(TutorialHandling::Instance->FPSCam->GetComponent<SmoothMouseLook>()).SetEnabled(true);
}

engine::Sequence DogSigth::PopEffect(engine::Ref<engine::GameObject> button) {
  engine::Ref<engine::Transform> t = button->transform();
  // The button must be at its rest scale here, because whatever scale it has now is the one it
  // returns to.
  const engine::Vector3 scale = t->localScale();
  co_await ScaleOver(t, scale, 1, kPopScale, kPopStep);
  // ScaleOver sets its last step and returns within the same frame. Without this wait the shrink
  // would take its first step at once, and the peak would never be drawn.
  co_await engine::NextFrame();
  co_await ScaleOver(t, scale, kPopScale, 1, kPopStep);
  t->SetLocalScale(scale);
}

// Same course as PopEffect, with a sound and a gentler, slower swell: 1.2 over 0.2 each way
// instead of 1.35 over 0.15.
engine::Sequence DogSigth::PunchButton(engine::Ref<engine::GameObject> button) {
  Must(GetComponent<engine::AudioSource>()).PlayOneShot(PunchEffect);
  engine::Ref<engine::Transform> t = button->transform();
  const engine::Vector3 scale = t->localScale();
  co_await ScaleOver(t, scale, 1, kPunchScale, kPunchStep);
  co_await engine::NextFrame();
  co_await ScaleOver(t, scale, kPunchScale, 1, kPunchStep);
  t->SetLocalScale(scale);
}

engine::Sequence DogSigth::ShakeButton(engine::Ref<engine::GameObject> button, float duration, float magnitude) {
  engine::Ref<engine::Transform> t = button->transform();
  const engine::Vector3 origin = t->localPosition();
  float elapsed = 0;
  while (elapsed < duration) {
    const float x = engine::Random::Range(-magnitude, magnitude);
    const float y = engine::Random::Range(-magnitude, magnitude);
    // Each offset is taken from the saved origin, not from the last position, so the shakes don't
    // add up to a drift.
    t->SetLocalPosition(origin + engine::Vector3(x, y, 0));
    elapsed += engine::Time::deltaTime;
    co_await engine::NextFrame();
  }
  // Puts the button back exactly where it was; with a duration of 0 this is all that happens.
  t->SetLocalPosition(origin);
}

KESTREL_COMPONENT(DogSigth, Behaviour) {
  t.Field("DogTarget", &DogSigth::DogTarget);
  t.Field("DogAttackButton", &DogSigth::DogAttackButton);
  t.Field("Dog", &DogSigth::Dog);
  t.Field("PlayerSight", &DogSigth::PlayerSight);
  t.Field("direction", &DogSigth::direction);
  t.Field("Dogs", &DogSigth::Dogs);
  t.Field("DogSlowMoo", &DogSigth::DogSlowMoo);
  t.Field("FollowHandlingObj", &DogSigth::FollowHandlingObj);
  t.Field("PlayerModelForDogAttack", &DogSigth::PlayerModelForDogAttack);
  t.Field("DogCameras", &DogSigth::DogCameras);
  t.Field("PunchEffect", &DogSigth::PunchEffect);
  t.Field("ButtonRotatingImage", &DogSigth::ButtonRotatingImage);
  t.Field("closestVisibleTarget", &DogSigth::closestVisibleTarget);
  t.Field("closestInvisibleTarget", &DogSigth::closestInvisibleTarget);
  t.Field("closestVisibleDistance", &DogSigth::closestVisibleDistance);
  t.Field("closestInvisibleDistance", &DogSigth::closestInvisibleDistance);
  // DogAttack and ActiveSlowMoo start some of these through Invoke by string, so the names must
  // stay the same in both places.
  t.Method("DogAttack", &DogSigth::DogAttack);
  t.Method("ActiveSlowMoo", &DogSigth::ActiveSlowMoo);
  t.Method("Active_SecondCamera", &DogSigth::Active_SecondCamera);
  t.Method("Active_ThirdCamera", &DogSigth::Active_ThirdCamera);
  t.Method("DeactiveSlowMoo", &DogSigth::DeactiveSlowMoo);
  t.Method("DeactiveAllCameras", &DogSigth::DeactiveAllCameras);
  t.Method("ResetDogPosition", &DogSigth::ResetDogPosition);
  t.Method("Odf", &DogSigth::Odf);
  t.Method("EnableMouseLookAfterTutorial", &DogSigth::EnableMouseLookAfterTutorial);
  t.Method("PopEffect", &DogSigth::PopEffect);
  t.Method("PunchButton", &DogSigth::PunchButton);
  t.Method("ShakeButton", &DogSigth::ShakeButton);
}

}  // namespace game
