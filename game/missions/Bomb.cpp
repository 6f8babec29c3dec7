/*
 * Counts down in a repeating one-second call, while Update copies the seconds to the HUD and sets
 * off the blast at zero, at once or after a further delay. The blast makes two passes: radius 10
 * kills soldiers on one layer completely, then radius 5 handles the player, characters, models and
 * loose bodies. After that the mission moves on, once, and the effects play. RunUpdate gates both
 * the countdown and Update, which is how ticking is paused.
 */
#include "game/missions/Bomb.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/ai/AlliesBehavior.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/KillContract.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/missions/ButtonController.h"
#include "game/missions/EnemyCount.h"
#include "game/missions/ModelDestroy.h"
#include "game/missions/PointCollision.h"
#include "game/missions/PointsCollection.h"
#include "game/player/FPSPlayer.h"
#include "game/player/PainFade.h"
#include "game/vehicles/RagdollEnable.h"
#include "game/weapons/WeaponEffects.h"

namespace game {

namespace bombs {
// Sets the health below zero but does not call KillCharacter, unlike the wide pass of the blast.
// Allies are alerted first.
void MarkSoldierDead(CharacterStats& stats, float allyAlertRange) {
  if (auto* ally = stats.GetComponent<AlliesBehavior>()) {
    FPSPlayer* player = FPSPlayer::Instance.get();
    ally->AlertEveryoneInsideRangeTowardsPlayer(allyAlertRange, player ? player->GetComponent<CharacterStats>() : nullptr);
  }
  stats.health = -1;
}

// Does nothing unless the mission is to kill all enemies. The kill that takes the counter from 1
// to 0 opens the objective panel.
void CountBombKill() {
  EnemyCount* counter = EnemyCount::Instance.get();
  if (!counter || !counter->KillAllEnemies) return;
  counter->Counter -= 1;
  if (engine::Text* left = counter->EnemyLeft.get()) left->text = engine::ToString(counter->Counter);
  if (counter->Counter <= 0) counter->ActiveObjectivePanel();
}
}  // namespace bombs

namespace {
// The display to show or hide is the parent of the countdown text, so the text must not sit at the
// scene root.
engine::GameObject& CountdownDisplay() {
  engine::Text& text = *ButtonController::Instance->BombRemainingTime;
  engine::Transform* parent = text.transform()->parent();
  if (!parent) throw engine::MissingReference("the bomb countdown text has no display");
  return *parent->gameObject();
}
}  // namespace

void Bomb::Start() {
  CountdownDisplay().SetActive(true);
  // The first tick comes after one second, so a timeRemaining of 30 reaches 0 after 30 seconds of
  // running.
  InvokeRepeating("decreaseTimeRemaining", 1, 1);
}

void Bomb::decreaseTimeRemaining() {
  // The repeating call goes on while the bomb is paused; skipping the subtraction keeps the
  // remaining time for the restart.
  if (RunUpdate) timeRemaining -= 1;
}

void Bomb::Update() {
  if (!RunUpdate) return;
  if (timeRemaining <= 0 && OnlyOnce2) {
    CountdownDisplay().SetActive(false);
    if (WaitForBoomInSec > 0) {
      Invoke("BombBlast", WaitForBoomInSec);
      OnlyOnce2 = false;
      // Stops ticks and HUD updates while the blast is pending. Should ticking be started again,
      // OnlyOnce2 is already false and no second blast is scheduled.
      RunUpdate = false;
    } else {
      BombBlast();
      OnlyOnce2 = false;
    }
  }
  ButtonController::Instance->BombRemainingTime->text = engine::ToString(timeRemaining);
}

void Bomb::BombBlast() {
  // Hides the children only; the parent, with the bomb under it, is switched off later by
  // ShowNextObjFunc.
  for (int i = 0; i < transform()->childCount(); ++i) transform()->GetChild(i)->gameObject()->SetActive(false);
  CancelInvoke("decreaseTimeRemaining");
  const engine::Vector3 centre = transform()->position();

  for (auto& hit : engine::Physics::OverlapSphere(centre, 10)) {
    if (!hit) continue;
    engine::GameObject* obj = hit->gameObject();
    auto* stats = obj->GetComponent<CharacterStats>();
    // Characters on other layers are left to the narrow pass below.
    if (!stats || obj->layer != 15) continue;
    auto* ally = obj->GetComponent<AlliesBehavior>();
    FPSPlayer* player = FPSPlayer::Instance.get();
    CharacterStats* playerStats = player ? player->GetComponent<CharacterStats>() : nullptr;
    if (ally) ally->AlertEveryoneInsideRangeTowardsPlayer(40, playerStats);
    EnemyAI* ai = obj->GetComponent<EnemyAI>();
    // A soldier on this layer must have an EnemyAI: the exception ends the blast before the
    // mission can move on.
    if (!ai) throw engine::MissingReference("\"" + obj->GetName() + "\" has no EnemyAI");
    if (engine::GameObject* head = ai->Head.get()) {
      if (auto* capsule = head->GetComponent<engine::CapsuleCollider>()) engine::Destroy(capsule);
    }
    RemoveFromDogSigth(obj);
    if (ally) ally->AlertEveryoneInsideRangeTowardsPlayer(20, playerStats);
    // Health is already below zero when the kill is counted and KillCharacter runs.
    stats->health = -1;
    bombs::CountBombKill();
    if (engine::GameObject* pickup = ai->WeaponPickup.get()) pickup->SetActive(true);
    game::RemoveFromScheduler(stats);
    stats->KillCharacter();
  }

  // A new query around the same point. A soldier handled above may turn up again; it then only has
  // its health set to -1 once more and is not counted twice.
  for (auto& hit : engine::Physics::OverlapSphere(centre, 5)) {
    if (!hit) continue;
    engine::GameObject* obj = hit->gameObject();
    // The player is tested first because it can carry CharacterStats too, and the next branch
    // would mark it dead instead of applying damage.
    if (auto* player = obj->GetComponent<FPSPlayer>()) {
      // The flash is decoration: a player without one still takes the blast and the chain moves on.
      if (engine::PlayerPrefs::GetInt("Blood") != 0) {
        FPSPlayer& current = *FPSPlayer::Instance;
        engine::GameObject* flash = current.painBombFade.get();
        PainFade* fade = flash ? flash->GetComponent<PainFade>() : nullptr;
        if (fade) {
          fade->Init();
          flash->SetActive(true);
          // The fade runs as a coroutine of the player, so it is started only while the player's
          // object is active.
          if (current.gameObject()->activeInHierarchy()) current.StartCoroutine(fade->BombFadeIn());
        }
      }
      player->ApplyDamage(1, transform(), false);
    } else if (auto* stats = obj->GetComponent<CharacterStats>()) {
      bombs::MarkSoldierDead(*stats, 40);
    } else if (auto* model = obj->GetComponent<ModelDestroy>()) {
      model->DestroyModel();
    }
    // Independent of the branches above, so a character can be both marked dead and thrown. A
    // rigidbody takes precedence over the ragdoll.
    if (auto* body = obj->GetComponent<engine::Rigidbody>()) {
      // Scaling by mass cancels out in an impulse: a mass of 2 gets 100 and a mass of 10 gets 500,
      // the same change of speed.
      body->AddExplosionForce(50 * body->mass, body->transform()->position(), 7, 3, engine::ForceMode::Impulse);
    } else if (auto* ragdoll = obj->GetComponent<RagdollEnable>()) {
      ragdoll->EnableRagdoll();
    }
  }

  // A repeated blast would do its damage again but not advance the mission a second time.
  if (OnlyOnce) {
    if (engine::GameObject* tick = TickObj.get()) tick->SetActive(true);
    Invoke("ShowNextObjFunc", 1.5f);
    PointsCollection::Index += 1;
    PointCollision::Instance->NextObjAfterTimeBomb();
    OnlyOnce = false;
  }
  WeaponEffects::Instance->ExplosionEffect(centre);
  if (SoundEffectsHelper* sound = SoundEffectsHelper::Instance.get()) sound->Destroy1Effect();
}

// Switching off the parent takes the bomb with it, so the next object must not be placed under
// that parent.
void Bomb::ShowNextObjFunc() {
  if (engine::GameObject* next = ShowingNextObj.get()) next->SetActive(true);
  if (engine::Transform* parent = transform()->parent()) parent->gameObject()->SetActive(false);
}

// Pauses without cancelling the repeating call, so StartBombTicking resumes from the same second.
void Bomb::StopBombTicking() {
  RunUpdate = false;
  if (auto* tick = GetComponentInChildren<engine::AudioSource>(true)) tick->SetEnabled(false);
}

void Bomb::StartBombTicking() {
  RunUpdate = true;
  if (auto* tick = GetComponentInChildren<engine::AudioSource>(true)) tick->SetEnabled(true);
}

// The game:: qualifier is needed: the bare name would find this method and recurse without end.
void Bomb::RemoveFromDogSigth(engine::GameObject* obj) { game::RemoveFromDogSigth(obj); }

KESTREL_COMPONENT(Bomb, Behaviour) {
  t.Field("timeRemaining", &Bomb::timeRemaining);
  t.Field("TickObj", &Bomb::TickObj);
  t.Field("OnlyOnce", &Bomb::OnlyOnce);
  t.Field("OnlyOnce2", &Bomb::OnlyOnce2);
  t.Field("ShowingNextObj", &Bomb::ShowingNextObj);
  t.Field("RunUpdate", &Bomb::RunUpdate);
  t.Field("WaitForBoomInSec", &Bomb::WaitForBoomInSec);
  t.Method("decreaseTimeRemaining", &Bomb::decreaseTimeRemaining);
  t.Method("BombBlast", &Bomb::BombBlast);
  t.Method("ShowNextObjFunc", &Bomb::ShowNextObjFunc);
  t.Method("StopBombTicking", &Bomb::StopBombTicking);
  t.Method("StartBombTicking", &Bomb::StartBombTicking);
  t.Method("RemoveFromDogSigth", &Bomb::RemoveFromDogSigth);
}

}  // namespace game
