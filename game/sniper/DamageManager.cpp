/*
 * Takes damage, lowers the health slider and turns zero hp into a revive offer or a single death.
 * The ApplyDamage entries lower hp, and two of them store the hit; Update notices hp at or below
 * zero and calls Dead, which uses that stored hit for the body and the score. While isReviving is
 * set, Dead stops at the offer on each frame until hp is refilled or the flag is cleared.
 */
#include "game/sniper/DamageManager.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Slider.h"
#include "game/ai/EnemiesManager.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/missions/ButtonController.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/player/PainFade.h"
#include "game/sniper/GunHanddle.h"
#include "game/sniper/QB_SniperKit.h"
#include "game/sniper/ScoreManager.h"

namespace game {

namespace {
constexpr int kOfferHealthAt = 60;
constexpr float kFlashLength = 0.75f;
constexpr float kFullHealth = 100;
constexpr float kRigLinger = 0.5f;
constexpr size_t kRiflesHidden = 3;
}  // namespace

engine::Ref<DamageManager> DamageManager::Instance;

KESTREL_STATICS(DamageManager) { DamageManager::Instance = nullptr; }

void DamageManager::Start() { Instance = this; }

void DamageManager::Update() {
  if (hp <= 0) Dead(deadsuffix);
}

void DamageManager::LowerBar(int damage) {
  // Lowers the slider from its own value, not from hp. HealthBar is used untested, so callers must
  // check it first.
  if (auto* slider = HealthBar->GetComponent<engine::Slider>()) slider->SetValue(slider->value() - damage);
}

void DamageManager::Flash() {
  if (!painFadeObj) return;
  painFadeObj->SetActive(true);
  // Switching the object on has no effect under an inactive parent, so the hierarchy is checked
  // before the fade starts.
  if (painFadeObj->activeInHierarchy() && painFadeComponent) {
    painFadeComponent->StartCoroutine(painFadeComponent->FadeIn(PainColor, kFlashLength));
  }
}

void DamageManager::OfferHealth() {
  ButtonController* hud = ButtonController::Instance.get();
  if (hud && hud->EarnHealth_ButtonShow && hud->EarnHealthButtonObj) hud->EarnHealthButtonObj->SetActive(true);
}

bool DamageManager::ApplyDamage(int damage) {
  if (!EnemiesManager::EnemyCanShoot) return false;
  if (HealthBar) {
    LowerBar(damage);
    if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->SniperHitSoundEffect();
    Flash();
  }
  // This looks at hp before the hit: 65 with damage 10 falls to 55 without an offer, and the next
  // hit makes it.
  if (hp <= kOfferHealthAt) {
    OfferHealth();
    // A hit on someone already dead ends here, so the death sound plays only for the hit that
    // crosses zero, such as 5 going to -5.
    if (hp <= 0) return true;
  }
  hp -= damage;
  if (hp > 0) return false;
  if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->Die2Effect();
  return true;
}

// Records the hit but plays no flash or sound, and leaves deadsuffix as it was.
bool DamageManager::ApplyDamage(int damage, engine::Vector3 velosity, engine::GameObject* hit, float distance) {
  if (!EnemiesManager::EnemyCanShoot) return false;
  if (HealthBar) LowerBar(damage);
  if (hp <= kOfferHealthAt) {
    OfferHealth();
    if (hp <= 0) return true;
  }
  hitvelocity = velosity;
  hitobject = hit;
  // Velocity and object are stored first so an OnHit handler can read them; distancedamage and hp
  // still have their old values at that moment.
  gameObject()->SendMessage("OnHit");
  distancedamage = distance;
  hp -= damage;
  return hp <= 0;
}

// Adds the hit kind for the score. Unlike the other two entries, it does not depend on
// EnemyCanShoot.
bool DamageManager::ApplyDamage(int damage, engine::Vector3 velosity, engine::GameObject* hit, float distance,
                                int suffix) {
  if (HealthBar) {
    LowerBar(damage);
    Flash();
  }
  if (hp <= kOfferHealthAt) {
    OfferHealth();
    if (hp <= 0) return true;
  }
  hitvelocity = velosity;
  hitobject = hit;
  deadsuffix = suffix;
  gameObject()->SendMessage("OnHit");
  distancedamage = distance;
  hp -= damage;
  return hp <= 0;
}

void DamageManager::Dead(int suffix) {
  if (isReviving) {
    if (ReviveObj) ReviveObj->SetActive(true);
    // Returns without setting died_, so clearing isReviving later still allows the real death.
    return;
  }
  if (died_) return;
  // The rig lives on for half a second and Update keeps calling in that time; without this latch
  // each frame would add a body and a score.
  died_ = true;
  for (const auto& obj : DeactiveObj) {
    if (obj) obj->SetActive(false);
  }
  if (GameOverAndCompleteHandler::Instance) GameOverAndCompleteHandler::Instance->GameOverFunc();
  if (!deadbody.empty()) {
    const int pick = engine::Random::Range(0, static_cast<int>(deadbody.size()));
    if (engine::GameObject* templ = deadbody.at(pick).get()) {
      engine::Transform* own = transform();
      engine::GameObject* body = engine::Instantiate(templ, own->position(), own->rotation());
      CopyTransformsRecurse(own, body);
      engine::Destroy(body, DeadBodyLifeTime);
    }
  }
  if (auto* holder = GetComponent<GunHanddle>()) {
    // Stops at the list's end or after three guns, whichever comes first: five guns hide indexes 0
    // to 2.
    for (size_t i = 0; i < holder->Guns.size() && i < kRiflesHidden; ++i) {
      Gun* rifle = holder->Guns.at(i).get();
      if (!rifle) continue;
      if (auto* animator = rifle->GetComponent<engine::Animator>()) animator->Play("sniperhide");
    }
  }
  engine::Destroy(gameObject(), kRigLinger);
  if (!IsPlayer) AfterDead(suffix);
}

void DamageManager::AfterDead(int suffix) {
  if (auto* board = engine::FindObjectOfType<ScoreManager>()) board->AddScore(GiveScore, distancedamage, suffix);
}

void DamageManager::GainHealthFunc() {
  // Positive hp also stops Update from calling Dead.
  hp = static_cast<int>(kFullHealth);
  if (HealthBar) {
    if (auto* slider = HealthBar->GetComponent<engine::Slider>()) slider->SetValue(kFullHealth);
  }
}

// Poses the body like the rig by matching children by name. A child without a match keeps the
// template's pose, and its own children are not visited.
void DamageManager::CopyTransformsRecurse(engine::Transform* src, engine::GameObject* dst) {
  if (!src || !dst) return;
  engine::Transform* to = dst->transform();
  // World poses must be written parent first, since moving a parent afterwards would carry its
  // children along.
  to->SetRotation(src->rotation());
  to->SetPosition(src->position());
  // The children list changes when an effect is moved over, so walk a copy.
  std::vector<engine::Transform*> children;
  for (int i = 0; i < to->childCount(); ++i) children.push_back(to->GetChild(i));
  for (engine::Transform* child : children) {
    engine::Transform* match = src->Find(child->GetName());
    if (!match) continue;
    // Moves the effect itself, not a copy, from the rig to the body, so it outlives the rig.
    if (engine::Transform* fx = src->Find("FX")) fx->SetParent(to);
    CopyTransformsRecurse(match, child->gameObject());
  }
  // The impulse goes to the part with the struck object's name, so the body is pushed where it was
  // hit. After one-argument hits alone, hitobject is empty and nothing is pushed.
  if (hitobject && dst->GetName() == hitobject->GetName()) {
    if (QB_SniperKit::ActionCam) QB_SniperKit::ActionCam->ObjectLookAt(dst);
    if (auto* body = dst->GetComponent<engine::Rigidbody>()) body->AddForce(hitvelocity, engine::ForceMode::Impulse);
  }
}

KESTREL_COMPONENT(DamageManager, Behaviour) {
  t.Field("hp", &DamageManager::hp);
  t.Field("HealthBar", &DamageManager::HealthBar);
  t.Field("painFadeObj", &DamageManager::painFadeObj);
  t.Field("painFadeComponent", &DamageManager::painFadeComponent);
  t.Field("PainColor", &DamageManager::PainColor);
  t.Field("ReviveObj", &DamageManager::ReviveObj);
  t.Field("isReviving", &DamageManager::isReviving);
  t.Field("DeactiveObj", &DamageManager::DeactiveObj);
  t.Field("IsPlayer", &DamageManager::IsPlayer);
  t.Field("GiveScore", &DamageManager::GiveScore);
  t.Field("deadbody", &DamageManager::deadbody);
  t.Field("DeadBodyLifeTime", &DamageManager::DeadBodyLifeTime);
  // The cast picks one of the three overloads; the bare name would be ambiguous.
  t.Method("ApplyDamage", static_cast<bool (DamageManager::*)(int)>(&DamageManager::ApplyDamage));
  t.Method("Dead", &DamageManager::Dead);
  t.Method("GainHealthFunc", &DamageManager::GainHealthFunc);
  t.Method("AfterDead", &DamageManager::AfterDead);
}

}  // namespace game
