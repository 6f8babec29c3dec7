// The character's own death: played once, then the character is switched off and destroyed.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/anim/Animator.h"
#include "engine/core/GameEvent.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "game/ai/AttackBehavior.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/CoverBase.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/EnemyHead.h"
#include "game/ai/KillContract.h"
#include "game/ai/POI_Deadbody.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/sniper/BulletTimeController.h"
#include "game/sniper/KillAllEnemies_EnemiesInstantiatingMission.h"

namespace game {

namespace {

// 0, 1, 2, 0, ...
int NextInCycle(int value) { return value + 1 >= 3 ? 0 : value + 1; }

bool SniperMode() { return engine::PlayerPrefs::GetInt("SniperMode") == 1; }

// The run's story: who died, and by what when the death's road says so.
void ReportDeath(const CharacterStats& s) {
  // The first flag that is set names the cause. With none set, the sentence ends after "died" and
  // the event carries an empty cause.
  const char* cause = s.KilledByHeadShoot ? "a head shot" : s.BlastDeath ? "a blast" : s.DogAttacking ? "the dog" : nullptr;
  engine::GameEvent("death", "soldier \"" + s.GetName() + "\" (team " + std::to_string(s.team) + ") died" +
                                 (cause ? std::string(" by ") + cause : std::string()),
                    {{"soldier", s.GetName()},
                     {"id", s.gameObject()->GetInstanceID()},
                     {"team", s.team},
                     {"cause", cause ? cause : ""}});
}

// Scripts, as opposed to the platform's own components (animator, agent, colliders, sources,
// renderers) that sit directly in namespace engine: the animator must go on playing the death.
bool IsScript(const engine::Component* c) {
  // typeid on the dereferenced pointer yields the object's actual class, and demangling makes its
  // namespace readable. __cxa_demangle allocates the text with malloc, hence std::free as the
  // deleter.
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(typeid(*c).name(), nullptr, nullptr, &status),
                                                   &std::free);
  // A type whose name cannot be read counts as a script and will be disabled.
  if (status != 0 || !name) return true;
  const std::string_view n(name.get());
  constexpr std::string_view kEngine = "engine::";
  // The second search starts after the "engine::" prefix. engine::Animator has no further "::" and
  // is left running, while game::EnemyAI, or a class in a namespace nested inside engine, counts
  // as a script.
  return !n.starts_with(kEngine) || n.find("::", kEngine.size()) != std::string_view::npos;
}

// Plays the death animation, sound and face of one death.
class DeathPlayer {
 public:
  DeathPlayer(CharacterStats& stats, engine::Animator& anim) : s_(stats), anim_(anim) {}

  // The causes are tried in a fixed order (blast, head shot, slow motion, ordinary), and the first
  // that applies decides the animation, sound and face.
  void Play() {
    // A hit reaction still pending would take the body out of its death and stand it up again.
    anim_.SetBool("BulletHit", false);
    if (s_.BlastDeath) {
      // KillCharacter may just have turned root motion off for a melee run; here the clip itself
      // has to carry the body.
      anim_.applyRootMotion = true;
      // The counter is shared by all characters, so blast deaths alternate: 0 plays GrenadeDeath2,
      // 1 plays GrenadeDeath, 2 plays GrenadeDeath2 again.
      if (CharacterStats::blastdeath % 2 != 0) {
        anim_.Play("GrenadeDeath");
        Sound(3);
      } else {
        anim_.Play("GrenadeDeath2");
        Sound(1);
      }
      CharacterStats::blastdeath += 1;
    } else if (s_.KilledByHeadShoot) {
      anim_.applyRootMotion = true;
      anim_.Play("headshot");
      Sound(2);
      Face("HeadShoot_Die2");
    } else if (s_.SlowMooKill) {
      SlowMotionDeath();
      // SlowMotionDeath sets DieSoundPlay on the roads that deal with the sound themselves. This
      // line serves the others, the death_impact and headshot choices.
      if (!s_.DieSoundPlay) Sound(3, kSoundDelay);
    } else {
      OrdinaryDeath();
    }
  }

 private:
  static constexpr float kSoundDelay = 0.01f;

  void SlowMotionDeath() {
    const bool sniper = SniperMode();
    if (s_.enAI && s_.enAI->SlowMooSequence2) {
      // KillCharacter advances randomAnim after the death has been played, so successive deaths
      // step through the three clips.
      switch (CharacterStats::randomAnim) {
        case 0: Clip("death_from_the_back", 1, kSoundDelay, "Die1"); break;
        case 1: Clip("death_from_front_headshot", 2, kSoundDelay, "Die2"); break;
        case 2: Clip("death_from_the_back", 3, kSoundDelay, "Die3"); break;
        default: break;
      }
      s_.DieSoundPlay = true;
    } else if (sniper && s_.Enable_death_impact && engine::PlayerPrefs::GetInt("LevelSelected") == 1) {
      anim_.Play("death_impact");
    } else if (sniper) {
      BulletTimeController* bullets = BulletTimeController::Instance.get();
      // Without a controller the pick is -1 and ends in the last branch, as does a pick of 0 when
      // death_impact is not enabled for this character.
      const int pick = bullets ? bullets->RandomRangeForDieAnimation : -1;
      if (pick == 0 && s_.Enable_death_impact) {
        anim_.applyRootMotion = true;
        anim_.Play("death_impact");
        Face("Die3");
      } else if (pick == 1) {
        anim_.Play("headshot");
        Face("HeadShoot_Die2");
      } else {
        anim_.Play("death_from_front_headshot");
        Sound(2);
        s_.DieSoundPlay = true;
        Face("Die2");
      }
      // Moves on to the next choice for the following kill: 0 to 1, 1 to 2, 2 back to 0.
      if (bullets) bullets->RandomRangeForDieAnimation = NextInCycle(bullets->RandomRangeForDieAnimation);
    } else {
      anim_.Play("death_from_the_back");
      Face("Die3");
      if (SoundEffectsHelper* sounds = SoundEffectsHelper::Instance.get()) sounds->Die3Effect(kSoundDelay);
      s_.DieSoundPlay = true;
    }
  }

  void OrdinaryDeath() {
    switch (CharacterStats::randomAnim) {
      case 0: Clip("death_from_back_headshot", 1, 0, "Die1"); break;
      case 1: Clip("death_from_front_headshot", 2, 0, "Die2"); break;
      case 2: Clip("death_from_the_back", 3, 0, "Die3"); break;
      default: break;
    }
  }

  void Clip(const char* state, int sound, float delay, const char* face) {
    anim_.Play(state);
    Sound(sound, delay);
    Face(face);
  }

  // The character's own clip when it has one, else the sound service's death effect `n`.
  void Sound(int n, float delay = 0) {
    // A custom clip replaces all three numbered effects and starts at once, whatever delay was
    // asked for.
    if (s_.CustomDieClip && s_.DieSound) {
      s_.DieSound->clip = s_.CustomDieClip;
      s_.DieSound->Play();
      return;
    }
    SoundEffectsHelper* sounds = SoundEffectsHelper::Instance.get();
    if (!sounds) return;
    if (delay > 0) {
      // Any number other than 1 or 2 selects the third effect, here and in the undelayed calls
      // below.
      if (n == 1) sounds->Die1Effect(delay);
      else if (n == 2) sounds->Die2Effect(delay);
      else sounds->Die3Effect(delay);
    } else {
      if (n == 1) sounds->Die1Effect();
      else if (n == 2) sounds->Die2Effect();
      else sounds->Die3Effect();
    }
  }

  // Raises the bool and does not lower it again; a character without a face animator is passed
  // over.
  void Face(const char* parameter) {
    if (s_.enAI && s_.enAI->Enemy_Face_Animator) s_.enAI->Enemy_Face_Animator->SetBool(parameter, true);
  }

  // Both are references, so a DeathPlayer must not outlive the character. KillCharacter uses a
  // temporary that ends with its statement.
  CharacterStats& s_;
  engine::Animator& anim_;
};

}  // namespace

// A true KillOnce means the death is still to come, and every later call returns here. The order
// matters: the death is recorded first, then links to the world are released and the animation
// started, and only after that are the scripts disabled and the destruction scheduled.
void CharacterStats::KillCharacter() {
  if (!KillOnce) return;
  engine::GameObject* self = gameObject();
  engine::Animator* anim = GetComponent<engine::Animator>();
  EnemyAI* ai = enAI.get();  // null for a character without the soldier AI

  // A melee run drives the body by root motion: pin the agent so the death stays in place.
  if (anim && anim->applyRootMotion && (meeleRun || MeleeAttack)) {
    agent = GetComponent<engine::NavMeshAgent>();
    if (agent && agent->isOnNavMesh()) {
      agent->SetIsStopped(true);
      agent->updatePosition = false;
      agent->updateRotation = false;
    }
    anim->applyRootMotion = false;
  }
  if (SlowAimProcessCollider) SlowAimProcessCollider->SetActive(false);
  Invoke("CloseEye", 2);
  if (PlayerSpeak) PlayerSpeak->SetActive(true);
  // Lowered before the work below, so that a call coming back into this method during the death
  // returns at once.
  KillOnce = false;
  // Whichever killer got here, the record says dead: later hits, the crosshair and scripts read it.
  dead = true;
  if (health > 0) health = 0;
  if (ai) ai->aiStates = EnemyAI::AIstates::dead;
  ReportDeath(*this);

  if (ai && ai->enemiesInstantiation.Truck) {
    ai->enemiesInstantiation.Truck->SetActive(true);
    // Cleared after use, so this reference cannot activate the truck a second time.
    ai->enemiesInstantiation.Truck = nullptr;
  }
  if (DisableCollider) {
    for (const auto& c : BodyColliders) {
      if (c) c->SetEnabled(false);
    }
  }
  if (HUD) HUD->SetActive(false);
  if (EnablePoint) EnablePoint->SetActive(true);
  if (ai && ai->attackBehavior && ai->attackBehavior->currentCoverPosition) {
    // Gives the cover point back; otherwise it would stay marked as taken by a dead soldier.
    ai->attackBehavior->currentCoverPosition->occupied = false;
  }
  if (ai && ai->Head) {
    if (EnemyHead* head = ai->Head->GetComponent<EnemyHead>()) {
      KillAllEnemies_EnemiesInstantiatingMission* mission = KillAllEnemies_EnemiesInstantiatingMission::Instance.get();
      // HitOnHead has to be read before the component is destroyed below. The voice line also
      // needs sniper mode and a mission that has head-shot lines.
      if (SniperMode() && mission && !mission->PlayerSpeakObj_HeadShoot.empty() && head->HitOnHead) {
        mission->HeadShootVoiceOver();
      }
      engine::Destroy(head);
    }
  }
  // Dying in the middle of a melee attack or a reload would otherwise leave the rifle model in the
  // pose it had for that action.
  if (ai && anim && (anim->GetBool("MeeleAttack") || anim->GetBool("Reloading"))) {
    ai->meleeWeaponPos.Apply(ai->meleeWeaponPos.Default_GunPos);
  }

  // NoDeadSound suppresses the animation and the face along with the sound, as do a dog's kill and
  // the "Stealth" bool.
  if (!DogAttacking && anim && !NoDeadSound && !anim->GetBool("Stealth")) DeathPlayer(*this, *anim).Play();

  if (ai && !ai->OnlyOnce) {
    if (SoundEffectsHelper* sounds = SoundEffectsHelper::Instance.get()) sounds->CancelDifferentEnemySound();
  }
  // Advanced even when no death animation was played.
  randomAnim = NextInCycle(randomAnim);

  // Switches off the scripts on this object while platform components keep running. Components
  // that are already destroyed are skipped.
  for (const auto& c : self->components()) {
    auto* b = dynamic_cast<engine::Behaviour*>(c.get());
    if (b && c->IsAlive() && IsScript(b)) b->SetEnabled(false);
  }
  // The sweep above has just disabled this component together with the other scripts.
  SetEnabled(true);
  // The sweep leaves the collider and the navigation agent alone, so they are switched off by
  // hand. enableOnDeath comes after the sweep, which would turn it off again if it sat on this
  // object.
  if (controllerCollider) controllerCollider->SetEnabled(false);
  if (auto* navAgent = GetComponent<engine::NavMeshAgent>()) navAgent->SetEnabled(false);
  if (enableOnDeath) enableOnDeath->SetEnabled(true);

  if (EnemiesManager* manager = EnemiesManager::Instance.get()) manager->Check_To_Disable_The_Enemy_Voice();
  if (self->GetName() == "Boss") RemoveFromScheduler(this);
  // The delay leaves the body in the scene for DestroyTime seconds.
  engine::Destroy(self, static_cast<float>(DestroyTime));
}

}  // namespace game
