/*
 * Drives the kennel from one index, Counter, that the arrow buttons step and Update turns into
 * motion every frame. DogActive works out which dog goes back from the index and the last arrow's
 * direction, then moves gates, camera, both dogs and their clips a little further towards that
 * state, so it has to be called repeatedly. An arrow press also re-arms the greeting and refreshes
 * the lock, and the lock's visibility decides whether SelectButton goes on. A selection stores the
 * dog's number and sets StartFadeIn on the kennel panel's FadeCanvas, which then carries out the
 * hand-over.
 */
#include "game/frontend/DogSelection.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/frontend/CanvasPanelHandler.h"
#include "game/frontend/FadeCanvas.h"

namespace game {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Ref;
using engine::Vector3;

namespace {

// What differs between the dogs when they reach the front; the table is indexed by the same 0-3 as
// Counter, so its order must match the Dog list.
struct KennelDog {
  void (SoundEffectsHelper::*arrivalSound)();
  // Clips queued one after another, once per arrival; the wolf's howl uses five entries to give a
  // start, three repeats and an end.
  std::vector<const char*> greeting;
  const char* resting;
  const char* lockNumber;  // null: the lock text stays as it is
};

const KennelDog kKennelDogs[4] = {
    {&SoundEffectsHelper::GermanShepherdBarkEffect, {"Attack"}, "Idled", nullptr},
    {&SoundEffectsHelper::DobermanEffect, {"Barking"}, "Simple Idle", "8"},
    {&SoundEffectsHelper::PitBullBarkEffect, {"Attack"}, "Idled", "18"},
    {&SoundEffectsHelper::WolfHowlEffect, {"start Howling", "Howling", "Howling", "Howling", "End Howling"}, "Idled", "25"},
};

// Units per second, scaled by the frame time: at 0.02 s a dog moves at most 4 units a frame.
constexpr float kDogRunSpeed = 200;
constexpr float kDogArrived = 1;

// Saved keys count from 1, so index 0 reads "Dog1".
std::string KennelDogKey(int index) { return "Dog" + std::to_string(index + 1); }

engine::Animation& DogClips(GameObject& dog) { return *Ref<engine::Animation>(dog.GetComponent<engine::Animation>()); }

}  // namespace

void DogSelection::Start() {
  // Written before the loop so that at least one dog matches; with the keys of dogs 1 and 3 set,
  // Counter ends at 2, the last match.
  PlayerPrefs::SetInt("Dog1", 1);
  for (int i = 0; i < 4; ++i) {
    if (PlayerPrefs::GetInt(KennelDogKey(i)) == 1) {
      Counter = i;
      DogActive(i);
    }
  }
}

void DogSelection::Update() {
  switch (Counter) {
    case 0: Dog1Active(); break;
    case 1: Dog2Active(); break;
    case 2: Dog3Active(); break;
    case 3: Dog4Active(); break;
    default: break;
  }
}

void DogSelection::Dog1Active() { DogActive(0); }
void DogSelection::Dog2Active() { DogActive(1); }
void DogSelection::Dog3Active() { DogActive(2); }
void DogSelection::Dog4Active() { DogActive(3); }

void DogSelection::DogActive(int i) {
  for (int g = 0; g < 4; ++g)
    Ref<engine::Animator>(MainGate.at(g)->GetComponent<engine::Animator>())
        ->Play(g == i ? "DogDoorOpenning" : "DogDoorClossing");

  engine::Transform* cam = CameraObj->transform();
  cam->SetPosition(engine::LerpVec(cam->position(), CameraTarget.at(i), 0.2f));

  // The dog to send back is the one the last step left: going next from 3 to 0 gives (0 + 3) % 4 =
  // 3, going back from 0 to 3 gives (3 + 1) % 4 = 0.
  const int back = NextButtonPressed ? (i + 3) % 4 : (i + 1) % 4;
  const float step = kDogRunSpeed * engine::Time::deltaTime;
  engine::Transform* returning = Dog.at(back)->transform();
  const Vector3 inPos = CageInPos.at(back);
  returning->SetPosition(engine::MoveTowards(returning->position(), inPos, step));
  InstantlyTurn(*returning, inPos);

  engine::Transform* front = Dog.at(i)->transform();
  const Vector3 outPos = CageOutPos.at(i);
  front->SetPosition(engine::MoveTowards(front->position(), outPos, step));
  distanceToTarget = engine::Distance(front->position(), outPos);
  InstantlyTurn(*front, outPos);

  const KennelDog& look = kKennelDogs[i];
  // Measured after this frame's move. Until the front dog is within 1 unit it runs, and the two
  // dogs that are neither arriving nor returning idle.
  if (distanceToTarget >= kDogArrived) {
    DogClips(*Dog.at(i)).Play("Run");
    for (int other = 0; other < 4; ++other)
      if (other != i && other != back) DogClips(*Dog.at(other)).Play("Idled");
  } else if (AttackAnimOnce) {
    if (SoundEffectsHelper::Instance) (SoundEffectsHelper::Instance.get()->*look.arrivalSound)();
    for (const char* clip : look.greeting) DogClips(*Dog.at(i)).CrossFadeQueued(clip);
    // Cleared so the sound and greeting happen once; the arrow buttons set it again.
    AttackAnimOnce = false;
  } else {
    DogClips(*Dog.at(i)).CrossFadeQueued(look.resting);
  }

  // The field is reused for the returning dog, so after the call it holds that dog's distance, not
  // the front one's.
  distanceToTarget = engine::Distance(returning->position(), inPos);
  if (distanceToTarget < kDogArrived) {
    DogClips(*Dog.at(back)).Play("Idled");
    InstantlyTurn(*returning, CageOutPos.at(back));  // faces out of its cage
  } else {
    DogClips(*Dog.at(back)).Play("Run");
  }
}

void DogSelection::InstantlyTurn(engine::Transform& target, const Vector3& destination) {
  // This close, the difference is too short to give a steady direction, so the dog keeps its
  // rotation.
  if (engine::Distance(target.position(), destination) < 0.1f) return;
  const Vector3 direction = engine::Normalized(destination - target.position());
  target.SetRotation(
      engine::Slerp(target.rotation(), engine::LookRotation(direction), 20 * engine::Time::deltaTime));
}

void DogSelection::ShowLockFor(int index) {
  if (PlayerPrefs::GetInt(KennelDogKey(index)) == 1) {
    Lock->SetActive(false);
    return;
  }
  Lock->SetActive(true);
  if (const char* number = kKennelDogs[index].lockNumber)
    Ref<engine::Text>(TextObj->GetComponent<engine::Text>())->text = number;
}

void DogSelection::NextButton() {
  RunUpdate = true;
  AttackAnimOnce = true;
  NextButtonPressed = true;
  NextButtonObj->SetActive(false);
  Invoke("NextButtonActive", 1.5f);
  // Wraps from 3 to 0; it must change before the gate sound and lock lines, which use the new dog.
  Counter = (Counter >= 3 || Counter < 0) ? 0 : Counter + 1;
  Ref<engine::AudioSource>(MainGate.at(Counter)->GetComponent<engine::AudioSource>())->Play();
  ShowLockFor(Counter);
}

void DogSelection::PreviousButton() {
  RunUpdate = true;
  AttackAnimOnce = true;
  NextButtonPressed = false;
  PrevButtonObj->SetActive(false);
  Invoke("PrevButtonActive", 1.5f);
  Counter = (Counter <= 0 || Counter > 3) ? 3 : Counter - 1;
  Ref<engine::AudioSource>(MainGate.at(Counter)->GetComponent<engine::AudioSource>())->Play();
  ShowLockFor(Counter);
}

void DogSelection::NextButtonActive() { NextButtonObj->SetActive(true); }
void DogSelection::PrevButtonActive() { PrevButtonObj->SetActive(true); }

void DogSelection::SelectButton() {
  if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->ButtonClickSoundEffect();
  if (Lock->activeInHierarchy()) return;
  if (Counter < 0 || Counter > 3) return;  // no dog of that number
  // Stored counting from 1, so index 2 is saved as 3.
  PlayerPrefs::SetInt("Dog", Counter + 1);
  LoadLevelFunc();
}

void DogSelection::LoadLevelFunc() {
  if (!CanvasPanelHandler::Instance) return;
  GameObject* kennel = CanvasPanelHandler::Instance->DogSelection.get();
  if (!kennel) return;
  // Only raises the request; the panel change happens in FadeCanvas::Update once its timer has run
  // out.
  Ref<FadeCanvas>(kennel->GetComponent<FadeCanvas>())->StartFadeIn = true;
}

KESTREL_COMPONENT(DogSelection, Behaviour) {
  t.Field("CameraObj", &DogSelection::CameraObj);
  t.Field("Lock", &DogSelection::Lock);
  t.Field("Dog", &DogSelection::Dog);
  t.Field("MainGate", &DogSelection::MainGate);
  t.Field("CameraTarget", &DogSelection::CameraTarget);
  t.Field("CageInPos", &DogSelection::CageInPos);
  t.Field("CageOutPos", &DogSelection::CageOutPos);
  t.Field("Counter", &DogSelection::Counter);
  t.Field("smooth", &DogSelection::smooth);
  t.Field("distance", &DogSelection::distance);
  t.Field("NextButtonPressed", &DogSelection::NextButtonPressed);
  t.Field("NextButtonObj", &DogSelection::NextButtonObj);
  t.Field("PrevButtonObj", &DogSelection::PrevButtonObj);
  t.Field("RunUpdate", &DogSelection::RunUpdate);
  t.Field("AttackAnimOnce", &DogSelection::AttackAnimOnce);
  t.Field("TextObj", &DogSelection::TextObj);
  t.Field("moveToPosition", &DogSelection::moveToPosition);
  t.Field("agent", &DogSelection::agent);
  t.Field("stopDistance", &DogSelection::stopDistance);
  t.Field("distanceToTarget", &DogSelection::distanceToTarget);
  t.Method("NextButton", &DogSelection::NextButton);
  t.Method("PreviousButton", &DogSelection::PreviousButton);
  t.Method("SelectButton", &DogSelection::SelectButton);
  t.Method("NextButtonActive", &DogSelection::NextButtonActive);
  t.Method("PrevButtonActive", &DogSelection::PrevButtonActive);
  t.Method("Dog1Active", &DogSelection::Dog1Active);
  t.Method("Dog2Active", &DogSelection::Dog2Active);
  t.Method("Dog3Active", &DogSelection::Dog3Active);
  t.Method("Dog4Active", &DogSelection::Dog4Active);
  t.Method("LoadLevelFunc", &DogSelection::LoadLevelFunc);
}

}  // namespace game
