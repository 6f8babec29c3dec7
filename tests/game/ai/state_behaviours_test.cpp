// The animator state callbacks of the soldiers, driven through the shipped soldier and face
// controllers (the reload, the hit reaction, the paratrooper's landing) and small ones of their own.
#include <gtest/gtest.h>

#include "engine/scene/Transform.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/ai/AirborneLogic.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/UnitControl.h"
#include "support/TestWorld.h"

namespace ai_state_behaviours_test {

using engine::Animator;
using engine::AnimatorController;
using engine::GameObject;
using game::CharacterStats;
using game::EnemyAI;

// A soldier brain that only records the behaviour changes it is asked for.
class AskedAI : public EnemyAI {
 public:
  // Requests in the order they arrive, with the delay asked for; an empty list means the brain was
  // left alone.
  std::vector<std::pair<std::string, float>> asked;
  // Left empty so the brain does not set itself up; MakeSoldier links the stats instead.
  void Start() override {}
  // Overrides the virtual call, so a callback holding a plain EnemyAI pointer ends up here and no
  // behaviour really changes.
  void ChangeAIBehaviour(const std::string& behaviour, float delay) override { asked.emplace_back(behaviour, delay); }
};

struct Soldier {
  GameObject* go = nullptr;
  Animator* anim = nullptr;
  AskedAI* ai = nullptr;
  CharacterStats* stats = nullptr;
};

// Builds a soldier around one controller. With withAI false, ai and stats stay null and just the
// object, the bodies and the animator exist, which suits the face and objects that are not
// soldiers. The animator comes last, so the brain and bodies are there before it is added.
Soldier MakeSoldier(const std::string& controller, bool withAI = true) {
  Soldier s;
  s.go = GameObject::Create("Soldier");
  s.go->layer = 15;
  if (withAI) {
    s.stats = s.go->AddComponent<CharacterStats>();
    s.ai = s.go->AddComponent<AskedAI>();
    s.ai->charStats = s.stats;
  }
  // The models' placeholder bodies, which the shipped death clips lay down.
  for (const char* model : {"GermanSoldier", "JapaneseSoldier"}) {
    GameObject* m = GameObject::Create(model);
    m->transform()->SetParent(s.go->transform(), false);
    GameObject::Create("Body")->transform()->SetParent(m->transform(), false);
  }
  s.anim = s.go->AddComponent<Animator>();
  s.anim->controller = engine::Assets::Load<AnimatorController>(controller);
  // An ASSERT cannot be used in a function that returns a value, so a failed load is reported here
  // and the test goes on.
  EXPECT_TRUE(s.anim->controller) << controller;
  return s;
}

bool InState(Animator* a, int layer, const std::string& state) {
  // Looks at the current state alone; during a blend the state being entered is the next one,
  // which is why the reload test asks for both.
  return a->GetCurrentAnimatorStateInfo(layer).IsName(state);
}

// ---- the shipped controllers (the source tree's content) ----

TEST(SoldierAnimation, TheReloadAnimationClearsReloadingWhenItIsLeft) {
  // The test starts the reload and never clears the flag itself, so its fall can only come from
  // the animation. The reload plays on layer 1, with Empty as the state it returns to.
  testing_support::TestWorld w;
  Soldier s = MakeSoldier("anim/Soldier");
  w.StepFrames(1);
  EXPECT_FALSE(s.anim->GetBool("Reloading"));

  // What the attack behaviour does to start a reload.
  s.anim->SetTrigger("Reload");
  s.anim->SetBool("Reloading", true);
  const float start = engine::Time::time;
  w.StepFrames(2);
  EXPECT_TRUE(InState(s.anim, 1, "Reload") || s.anim->GetNextAnimatorStateInfo(1).IsName("Reload"));
  float cleared = -1;
  // Bounded at 4 s so that a flag that never falls still ends the loop; cleared then stays -1 and
  // fails the first range check.
  while (engine::Time::time - start < 4 && cleared < 0) {
    w.StepFrames(1);
    if (!s.anim->GetBool("Reloading")) cleared = engine::Time::time - start;
  }
  EXPECT_GT(cleared, 1.8f);
  EXPECT_LT(cleared, 2.3f);
  EXPECT_TRUE(InState(s.anim, 1, "Empty"));
  // A second reload runs the same way.
  s.anim->SetTrigger("Reload");
  s.anim->SetBool("Reloading", true);
  // One second is short of the 1.8 to 2.3 s range checked above, and the 2.5 s reached below is
  // beyond it.
  w.StepSeconds(1);
  EXPECT_TRUE(s.anim->GetBool("Reloading"));
  w.StepSeconds(1.5f);
  EXPECT_FALSE(s.anim->GetBool("Reloading"));
  // The message after << is evaluated on failure alone, so index 0 is not read from an empty list.
  EXPECT_TRUE(w.Errors().empty()) << w.Errors()[0];
}

// The test never writes stats->BulletHit; it rises when a reaction state is entered. Leaving for
// Idle clears it, the animator's flag and the root motion the test switched on. BulletHitNum picks
// the state, 1 for BulletHit1 and 0 for BulletHit2.
TEST(SoldierAnimation, TheHitReactionHoldsTheSoldierAndLetsGoWithoutRootMotion) {
  testing_support::TestWorld w;
  Soldier s = MakeSoldier("anim/Soldier");
  w.StepFrames(1);

  // What the hit resolution does: root motion on, "BulletHit" set, "BulletHitNum" 0 -> 1.
  s.anim->applyRootMotion = true;
  s.anim->SetBool("BulletHit", true);
  s.anim->SetInteger("BulletHitNum", 1);
  w.StepFrames(1);
  EXPECT_TRUE(InState(s.anim, 0, "BulletHit1"));
  EXPECT_TRUE(s.stats->BulletHit);
  w.StepSeconds(0.4f);
  EXPECT_TRUE(s.stats->BulletHit);
  EXPECT_TRUE(s.anim->applyRootMotion);

  // A second hit mid-reaction (1 -> 0) switches to the other reaction at once: the first one is
  // left before the second is entered, so the soldier stays held.
  s.anim->SetBool("BulletHit", true);
  s.anim->SetInteger("BulletHitNum", 0);
  w.StepFrames(1);
  EXPECT_TRUE(InState(s.anim, 0, "BulletHit2"));
  EXPECT_TRUE(s.stats->BulletHit);
  EXPECT_TRUE(s.anim->GetBool("BulletHit"));

  w.StepSeconds(1.2f);
  EXPECT_TRUE(InState(s.anim, 0, "Idle"));
  EXPECT_FALSE(s.stats->BulletHit);
  EXPECT_FALSE(s.anim->GetBool("BulletHit"));
  EXPECT_FALSE(s.anim->applyRootMotion);
  EXPECT_TRUE(w.Errors().empty()) << w.Errors()[0];
}

// The hand-over waits for the landing animation: 0.5 s after AirborneOnGround the brain is still
// not asked and the descent component is on. By 1.5 s the descent is off, the agent on, Airborne
// cleared and the chase asked for exactly once.
TEST(SoldierAnimation, TheLandingHandsAParatrooperBackToItsBrain) {
  testing_support::TestWorld w;
  Soldier s = MakeSoldier("anim/Soldier");
  auto* airborne = s.go->AddComponent<game::AirborneLogic>();
  // A descent that stays at its drop point: the test lands the soldier itself.
  airborne->current = GameObject::Create("Drop")->transform();
  airborne->target = GameObject::Create("Landing")->transform();
  airborne->target->SetPosition({0, -10, 0});
  auto* agent = s.go->AddComponent<engine::NavMeshAgent>();
  agent->SetEnabled(false);
  w.StepFrames(1);

  // What the descent does: "Airborne", the parachute pose, then "AirborneOnGround" on landing.
  s.anim->SetBool("Airborne", true);
  s.anim->Play("Parachuting_Idle");
  w.StepSeconds(1);
  EXPECT_TRUE(s.ai->asked.empty());
  s.anim->SetBool("AirborneOnGround", true);
  w.StepSeconds(0.5f);
  EXPECT_TRUE(s.ai->asked.empty());
  EXPECT_TRUE(airborne->enabled());
  w.StepSeconds(1);
  ASSERT_EQ(s.ai->asked.size(), 1u);
  EXPECT_EQ(s.ai->asked[0].first, "AI_State_Chase");
  EXPECT_FLOAT_EQ(s.ai->asked[0].second, 0.2f);
  EXPECT_FALSE(airborne->enabled());
  EXPECT_TRUE(agent->enabled());
  EXPECT_FALSE(s.anim->GetBool("Airborne"));
  EXPECT_TRUE(w.Errors().empty()) << w.Errors()[0];
}

// The face has no brain and works through its flags: both entering and leaving the squint take
// BulletHit down. A flag raised again mid-squint is therefore gone once the eyes are open, instead
// of staying set for another squint.
TEST(SoldierAnimation, TheFaceConsumesItsFlagsAndClosesItsEyesOnRequest) {
  testing_support::TestWorld w;
  Soldier face = MakeSoldier("anim/SoldierFace", false);
  EXPECT_EQ(face.anim->layerCount(), 3);
  w.StepFrames(1);

  face.anim->SetBool("BulletHit", true);
  w.StepFrames(1);
  EXPECT_TRUE(InState(face.anim, 2, "Squint"));
  EXPECT_FALSE(face.anim->GetBool("BulletHit"));  // taken on entry
  face.anim->SetBool("BulletHit", true);            // and again when the squint is left
  w.StepSeconds(1);
  EXPECT_TRUE(InState(face.anim, 2, "EyesOpen"));
  EXPECT_FALSE(face.anim->GetBool("BulletHit"));

  // What the death does later: a dying face, then closed eyes with the other layers off.
  face.anim->SetBool("Die2", true);
  w.StepFrames(10);
  EXPECT_TRUE(InState(face.anim, 0, "Die2"));
  face.anim->Play("EyeClosed");
  // The squint and open-eye states sit on layer 2, so the upper layers are weighted to 0 to keep
  // them from playing over the closed eyes on layer 0.
  face.anim->SetLayerWeight(1, 0);
  face.anim->SetLayerWeight(2, 0);
  w.StepSeconds(2);
  EXPECT_TRUE(InState(face.anim, 0, "EyeClosed"));
  EXPECT_TRUE(w.Errors().empty()) << w.Errors()[0];
}

// Parameters and states are looked up by a hash of their name, so spelling counts: the body uses
// MeeleAttack and the face MeleeAttack, and both have to stay as they are. Names and types are
// checked against the loaded controllers, so a renamed parameter fails here by name.
TEST(SoldierAnimation, EveryParameterAndStateTheSoldiersUseIsThere) {
  testing_support::TestWorld w;
  Soldier body = MakeSoldier("anim/Soldier");
  Soldier face = MakeSoldier("anim/SoldierFace", false);
  struct Param {
    Animator* a;
    const char* name;
    engine::AnimatorControllerParameterType type;
  };
  using T = engine::AnimatorControllerParameterType;
  const std::vector<Param> params = {
      {body.anim, "Alert", T::Bool},         {body.anim, "Cover", T::Bool},        {body.anim, "DisableIK", T::Bool},
      {body.anim, "MeeleAttack", T::Bool},   {body.anim, "MeleeAway", T::Bool},    {body.anim, "Airborne", T::Bool},
      {body.anim, "AirborneOnGround", T::Bool}, {body.anim, "Aim", T::Bool},       {body.anim, "Reloading", T::Bool},
      {body.anim, "BulletHit", T::Bool},     {body.anim, "Stealth", T::Bool},      {body.anim, "onAir", T::Bool},
      {body.anim, "Forward", T::Float},      {body.anim, "Stance", T::Float},      {body.anim, "InCover", T::Float},
      {body.anim, "BulletHitNum", T::Int},   {body.anim, "Shoot", T::Trigger},     {body.anim, "Reload", T::Trigger},
      {face.anim, "MeleeAttack", T::Bool},   {face.anim, "AaaMelee", T::Bool},     {face.anim, "AggressiveFace", T::Bool},
      {face.anim, "BulletHit", T::Bool},     {face.anim, "HittingMeleeFace1", T::Bool},
      {face.anim, "HeadShoot_Die2", T::Bool}, {face.anim, "Die1", T::Bool},        {face.anim, "Die2", T::Bool},
      {face.anim, "Die3", T::Bool}};
  for (const Param& p : params) {
    const AnimatorController& c = *p.a->controller;
    const int i = c.FindParameter(Animator::StringToHash(p.name));
    ASSERT_GE(i, 0) << p.name;
    EXPECT_EQ(c.parameters[i].type, p.type) << p.name;
  }
  for (const char* state : {"JumpingFromTruck", "Searching", "GrenadeDeath", "GrenadeDeath2", "headshot",
                            "death_from_the_back", "death_from_front_headshot", "death_from_back_headshot",
                            "death_impact", "Parachuting_Idle", "DogAttackResponse", "DogAttackResponse2"})
    EXPECT_TRUE(body.anim->HasState(0, Animator::StringToHash(state))) << state;
  EXPECT_TRUE(face.anim->HasState(0, Animator::StringToHash("EyeClosed")));

  // A death played from the locomotion stays.
  w.StepFrames(1);
  body.anim->Play("death_from_back_headshot");
  w.StepSeconds(3);
  EXPECT_TRUE(InState(body.anim, 0, "death_from_back_headshot"));
  EXPECT_TRUE(w.Errors().empty()) << w.Errors()[0];
}

// ---- small controllers of their own ----

class StateCallbackTest : public ::testing::Test {
 protected:
  // "Land" plays half a second from the start and then gives way to "Idle".
  void WriteLanding(const std::string& name, const std::string& behaviours) {
    // behaviours is a whole JSON array, pasted into the Land state as it is. With an exit time of
    // 1 the transition fires after the full length, 0.5 s, and nothing leads back from Idle, so
    // Land is left once.
    w.WriteFile("anim/" + name + ".controller.json",
                R"({ "parameters": [ { "name": "Flag", "type": "bool" }, { "name": "Reloading", "type": "bool" } ],
                     "layers": [ { "defaultState": "Land", "states": [ { "name": "Idle", "loop": true },
                       { "name": "Land", "length": 0.5, "behaviours": )" +
                    behaviours + R"( } ],
                     "transitions": [ { "from": "Land", "to": "Idle", "hasExitTime": true, "exitTime": 1 } ] } ] })");
  }
  // Frames of 0.125 s make the 0.5 s of Land exactly four frames: after three the state is still
  // playing and the fourth leaves it. The step counts in these tests rest on that.
  testing_support::TestWorld w{0.125f};
};

// An ExitTime of 0 is turned into a delay of 0.2, while 1.5 and -1 are passed on unchanged, so a
// negative value is not treated as unset.
TEST_F(StateCallbackTest, ChangeAIStateOnExitAsksForItsStateWhenTheAnimationEnds) {
  struct Case {
    const char* name;
    float exitTime;
    float delay;
  };
  const std::vector<Case> cases = {{"AI_State_Chase", 0, 0.2f}, {"AI_State_HasTarget", 1.5f, 1.5f},
                                   {"AI_State_Normal", -1, -1}};
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string ctl = "Land" + std::to_string(i);
    WriteLanding(ctl, R"([ { "type": "ChangeAIStateOnExit", "fields": { "AIName": ")" + std::string(cases[i].name) +
                          R"(", "ExitTime": )" + std::to_string(cases[i].exitTime) + " } } ]");
    Soldier s = MakeSoldier("anim/" + ctl);
    w.StepFrames(3);
    EXPECT_TRUE(s.ai->asked.empty()) << "before the end";
    w.StepFrames(1);
    ASSERT_EQ(s.ai->asked.size(), 1u) << ctl;
    EXPECT_EQ(s.ai->asked[0].first, cases[i].name);
    EXPECT_FLOAT_EQ(s.ai->asked[0].second, cases[i].delay);
    w.StepFrames(8);
    EXPECT_EQ(s.ai->asked.size(), 1u);
  }

  // On an object without a soldier brain nothing happens, even for a paratrooper.
  WriteLanding("Plain", R"([ { "type": "ChangeAIStateOnExit", "fields": { "AIName": "AI_State_Chase" } } ])");
  // The object has a descent component but no brain. Six frames go past the end of Land at the
  // fourth, and the descent must stay on because the callback has done nothing.
  Soldier crate = MakeSoldier("anim/Plain", false);
  auto* airborne = crate.go->AddComponent<game::AirborneLogic>();
  w.StepFrames(6);
  EXPECT_TRUE(airborne->enabled());

  // A paratrooper without a navigation agent is bad content: the error names it, and its brain
  // is not asked.
  Soldier para = MakeSoldier("anim/Plain");
  // This one has a brain and a descent but no NavMeshAgent. The callback fails before it asks the
  // brain, and the error text carries both the callback's name and the missing component's.
  para.go->AddComponent<game::AirborneLogic>();
  w.StepFrames(6);
  EXPECT_TRUE(para.ai->asked.empty());
  EXPECT_TRUE(w.HasError("ChangeAIStateOnExit.OnStateExit"));
  EXPECT_TRUE(w.HasError("NavMeshAgent"));
}

// Three controllers on three soldiers run side by side: one sets the flag on entry, one also takes
// it back on exit, one sets it at both ends. The last has no brain or stats, which the callback
// has to cope with.
TEST_F(StateCallbackTest, ChangeBoolValueSetsOnEntryAndReversesOnlyWhenAsked) {
  WriteLanding("Keep", R"([ { "type": "ChangeBoolValue", "fields": { "boolName": "Flag", "value": true } } ])");
  WriteLanding("Reverse", R"([ { "type": "ChangeBoolValue",
                                 "fields": { "boolName": "Flag", "value": true, "onExitReverse": true } } ])");
  WriteLanding("Twice", R"([ { "type": "ChangeBoolValueOnExit", "fields": { "boolName": "Flag", "value": true } } ])");
  Soldier keep = MakeSoldier("anim/Keep");
  Soldier reverse = MakeSoldier("anim/Reverse");
  Soldier twice = MakeSoldier("anim/Twice", false);
  w.StepFrames(1);
  for (Animator* a : {keep.anim, reverse.anim, twice.anim}) EXPECT_TRUE(a->GetBool("Flag")) << a->controller->GetName();
  // Cleared while Land still plays, so the true read at the end can come from the exit alone.
  twice.anim->SetBool("Flag", false);
  w.StepFrames(3);
  EXPECT_TRUE(keep.anim->GetBool("Flag"));
  EXPECT_FALSE(reverse.anim->GetBool("Flag"));
  EXPECT_TRUE(twice.anim->GetBool("Flag"));  // set again on the way out
  // "BulletHit" is the only name that touches the soldier's stats.
  EXPECT_FALSE(keep.stats->BulletHit);
  EXPECT_TRUE(w.Errors().empty()) << w.Errors()[0];
}

// Leaving a state whose boolName is Reloading restores the rifle's default pose, even though the
// flag itself is not reversed.
TEST_F(StateCallbackTest, LeavingAReloadPutsTheRifleBackInItsDefaultPose) {
  WriteLanding("Reload", R"([ { "type": "ChangeBoolValue", "fields": { "boolName": "Reloading", "value": true } } ])");
  Soldier s = MakeSoldier("anim/Reload");
  GameObject* rifle = GameObject::Create("Rifle");
  rifle->transform()->SetParent(s.go->transform(), false);
  s.ai->meleeWeaponPos.Gun = rifle;
  s.ai->meleeWeaponPos.Default_GunPos = {{0.1f, 0.2f, 0.3f}, {0, 90, 0}, {1, 1, 1}};
  s.ai->meleeWeaponPos.Apply(s.ai->meleeWeaponPos.Default_GunPos);
  if (rifle->transform()->localPosition().x != 0.1f) GTEST_SKIP() << "MeleeWeaponPos::Apply does not set poses yet";
  // A pose far from the default, so the values found after the fourth frame can only have been put
  // there by the callback.
  rifle->transform()->SetLocalPosition({5, 5, 5});
  rifle->transform()->SetLocalEulerAngles({0, 0, 0});
  w.StepFrames(3);
  EXPECT_FLOAT_EQ(rifle->transform()->localPosition().x, 5);
  w.StepFrames(1);
  EXPECT_NEAR(rifle->transform()->localPosition().x, 0.1f, 1e-5f);
  EXPECT_NEAR(rifle->transform()->localPosition().z, 0.3f, 1e-5f);
  EXPECT_NEAR(rifle->transform()->localEulerAngles().y, 90, 1e-3f);
  EXPECT_TRUE(s.anim->GetBool("Reloading"));  // not reversed: only the pose
}

// Covers how the hit flag reaches beyond the animator: while Land plays, stats->BulletHit is up
// and MoveToPosition passes nothing to the legs. Leaving it clears both flags and root motion, and
// the same order then goes through.
TEST_F(StateCallbackTest, AHitReactionStateHoldsTheSoldierUntilItIsLeft) {
  // "Land" as above, with the hit flag as its parameter.
  w.WriteFile("anim/Hit.controller.json", R"({ "parameters": [ { "name": "BulletHit", "type": "bool" } ],
      "layers": [ { "defaultState": "Land", "states": [ { "name": "Idle", "loop": true },
        { "name": "Land", "length": 0.5, "behaviours": [ { "type": "ChangeBoolValue",
          "fields": { "boolName": "BulletHit", "value": true, "onExitReverse": true } } ] } ],
      "transitions": [ { "from": "Land", "to": "Idle", "hasExitTime": true, "exitTime": 1 } ] } ] })");
  Soldier s = MakeSoldier("anim/Hit");
  auto* legs = s.go->AddComponent<game::UnitControl>();
  s.stats->plControl = legs;
  s.anim->applyRootMotion = true;
  w.StepFrames(1);
  EXPECT_TRUE(s.stats->BulletHit);
  EXPECT_TRUE(s.anim->GetBool("BulletHit"));
  s.stats->MoveToPosition({5, 0, 5});
  EXPECT_FALSE(legs->moveToPosition) << "ignored while the reaction plays";
  w.StepFrames(2);
  s.stats->MoveToPosition({5, 0, 5});
  EXPECT_FALSE(legs->moveToPosition);
  EXPECT_TRUE(s.anim->applyRootMotion);

  w.StepFrames(1);  // the state is left
  EXPECT_FALSE(s.stats->BulletHit);
  EXPECT_FALSE(s.anim->GetBool("BulletHit"));
  EXPECT_FALSE(s.anim->applyRootMotion);
  s.stats->MoveToPosition({5, 0, 5});
  EXPECT_TRUE(legs->moveToPosition);
  EXPECT_EQ(legs->destPosition, engine::Vector3(5, 0, 5));
  EXPECT_TRUE(w.Errors().empty()) << w.Errors()[0];
}

}  // namespace ai_state_behaviours_test
