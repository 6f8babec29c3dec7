// The crosshair: green over the world, larger and red over a live target along the view, the hit
// marker after a player hit, and the lower look sensitivity over layer-7 objects.
#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/EnemyHead.h"
#include "game/ai/HitAtBodyPart.h"
#include "game/missions/DestroyTank.h"
#include "game/missions/ModelDestroy.h"
#include "game/missions/TempGameManager.h"
#include "game/player/InputControl.h"
#include "game/vehicles/DestroyTank1.h"
#include "game/vehicles/RagdollEnable.h"
#include "game/weapons/PlayerWeapons.h"

namespace game {

namespace {

const engine::Color kGreen{0, 1, 0, 1};
const engine::Color kRed{1, 0, 0, 1};
constexpr int kDefaultCursorLayer = 24;   // objects that always give the plain crosshair
constexpr int kLessSensitivityLayer = 7;  // objects that slow the look down
constexpr float kHitMarkerFade = 0.5f;

// A null object or one without CharacterStats counts as not alive, so callers may pass an unset
// ParentObj.
bool Alive(const engine::GameObject* obj) {
  const CharacterStats* stats = obj ? obj->GetComponent<CharacterStats>() : nullptr;
  return stats && stats->health > 0;
}

}  // namespace

// Covers a fraction of the remaining distance, so the change slows as it nears the target. With a
// 0.02 s frame and speed 20 the fraction is 0.4: 0.344 goes to 0.424, then 0.472, towards 0.544.
// The clamp stops frames longer than 0.05 s from overshooting. Cursor must be set.
void PlayerWeapons::MoveCursorTowards(const engine::Vector3& target, const engine::Color& colour) {
  engine::Transform* cursor = Cursor->transform();
  const float t = std::clamp(engine::Time::deltaTime * Cursor_Scaling_Speed, 0.0f, 1.0f);
  const engine::Vector3 current = cursor->localScale();
  TempScale = current + (target - current) * t;
  cursor->SetLocalScale(TempScale);
  col = colour;
  Cursor->color = colour;
}

engine::Image* PlayerWeapons::HitMarker() const {
  engine::Transform* cursor = Cursor->transform();
  if (cursor->childCount() < 1) return nullptr;
  return cursor->GetChild(0)->gameObject()->GetComponent<engine::Image>();
}

void PlayerWeapons::CrosshairStep() {
  // Without a crosshair or the view camera there is nothing to colour; the rest of the tick runs on.
  if (!Cursor || !NormalCamera) return;
  ray = NormalCamera->ViewportPointToRay({0.5f, 0.5f, 0});
  // This unmasked ray only decides whether the centre object forces the plain crosshair; targets
  // are then sought among the hits that _layerMask admits. If it hits nothing, the crosshair keeps
  // its last size and colour.
  if (engine::Physics::Raycast(ray, hit2, engine::Mathf::Infinity)) {
    const engine::GameObject* centre = hit2.transform ? hit2.transform->gameObject() : nullptr;
    if (centre && centre->layer == kDefaultCursorLayer) {
      MoveCursorTowards(DefaultValueOf_Cursor, kGreen);
    } else {
      const engine::Transform* view = NormalCamera->transform();
      engine::QueryBuffer<engine::RaycastHit> along;
      engine::Physics::RaycastNonAlloc(view->position(), view->forward(), along.list(), engine::Mathf::Infinity,
                                       _layerMask.value);
      for (const engine::RaycastHit& hit : along.list()) {
        rayCastHitForCursor = hit;
        // Going on past a live target would let a plain object later in the list turn the
        // crosshair green again.
        if (VisitCursorHit(hit)) break;
      }
    }
  }

  // Below 1e-10 squared, the input is shorter than 0.00001, in effect standing still. While the
  // player moves, or when the ray finds nothing, the sensitivity value stays as last set.
  if (InputControl* input = InputControl::Instance.get();
      input && glm::dot(input->moveInput, input->moveInput) < 1e-10f) {
    rayForCursor = NormalCamera->ViewportPointToRay({0.5f, 0.5f, 0});
    if (engine::Physics::Raycast(rayForCursor, rayCastHitForCursor, engine::Mathf::Infinity) &&
        rayCastHitForCursor.transform)
      input->lessSensitivity_WhenEnemyDetect =
          rayCastHitForCursor.transform->gameObject()->layer == kLessSensitivityLayer ? 0.0f : 1.0f;
  }
}

bool PlayerWeapons::VisitCursorHit(const engine::RaycastHit& hit) {
  // The flag is used up by the first hit visited, so one player hit shows the marker once even
  // when the ray passes through several objects. This comes before the cutscene test, so it
  // happens during cutscenes too.
  if (HitCursorEffect) {
    if (engine::Image* marker = HitMarker()) {
      marker->color.a = 1;
      marker->gameObject()->SetActive(true);
      StartHitMarkerFade();
    }
    Invoke("HitCursorEffect_ConditionCheck", 1.0f);
    HitCursorEffect = false;
  }
  if (!hit.transform || !TempGameManager::CutsceneOver) return false;

  engine::GameObject* obj = hit.transform->gameObject();
  auto* enemy = obj->GetComponent<EnemyAI>();
  auto* part = obj->GetComponent<HitAtBodyPart>();
  auto* head = obj->GetComponent<EnemyHead>();
  auto* ragdoll = obj->GetComponent<RagdollEnable>();
  auto* tank = obj->GetComponent<DestroyTank>();
  auto* enemyTank = obj->GetComponent<DestroyTank1>();
  auto* model = obj->GetComponent<ModelDestroy>();
  bool live = false;
  if (!enemy && !part && !head && !ragdoll && !tank && !enemyTank && !model) {
    MoveCursorTowards(DefaultValueOf_Cursor, kGreen);
  } else {
    // A soldier is judged by its own health and a body part by its ParentObj's, while EnemyHead
    // and DestroyTank1 count as live by being there. When a target is not live the crosshair is
    // left untouched, neither red nor green.
    live = (enemy && Alive(obj)) || (part && Alive(part->ParentObj.get())) || head || (ragdoll && !ragdoll->Killed) ||
           (tank && !tank->Destroyed) || enemyTank || (model && model->Cursor_ChangeColor);
    if (live) MoveCursorTowards(DetectedValueOf_Cursor, kRed);
    if (model && model->PlayerSpeak_WhenFPSPlayerAim && model->PlayerSpeak_FPS) model->PlayerSpeak_FPS->SetActive(true);
  }
  return live;
}

void PlayerWeapons::StartHitMarkerFade() {
  // Two fades at once would both write the marker's alpha, so the running one is stopped first.
  if (hitMarkerFade_) StopCoroutine(hitMarkerFade_);
  hitMarkerFade_ = StartCoroutine(FadeHitMarker(kHitMarkerFade));
}

// Fades linearly from the alpha found at the start, so a restart halfway causes no jump: from 1
// over 0.5 s, the alpha is 0.75 after 0.125 s. The marker is tested again after each wait because
// it may be gone by then.
engine::Sequence PlayerWeapons::FadeHitMarker(float seconds) {
  engine::Ref<engine::Image> marker = HitMarker();
  if (!marker) co_return;
  const float from = marker->color.a;
  float elapsed = 0;
  while (elapsed < seconds) {
    co_await engine::NextFrame();
    if (!marker) co_return;
    elapsed += engine::Time::deltaTime;
    marker->color.a = from * std::clamp(1 - elapsed / seconds, 0.0f, 1.0f);
  }
}

void PlayerWeapons::HitCursorEffect_ConditionCheck() {
  // HitMarker uses Cursor without a test, and this call arrives a second after it was scheduled,
  // so Cursor is checked afresh.
  if (Cursor) StartHitMarkerFade();
}

}  // namespace game
