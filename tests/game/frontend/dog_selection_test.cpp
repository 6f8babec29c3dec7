// The kennel: the first dog comes out on a fresh start and greets once, the arrows walk round the
// four cages showing the lock of the dogs not yet available, and Select stores the dog and hands
// over to the level load.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/frontend/DogSelection.h"
#include "level_selection_rig.h"

namespace dog_selection_test {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;
using game::DogSelection;
using testing_support::Obj;

// SetUp turns these names into one-second clips that the four dogs share, and the tests look the
// clips up by these exact strings.
const char* const kDogClips[] = {"Run", "Idled", "Attack", "Barking", "Simple Idle", "start Howling", "Howling", "End Howling"};

// Wires a four-cage kennel by hand while its object is switched off, so that Open starts it with
// every field in place. Indexes run from 0 while names and saved keys run from 1, so dogs[0] is
// "Dog 1" and answers to the key "Dog1".
class Kennel : public menu_rig::MenuRig {
 protected:
  // Owns the clips. The dogs' Animation components receive bare pointers to them, so an entry must
  // not be dropped while a dog may still play it.
  std::vector<std::unique_ptr<engine::AnimationClip>> dogClips;
  std::unique_ptr<engine::AnimatorController> gateController;
  DogSelection* kennel = nullptr;
  GameObject* kennelObj = nullptr;
  GameObject* dogs[4] = {};
  GameObject* gates[4] = {};
  GameObject* cageIn[4] = {};
  GameObject* cageOut[4] = {};
  GameObject* lock = nullptr;
  engine::Text* lockText = nullptr;
  GameObject* next = nullptr;
  GameObject* prev = nullptr;
  GameObject* camera = nullptr;
  GameObject* cameraTarget[4] = {};

  // The base SetUp has to come first, because it creates the scene and the menu panels that the
  // kennel is added to.
  void SetUp() override {
    MenuRig::SetUp();
    for (const char* name : kDogClips) dogClips.push_back(std::make_unique<engine::AnimationClip>(name, 1.0f));
    gateController = std::make_unique<engine::AnimatorController>();
    engine::AnimatorControllerLayer layer;
    layer.name = "Base Layer";
    // The two states are the gate positions that GateIs asks about, so the odd spellings must
    // match the strings used in the tests.
    for (const char* name : {"DogDoorClossing", "DogDoorOpenning"}) {
      engine::AnimatorState s;
      s.name = name;
      // The state is put together by hand, so both hashes are filled in here, the short one from
      // the bare name and the full one from the layer name, a dot and the state name.
      s.nameHash = engine::AnimatorStringToHash(name);
      s.fullPathHash = engine::AnimatorStringToHash(std::string("Base Layer.") + name);
      layer.states.push_back(s);
    }
    gateController->layers.push_back(layer);

    // Kept inactive until Open, which lets a test store its "DogN" keys before the kennel starts.
    kennelObj = Obj("Kennel").Inactive().Build();
    kennel = kennelObj->AddComponent<DogSelection>();
    camera = Obj("KennelCamera").Build();
    kennel->CameraObj = camera;
    for (int i = 0; i < 4; ++i) {
      // Cages stand 10 apart and each cage's two points 2 apart, so a distance under 1 fits one
      // point of one cage and cannot be mistaken for another.
      const float x = 10.0f * i;
      cageIn[i] = Obj("CageIn " + std::to_string(i)).At({x, 0, 0}).Build();
      cageOut[i] = Obj("CageOut " + std::to_string(i)).At({x, 0, 2}).Build();  // one frame's run away
      cameraTarget[i] = Obj("CameraTarget " + std::to_string(i)).At({x, 2, -5}).Build();
      dogs[i] = Obj("Dog " + std::to_string(i + 1)).At({x, 0, 0}).Build();
      auto* anim = dogs[i]->AddComponent<engine::Animation>();
      // Nothing plays by itself, so a clip found playing was started by the kennel.
      anim->playAutomatically = false;
      for (auto& c : dogClips) anim->clips.push_back(c.get());
      gates[i] = Obj("Gate " + std::to_string(i + 1)).Build();
      gates[i]->AddComponent<engine::Animator>()->controller = gateController.get();
      auto* gateSound = gates[i]->AddComponent<engine::AudioSource>();
      // Without this a gate could sound on activation and upset the counts of GatePlays.
      gateSound->playOnAwake = false;
      gateSound->clip = Clip("gate " + std::to_string(i + 1));
      kennel->Dog.push_back(dogs[i]);
      kennel->MainGate.push_back(gates[i]);
      kennel->CageInPos.push_back(cageIn[i]->transform()->position());
      kennel->CageOutPos.push_back(cageOut[i]->transform()->position());
      kennel->CameraTarget.push_back(cameraTarget[i]->transform()->position());
    }
    lock = Obj("Lock").Inactive().Children({Obj("LockNumber")}).Build();
    lockText = lock->transform()->GetChild(0)->gameObject()->AddComponent<engine::Text>();
    // A text the kennel does not show for any locked dog, so an untouched label can be told from a
    // written one.
    lockText->text = "?";
    kennel->Lock = lock;
    kennel->TextObj = lockText->gameObject();
    next = Obj("Next").Build();
    prev = Obj("Previous").Build();
    kennel->NextButtonObj = next;
    kennel->PrevButtonObj = prev;
  }

  // Keys that should affect the start must be stored before this call. The single frame is enough
  // for the front dog to reach its outer point.
  void Open() {
    kennelObj->SetActive(true);
    w.StepFrames(1);
  }
  engine::Animation& Clips(int dog) { return *dogs[dog]->GetComponent<engine::Animation>(); }
  bool GateIs(int gate, const char* state) {
    return gates[gate]->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName(state);
  }
  // Counts the log entries of kind Play and passes over other kinds. The log keeps growing through
  // a test, so callers compare the count before and after a press.
  int GatePlays(int gate) {
    int n = 0;
    for (const auto& s : gates[gate]->GetComponent<engine::AudioSource>()->played()) n += s.kind == engine::PlayKind::Play;
    return n;
  }
  float DistanceTo(int dog, GameObject* point) {
    return engine::Distance(dogs[dog]->transform()->position(), point->transform()->position());
  }
};

TEST_F(Kennel, AFreshStartBringsDogOneOutToGreetOnce) {
  Open();
  EXPECT_EQ(PlayerPrefs::GetInt("Dog1"), 1);
  EXPECT_EQ(kennel->Counter, 0);
  EXPECT_LT(DistanceTo(0, cageOut[0]), 1);
  EXPECT_FALSE(lock->activeSelf());
  EXPECT_EQ(Played("shepherd"), 1);
  EXPECT_TRUE(Clips(0).IsPlaying("Attack"));
  // The flag has been used up by the greeting, which is what keeps the next twenty frames silent.
  EXPECT_FALSE(kennel->AttackAnimOnce);

  w.StepFrames(20);
  EXPECT_EQ(Played("shepherd"), 1) << "the greeting is not repeated while the dog rests";
  EXPECT_TRUE(Clips(0).IsPlaying("Attack"));
  EXPECT_TRUE(GateIs(0, "DogDoorOpenning"));
  for (int g = 1; g < 4; ++g) EXPECT_TRUE(GateIs(g, "DogDoorClossing")) << g;
  // The target stands at height 2 and the camera approaches it over several frames, so 1.9 accepts
  // a camera that has almost arrived.
  EXPECT_GT(camera->transform()->position().y, 1.9f) << "the camera closes in on dog 1's target";
  // Messages from other components of the cut-down menu are let through, and just those naming the
  // kennel fail the test.
  for (const std::string& e : w.Errors()) EXPECT_EQ(e.find("DogSelection"), std::string::npos) << e;
}

// "Dog3" is left unset to show that a gap does not stop the search: with keys 2 and 4 the kennel
// opens on index 3, which is dog 4.
TEST_F(Kennel, TheLastAvailableDogComesToTheFront) {
  PlayerPrefs::SetInt("Dog2", 1);
  PlayerPrefs::SetInt("Dog4", 1);
  Open();
  EXPECT_EQ(kennel->Counter, 3);
  w.StepFrames(2);
  EXPECT_LT(DistanceTo(3, cageOut[3]), 1);
  EXPECT_FALSE(lock->activeSelf());
}

// One walk from dog 1, given as a series of presses, with the state expected after the last of
// them.
struct StepCase {
  const char* name;
  std::vector<int> presses;  // +1 Next, -1 Previous
  int front;
  int back;  // the dog running back in after the last press
  bool locked;
  const char* lockText;
};

TEST_F(Kennel, TheArrowsWalkRoundTheCagesAndLockTheDogsNotAvailable) {
  // Indexes 1, 2 and 3 show "8", "18" and "25". Four presses of Next visit 1, 2, 3 and 0, so the
  // text stays at the "25" of index 3 while the lock is hidden. Four presses of Previous visit 3,
  // 2, 1 and 0 and leave "8".
  const StepCase cases[] = {
      {"next from dog 1", {+1}, 1, 0, true, "8"},
      {"previous from dog 1", {-1}, 3, 0, true, "25"},
      {"next twice", {+1, +1}, 2, 1, true, "18"},
      {"previous twice", {-1, -1}, 2, 3, true, "18"},
      {"round the cages", {+1, +1, +1, +1}, 0, 3, false, "25"},
      {"back to dog 1", {-1, -1, -1, -1}, 0, 1, false, "8"},
      {"there and back", {+1, -1}, 0, 1, false, "8"},
  };
  Open();
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Start each walk with dog 1 at the front and rested.
    while (kennel->Counter != 0) {
      kennel->NextButton();
      // Outlasts the one and a half seconds for which a pressed arrow stays hidden, and gives the
      // dogs time to change places.
      w.StepSeconds(1.6f);
    }
    // The previous walk and the way back to dog 1 both leave a number behind, so the label and
    // lock are reset before the presses that count.
    lockText->text = "?";
    lock->SetActive(false);
    for (int p : c.presses) {
      // Works out the coming index before the press changes Counter. Adding 4 keeps the remainder
      // positive: from 0 with -1 it gives 3 % 4, which is 3.
      const int gateBefore = GatePlays((kennel->Counter + p + 4) % 4);
      if (p > 0) kennel->NextButton(); else kennel->PreviousButton();
      // Checked before any frame runs, so both the new Counter and the gate sound must come from
      // the press itself.
      EXPECT_EQ(GatePlays(kennel->Counter), gateBefore + 1) << "the new dog's gate sounds";
      w.StepSeconds(1.6f);
    }
    EXPECT_EQ(kennel->Counter, c.front);
    EXPECT_EQ(kennel->NextButtonPressed, c.presses.back() > 0);
    EXPECT_EQ(lock->activeSelf(), c.locked);
    EXPECT_EQ(lockText->text, c.lockText) << "dog 1 leaves the last number in place";
    EXPECT_LT(DistanceTo(c.front, cageOut[c.front]), 1);
    EXPECT_LT(DistanceTo(c.back, cageIn[c.back]), 1);
    EXPECT_TRUE(GateIs(c.front, "DogDoorOpenning"));
    EXPECT_TRUE(GateIs(c.back, "DogDoorClossing"));
  }
}

TEST_F(Kennel, EachStepReArmsTheGreetingOfTheNewDog) {
  Open();
  kennel->NextButton();
  EXPECT_TRUE(kennel->AttackAnimOnce);
  // Three frames are enough for both dogs to arrive, the new one outside to bark and the old one
  // inside to idle.
  w.StepFrames(3);
  EXPECT_EQ(Played("doberman"), 1);
  EXPECT_TRUE(Clips(1).IsPlaying("Barking"));
  EXPECT_TRUE(Clips(0).IsPlaying("Idled")) << "dog 1 is back in its cage";
  kennel->PreviousButton();
  w.StepFrames(3);
  // One greeting came from opening the kennel and the second from returning to dog 1.
  EXPECT_EQ(Played("shepherd"), 2);
}

TEST_F(Kennel, AnArrowStaysHiddenForOneAndAHalfSeconds) {
  Open();
  kennel->NextButton();
  // Pressed in the same frame as Next, so the two arrows have to be hidden and brought back
  // independently.
  kennel->PreviousButton();
  EXPECT_FALSE(next->activeSelf());
  EXPECT_FALSE(prev->activeSelf());
  // 1.4 seconds falls just short of the delay, and the further 0.2 brings the total to 1.6, just
  // past it.
  w.StepSeconds(1.4f);
  EXPECT_FALSE(next->activeSelf());
  EXPECT_FALSE(prev->activeSelf());
  w.StepSeconds(0.2f);
  EXPECT_TRUE(next->activeSelf());
  EXPECT_TRUE(prev->activeSelf());
}

TEST_F(Kennel, SelectStoresAnAvailableDogAndStartsTheHandOver) {
  Open();
  kennel->NextButton();  // dog 2: locked
  sound->ClearPlayed();
  kennel->SelectButton();
  // The click is heard even when the dog is locked and nothing is stored.
  EXPECT_EQ(Played("click"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("Dog"));
  EXPECT_FALSE(dogSelection.fade->StartFadeIn);

  kennel->PreviousButton();  // dog 1
  kennel->SelectButton();
  // The stored number is one above the index, so Counter 0 is saved as 1.
  EXPECT_EQ(PlayerPrefs::GetInt("Dog"), 1);
  EXPECT_TRUE(dogSelection.fade->StartFadeIn);

  // A lock shown by its parent counts too.
  dogSelection.fade->StartFadeIn = false;
  PlayerPrefs::DeleteKey("Dog");
  GameObject* parent = Obj("LockHolder").Inactive().Build();
  lock->transform()->SetParent(parent->transform(), false);
  lock->SetActive(true);
  // The lock is active itself but its holder is not, so the choice has to depend on whether the
  // lock is active in the hierarchy.
  kennel->SelectButton();
  EXPECT_EQ(PlayerPrefs::GetInt("Dog"), 1) << "a lock inside a hidden holder is not shown";
  parent->SetActive(true);
  // Clears the value stored by the previous Select, which would otherwise hide the fact that this
  // one stores nothing.
  PlayerPrefs::DeleteKey("Dog");
  kennel->SelectButton();
  EXPECT_FALSE(PlayerPrefs::HasKey("Dog"));
}

TEST_F(Kennel, SelectWithoutAKennelPanelOnlyStoresTheDog) {
  // Removes the panel that would fade, so Select must store the dog and skip the hand-over without
  // failing.
  handler->DogSelection = nullptr;
  Open();
  kennel->SelectButton();
  EXPECT_EQ(PlayerPrefs::GetInt("Dog"), 1);
  EXPECT_FALSE(dogSelection.fade->StartFadeIn);
}

}  // namespace dog_selection_test
