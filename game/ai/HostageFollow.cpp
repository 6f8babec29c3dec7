/*
 * Walks a hostage after the player, switching between the Player and PlayerBack targets. Awake
 * records the agent's speed and turns the agent off; FollowPlayer turns it on. Each call first
 * settles whether the player still lives, then steers, and last sets target, speed and idle pose
 * from Arrived. The distance that Arrived stores is the one the next call steers by.
 */
#include "game/ai/HostageFollow.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/ai/CharacterStats.h"
#include "game/player/FPSPlayer.h"

namespace game {

namespace {
constexpr float kRefreshDistance = 10;  // nearer than this the hostage keeps its old destination
constexpr float kRunDistance = 7;
}  // namespace

void HostageFollow::Awake() {
  anim = GetComponentInChildren<engine::Animator>();
  Target = Player;
  agent = GetComponent<engine::NavMeshAgent>();
  DefaultSpeed = agent->speed;
  DefaultStoppingDistance = agent->stoppingDistance;
  agent->SetEnabled(false);
}

// Placed under its cell or its captors in the scene; it walks on its own once freed.
void HostageFollow::Start() { transform()->SetParent(nullptr); }

void HostageFollow::Update() {
  // With PlayerSoldier set, a FollowPlayer called from elsewhere still steers the agent but leaves
  // the animator alone.
  if (!PlayerSoldier) FollowPlayer();
}

void HostageFollow::FollowPlayer() {
  engine::NavMeshAgent& nav = *agent;
  nav.SetEnabled(true);
  const FPSPlayer& player = *FPSPlayer::Instance;
  // Out of health but still reviving: the revive offer is open. The hostage dies only with the
  // player, so a revive finds it whole.
  if (!(player.hitPoints > 0) && player.isReviving) return;
  // The flag must also be true while the player is healthy, or the hostage dies here. The
  // animation plays once, and each later call stops at this point.
  if (!player.isReviving) {
    if (OnlyOnceDieAnimation && !PlayerSoldier) {
      OnlyOnceDieAnimation = false;
      anim->Play("Die");
      Invoke("DisableObj", 1.3f);
    }
    return;
  }
  if (Target) {
    // At 12 units the destination is renewed on every call; at 9 the hostage keeps walking to the
    // old one and only turns toward it.
    if (distance < kRefreshDistance) TurnTowards(nav.destination());
    else nav.SetDestination(Target->transform()->position());
  }
  if (Arrived()) {
    if (Target == PlayerBack) {
      Target = Player;
    } else {
      engine::Transform* target = Target->transform();
      // A positive dot product means the hostage stands in front of the target: 2 units ahead
      // gives 2, and it is sent to PlayerBack. Arriving there switches it back to Player.
      if (engine::Dot(transform()->position() - target->position(), target->forward()) > 0) Target = PlayerBack;
    }
    if (!PlayerSoldier) anim->SetBool("Idle", true);
    TargetToPlayer = false;
  } else {
    // With a default speed of 1.5 the hostage moves at 3 while TargetToPlayer holds, otherwise at
    // 6 from 7 units on and at 1.5 when nearer.
    if (TargetToPlayer) nav.speed = 2 * DefaultSpeed;
    else nav.speed = distance >= kRunDistance ? 4 * DefaultSpeed : DefaultSpeed;
    if (!PlayerSoldier) anim->SetBool("Idle", false);
  }
}

// Also refreshes distance, so it has to be called even where the answer seems known. No target
// counts as not arrived, which lets the caller use Target unchecked after a true result.
bool HostageFollow::Arrived() {
  if (!Target) return false;
  distance = ReturnDistance();
  const engine::NavMeshAgent& nav = *agent;
  return nav.stoppingDistance >= nav.remainingDistance() &&
         (!nav.hasPath() || engine::SqrMagnitude(nav.velocity()) == 0);
}

float HostageFollow::ReturnDistance() {
  return engine::Distance(transform()->position(), Target->transform()->position());
}

void HostageFollow::TurnTowards(const engine::Vector3& point) {
  engine::Transform* t = transform();
  const engine::Vector3 toward = point - t->position();
  // A point this close gives no steady direction to look in.
  if (engine::Magnitude(toward) < 0.1f) return;
  const engine::Quaternion look = engine::LookRotation(engine::Normalized(toward));
  t->SetRotation(engine::Slerp(t->rotation(), look, engine::Time::deltaTime * AgentrotSpeed));
}

void HostageFollow::DisableObj() {
  if (auto* legacy = GetComponent<engine::Animation>()) engine::Destroy(legacy);
  if (auto* stats = GetComponent<CharacterStats>()) engine::Destroy(stats);
}

KESTREL_COMPONENT(HostageFollow, Behaviour) {
  t.Field("PlayerSoldier", &HostageFollow::PlayerSoldier);
  t.Field("agent", &HostageFollow::agent);
  t.Field("Target", &HostageFollow::Target);
  t.Field("Player", &HostageFollow::Player);
  t.Field("PlayerBack", &HostageFollow::PlayerBack);
  t.Field("AgentrotSpeed", &HostageFollow::AgentrotSpeed);
  t.Field("DefaultStoppingDistance", &HostageFollow::DefaultStoppingDistance);
  t.Field("OnlyOnceDieAnimation", &HostageFollow::OnlyOnceDieAnimation);
  t.Field("DefaultSpeed", &HostageFollow::DefaultSpeed);
  t.Field("AttackRunSpeed", &HostageFollow::AttackRunSpeed);
  t.Field("distance", &HostageFollow::distance);
  t.Field("TargetToPlayer", &HostageFollow::TargetToPlayer);
  t.Field("anim", &HostageFollow::anim);
  t.Method("FollowPlayer", &HostageFollow::FollowPlayer);
  t.Method("ReturnDistance", &HostageFollow::ReturnDistance);
  // FollowPlayer passes this name to Invoke as text, so the two must stay the same.
  t.Method("DisableObj", &HostageFollow::DisableObj);
}

}  // namespace game
