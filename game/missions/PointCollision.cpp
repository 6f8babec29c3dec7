/*
 * Moves a level along its chain of objective points. A player entering the trigger, or another
 * objective calling MainFunctionality, completes a point, while a shot target goes through
 * BulletHitObjective. Both add to the tally and raise the static PointsCollection::Index, which
 * the points share and which must be raised before the next point is looked up. What follows is
 * mostly delayed calls by name that hide the panel, arm a bomb or end the level.
 */
#include "game/missions/PointCollision.h"

#include "engine/anim/Animator.h"
#include "engine/core/Errors.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/missions/ButtonController.h"
#include "game/missions/EnemyCount.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/missions/ObjectiveChecks.h"
#include "game/missions/PointsCollection.h"
#include "game/missions/ScorePoints.h"
#include "game/player/FPSPlayer.h"
#include "game/player/MovePlayerAndCamera.h"
#include "game/sniper/Gun.h"

namespace game {

// The point whose Start ran last; HackSystem advances the chain through it.
engine::Ref<PointCollision> PointCollision::Instance;
// Shared by the points, so the latest lookup replaces the one before.
engine::Ref<engine::GameObject> PointCollision::NextObj;

KESTREL_STATICS(PointCollision) {
  PointCollision::Instance = nullptr;
  PointCollision::NextObj = nullptr;
}

namespace points {
// Without a position object the player stays where he is and just turns: angle 90 gives a yaw of
// 90 on the spot, and yawFromPos has no effect.
void PlacePlayer(engine::GameObject* playerPos, bool yawFromPos, float angle) {
  MovePlayerAndCamera& mover = *MovePlayerAndCamera::Instance;
  if (playerPos) {
    float yaw = yawFromPos ? playerPos->transform()->eulerAngles().y : angle;
    mover.MovePlayer(playerPos->transform()->position(), yaw, -1);
    return;
  }
  mover.MovePlayer(mover.FPSPlayerObj->transform()->position(), angle, -1);
}
}  // namespace points

namespace {

// A completed point adds 30 to the level's objective tally that the end screen counts up.
void AddObjectiveTally() {
  if (ScorePoints* wallet = ScorePoints::Instance.get()) wallet->Objective += 30;
}

// The chain root: the parent of the point that holds this component.
engine::Transform* ChainRoot(engine::Component& c) {
  // Climbs component, point, root; null when either parent is missing, which the caller treats as
  // having no chain.
  engine::Transform* point = c.transform()->parent();
  return point ? point->parent() : nullptr;
}
}  // namespace

void PointCollision::OnEnable() {
  if (EnablePointOnStart) {
    if (engine::GameObject* p = EnablePoint.get()) p->SetActive(true);
  }
  if (OnEnable_ShowingNextObj) Invoke("OnEnable_ShowingNextObjFunc", 1);
}

void PointCollision::OnEnable_ShowingNextObjFunc() {
  // Hiding comes before showing, so an object that is both in the list and the one to show ends up
  // visible.
  for (auto& obj : DisableObj)
    if (obj) obj->SetActive(false);
  OnEnable_ShowingNextObj->SetActive(true);
}

void PointCollision::Start() {
  Instance = this;
  if (PlayerRotationEnable) points::PlacePlayer(PlayerPos.get(), PlayerRotation_GetItFrom_PlayerPos, PlayerRotationAngle);
}

void PointCollision::Tick() {
  // Brings the point back if it was hidden before being entered or shot; both of those clear
  // OnlyOnce and so end this.
  if (OnlyOnce && !gameObject()->activeInHierarchy()) gameObject()->SetActive(true);
}

void PointCollision::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->gameObject()->CompareTag("Player")) return;
  // Not guarded by OnlyOnce: entering again while the point is still shown repeats the step.
  OnlyOnce = false;
  if (OnTrigger_PlayerSpeak) PlayerCharacterSpeakObj->SetActive(true);
  if (engine::GameObject* p = EnablePoint.get()) p->SetActive(true);
  if (engine::GameObject* p = EnablePoint2.get()) p->SetActive(true);
  MainFunctionality(other->gameObject());
}

void PointCollision::ObjectiveLine(int k) {
  engine::GameObject& entry = *Objective_Which_Is_Completed;
  objectives::Panel(entry).SetActive(true);
  // Callers here pass 1 for the tick and 0 for the message, both children of the entry.
  entry.transform()->GetChild(k)->gameObject()->SetActive(true);
}

void PointCollision::ClosingLine(float defaultDelay) {
  float delay = defaultDelay;
  engine::GameObject* line = PlayerCharacterSpeakObj.get();
  if (line && objectives::PlayerCanSpeak()) {
    line->SetActive(true);
    // The clip length replaces the default wait, whether longer or shorter: with a default of 2, a
    // clip of 4.5 seconds ends the level after 4.5, one of 1 second after 1.
    delay = objectives::LineLength(*line, objectives::ChineseLanguage());
  }
  Invoke("LevelComplete", delay);
}

void PointCollision::MainFunctionality(engine::GameObject* /*col*/) {
  AddObjectiveTally();
  // The index now names the next point. In a chain of three, completing the first makes it 1 and
  // shows Points[1]; completing the third makes it 3, which is past the end and leads to the
  // hostage or closing branch.
  PointsCollection::Index += 1;
  engine::Transform* root = ChainRoot(*this);
  PointsCollection* chain = root ? root->gameObject()->GetComponent<PointsCollection>() : nullptr;
  if (chain) {
    const int count = static_cast<int>(chain->Points.size());
    if (PointsCollection::Index < count) {
      // A root with fewer than two children counts as finished even if the list has entries left,
      // and takes the closing path.
      if (root->childCount() >= 2) {
        NextObj = chain->Points.at(PointsCollection::Index);
        if (Bomb) {
          // With a bomb neither the panel nor the next point is shown here; NextObjAfterTimeBomb
          // opens that point later from the unchanged index.
          Invoke("ActiveBomb", 1.8f);
        } else {
          ObjectiveLine(1);
          Invoke("Disable_Obj_Panel", 1);
          if (engine::GameObject* next = NextObj.get()) {
            next->SetActive(true);
            PointsCollection::Object = next;
          }
          if (SoundEffectsHelper* sound = SoundEffectsHelper::Instance.get()) sound->MakeSound(sound->HealthPickupSound);
        }
      } else {
        ObjectiveLine(0);
        Invoke("Disable_Obj_Panel", 1);
        ClosingLine(2);
      }
    } else if (!Hostage.empty() && Hostage.front()) {
      // Reached when the list is used up. Just the first hostage link was tested for being set, so
      // the later ones must be filled in.
      Invoke("Disable_Obj_Panel", 2);
      ObjectiveLine(1);
      for (auto& hostage : Hostage) {
        engine::GameObject& h = *hostage;
        // Freed from the point, which is switched off below and would hide its children with it.
        h.transform()->SetParent(nullptr);
        engine::Animator* animator = h.GetComponent<engine::Animator>();
        if (!animator) throw engine::MissingReference("hostage \"" + h.GetName() + "\" has no Animator");
        animator->SetBool("GetUp", true);
        if (h.GetName() == "girl") {
          Invoke("Disable_Obj_Panel", 1);
          ClosingLine(3);
        }
      }
      engine::Transform* lines = Objective_Which_Is_Completed->transform()->parent();
      // Counts the entries in the group that holds this one; exactly two also schedules the end of
      // the level.
      if (lines && lines->childCount() == 2) {
        Invoke("Disable_Obj_Panel", 1);
        ClosingLine(3);
      }
      // Asked in either case, including when neither the girl nor the two entries scheduled a
      // LevelComplete.
      if (EnemyCount* counter = EnemyCount::Instance.get()) counter->LevelCompleteOrNot();
    } else {
      ObjectiveLine(0);
      Invoke("Disable_Obj_Panel", 1);
      ClosingLine(2);
    }
    // The calls scheduled above still have to run after the object is off.
    gameObject()->SetActive(false);
  }
  // Tested apart from the chain, so a point with no PointsCollection above it can still end the
  // level. The flag is dropped at the end so that a repeated call does not schedule it again.
  if (GameCompleteBool) {
    ObjectiveLine(0);
    Invoke("Disable_Obj_Panel", 1);
    ClosingLine(2);
    gameObject()->SetActive(false);
    GameCompleteBool = false;
  }
}

void PointCollision::BulletHitObjective() {
  if (Gun::Instance) return;  // sniper mode counts its own kills
  OnlyOnce = false;
  if (MapIcon) {
    engine::Transform* parent = MapIcon->transform()->parent();
    // Hides the first child of the icon's parent, which need not be the icon itself.
    if (parent && parent->childCount() > 0) parent->GetChild(0)->gameObject()->SetActive(false);
  }
  AddObjectiveTally();
  PointsCollection::Index += 1;
  if (engine::GameObject* major = ForKillingMajor_RefofParent.get()) {
    if (major->transform()->childCount() >= 1 && ScientistKill) {
      PointsCollection* otherChain = major->GetComponent<PointsCollection>();
      if (!otherChain) throw engine::MissingReference("\"" + major->GetName() + "\" has no PointsCollection");
      PointsCollection& other = *otherChain;
      // Uses the index raised just above on the other chain: if it was 0 before the shot, entry 1
      // is shown, so that list must reach this far. ScientistKill is then cleared to do this once.
      engine::GameObject* next = other.Points.at(PointsCollection::Index).get();
      if (next) next->SetActive(true);
      PointsCollection::Object = next;
      ScientistKill = false;
    }
  }
  ObjectiveLine(0);
  // Removes the effect components and leaves their objects; of the children, the first alone is
  // checked.
  if (auto* ps = GetComponent<engine::ParticleSystem>()) engine::Destroy(ps);
  if (transform()->childCount() > 0) {
    if (auto* ps = transform()->GetChild(0)->gameObject()->GetComponent<engine::ParticleSystem>()) engine::Destroy(ps);
  }
  Invoke("Disable_Obj_Panel", 2);
}

void PointCollision::NextObjAfterTimeBomb() {
  PointsCollection& chain = *PointsCollection::Instance;
  // Past the end there is nothing to open. The index is read, not raised, so the caller must have
  // completed the point first.
  if (PointsCollection::Index >= static_cast<int>(chain.Points.size())) return;
  NextObj = chain.Points.at(PointsCollection::Index);
  if (engine::GameObject* next = NextObj.get()) {
    next->SetActive(true);
    PointsCollection::Object = next;
  }
}

void PointCollision::ActiveBomb() {
  engine::GameObject& bomb = *Bomb;
  // By now MainFunctionality has switched the point off, so a bomb still parented to it would stay
  // hidden even when set active.
  bomb.transform()->SetParent(nullptr);
  if (ButtonController* hub = ButtonController::Instance.get()) {
    if (engine::GameObject* button = hub->BombBlastButtonObj.get()) button->SetActive(true);
  }
  bomb.SetActive(true);
}

void PointCollision::Disable_Obj_Panel() {
  // Some hostage points schedule this more than once; the earliest call hides the panel and later
  // ones find it already hidden.
  if (engine::GameObject* next = ShowingNextObj.get()) next->SetActive(true);
  objectives::Panel(*Objective_Which_Is_Completed).SetActive(false);
}

void PointCollision::LevelComplete() { GameOverAndCompleteHandler::Instance->GameCompleteFunc(); }

void PointCollision::PickUpAnimation(engine::GameObject* col) {
  if (!col) throw engine::MissingReference("PickUpAnimation has no object");
  engine::GameObject& target = *col;
  engine::Animator* animator = target.GetComponent<engine::Animator>();
  if (!animator) throw engine::MissingReference("\"" + target.GetName() + "\" has no Animator");
  animator->Play("PlantBomb");
  // Kept in a field because the delayed call by name carries no argument.
  ForRef = col;
  Invoke("ReturnToPreviousAnimation", 1.5f);
}

KESTREL_COMPONENT(PointCollision, Behaviour) {
  t.Field("Objective_Which_Is_Completed", &PointCollision::Objective_Which_Is_Completed);
  t.Field("MapIcon", &PointCollision::MapIcon);
  t.Field("Bomb", &PointCollision::Bomb);
  t.Field("ForKillingMajor_RefofParent", &PointCollision::ForKillingMajor_RefofParent);
  t.Field("Hostage", &PointCollision::Hostage);
  t.Field("ForRef", &PointCollision::ForRef);
  t.Field("ShowingNextObj", &PointCollision::ShowingNextObj);
  t.Field("OnEnable_ShowingNextObj", &PointCollision::OnEnable_ShowingNextObj);
  t.Field("EnablePointOnStart", &PointCollision::EnablePointOnStart);
  t.Field("EnablePoint", &PointCollision::EnablePoint);
  t.Field("EnablePoint2", &PointCollision::EnablePoint2);
  t.Field("DisableObj", &PointCollision::DisableObj);
  t.Field("GameCompleteBool", &PointCollision::GameCompleteBool);
  t.Field("PlayerRotationEnable", &PointCollision::PlayerRotationEnable);
  t.Field("PlayerPos", &PointCollision::PlayerPos);
  t.Field("PlayerRotation_GetItFrom_PlayerPos", &PointCollision::PlayerRotation_GetItFrom_PlayerPos);
  t.Field("PlayerRotationAngle", &PointCollision::PlayerRotationAngle);
  t.Field("PlayerCharacterSpeakObj", &PointCollision::PlayerCharacterSpeakObj);
  t.Field("OnTrigger_PlayerSpeak", &PointCollision::OnTrigger_PlayerSpeak);
  t.Field("OnlyOnce", &PointCollision::OnlyOnce);
  t.Field("ScientistKill", &PointCollision::ScientistKill);
  t.Method("BulletHitObjective", &PointCollision::BulletHitObjective);
  t.Method("MainFunctionality", &PointCollision::MainFunctionality);
  t.Method("NextObjAfterTimeBomb", &PointCollision::NextObjAfterTimeBomb);
  // The names in this and the following entries are the strings passed to Invoke, so they have to
  // match letter for letter.
  t.Method("OnEnable_ShowingNextObjFunc", &PointCollision::OnEnable_ShowingNextObjFunc);
  t.Method("ActiveBomb", &PointCollision::ActiveBomb);
  t.Method("Disable_Obj_Panel", &PointCollision::Disable_Obj_Panel);
  t.Method("LevelComplete", &PointCollision::LevelComplete);
  t.Method("PickUpAnimation", &PointCollision::PickUpAnimation);
  t.Method("ReturnToPreviousAnimation", &PointCollision::ReturnToPreviousAnimation);
}

}  // namespace game
