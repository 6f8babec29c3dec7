/*
 * Sets up the menu's live scene, then runs two separate timers on it: one hides the scene after a
 * delay, the other steps the dog through its clips. Update schedules one clip change at a time and
 * ChangeDogAnimation carries it out, with ChangeAnimation and Count handing the turn back and
 * forth. Without a dog the cycle does not run; a dog lacking its clip player or the Smell clip
 * raises an error.
 */
#include "game/frontend/PlayerAndFriendly_AnimationHandlingAtMainMenu.h"

#include <array>
#include <stdexcept>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/scene/Reflection.h"

namespace game {

namespace {

// Count indexes this list, and the delays in Update fit this order, so change both together.
const std::array<std::string, 4> kDogIdleClips = {"Simple Idle", "Smell", "Lie Down", "Rest"};

engine::Animation& MenuDogAnimation(engine::GameObject& dog) {
  engine::Animation* animation = dog.GetComponent<engine::Animation>();
  if (!animation) throw std::runtime_error("the menu dog has no clip player");
  return *animation;
}

float MenuDogSmellLength(engine::GameObject& dog) {
  engine::AnimationClip* smell = MenuDogAnimation(dog).GetClip("Smell");
  if (!smell) throw std::runtime_error("the menu dog has no clip \"Smell\"");
  return smell->length;
}

}  // namespace

void PlayerAndFriendly_AnimationHandlingAtMainMenu::Start() {
  if (Env) Env->SetActive(true);
  if (Player) {
    Player->SetActive(true);
    // The local position is set last and so decides: the model ends at Player's own origin,
    // wherever Player stands.
    engine::Transform* model = Player->transform()->GetChild(0);
    model->SetPosition({0, 0, 0});
    model->SetLocalPosition({0, 0, 0});
  }
  if (Dog) Dog->SetActive(true);
  if (CameraForOtherCanvas) CameraForOtherCanvas->SetActive(false);
  if (CameraForthisCanvas) CameraForthisCanvas->SetActive(true);
}

void PlayerAndFriendly_AnimationHandlingAtMainMenu::Update() {
  if (!Dog || !ChangeAnimation) return;
  float delay = 0;
  // The delay is how long the clip already playing stays before clip Count starts. At Count 1
  // Simple Idle gets 3 s; at Count 2 a Smell clip of 2.5 s gets 4.5 s.
  switch (Count) {
    case 0: delay = MenuDogSmellLength(*Dog); break;
    case 1: delay = 3; break;
    case 2: delay = MenuDogSmellLength(*Dog) + 2; break;
    case 3: delay = 4; break;
    default: return;  // out of the cycle: no next step
  }
  Invoke("ChangeDogAnimation", delay);
  // Holds Update back until ChangeDogAnimation has run; otherwise every frame would queue another
  // change.
  ChangeAnimation = false;
}

void PlayerAndFriendly_AnimationHandlingAtMainMenu::DeactiveLiveMainMenu() { Invoke("DeactiveFunc", 2); }

void PlayerAndFriendly_AnimationHandlingAtMainMenu::ActiveLiveMainMenu() {
  if (CameraForOtherCanvas) CameraForOtherCanvas->SetActive(false);
  // A hide still waiting from DeactiveLiveMainMenu would otherwise switch Env off after it was
  // asked back.
  CancelInvoke("DeactiveFunc");
  Env->SetActive(true);
}

void PlayerAndFriendly_AnimationHandlingAtMainMenu::DeactiveFunc() {
  Env->SetActive(false);
  if (CameraForOtherCanvas) CameraForOtherCanvas->SetActive(true);
}

void PlayerAndFriendly_AnimationHandlingAtMainMenu::ChangeDogAnimation() {
  MenuDogAnimation(*Dog).CrossFade(kDogIdleClips.at(Count));
  ChangeAnimation = true;
  Count = Count >= 3 ? 0 : Count + 1;
}

KESTREL_COMPONENT(PlayerAndFriendly_AnimationHandlingAtMainMenu, Behaviour) {
  t.Field("Player", &PlayerAndFriendly_AnimationHandlingAtMainMenu::Player);
  t.Field("Dog", &PlayerAndFriendly_AnimationHandlingAtMainMenu::Dog);
  t.Field("Env", &PlayerAndFriendly_AnimationHandlingAtMainMenu::Env);
  t.Field("CameraForOtherCanvas", &PlayerAndFriendly_AnimationHandlingAtMainMenu::CameraForOtherCanvas);
  t.Field("CameraForthisCanvas", &PlayerAndFriendly_AnimationHandlingAtMainMenu::CameraForthisCanvas);
  t.Field("ChangeAnimation", &PlayerAndFriendly_AnimationHandlingAtMainMenu::ChangeAnimation);
  t.Field("Count", &PlayerAndFriendly_AnimationHandlingAtMainMenu::Count);
  t.Method("DeactiveLiveMainMenu", &PlayerAndFriendly_AnimationHandlingAtMainMenu::DeactiveLiveMainMenu);
  t.Method("ActiveLiveMainMenu", &PlayerAndFriendly_AnimationHandlingAtMainMenu::ActiveLiveMainMenu);
  t.Method("DeactiveFunc", &PlayerAndFriendly_AnimationHandlingAtMainMenu::DeactiveFunc);
  t.Method("ChangeDogAnimation", &PlayerAndFriendly_AnimationHandlingAtMainMenu::ChangeDogAnimation);
}

}  // namespace game
