/*
 * Runs a small state machine on counted_, where 0 means idle and 1 to 35 is the number on show.
 * Update starts a count when RunLoop is set and steps it once a frame; the end of the count clears
 * RunLoop, so another one needs it set again, as Reset does. The delayed hide switches the parent
 * object off.
 */
#include "game/story/TextIncrementer.h"

#include <string>

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
constexpr int kLastNumber = 35;
constexpr float kHideDelay = 0.5f;
}  // namespace

engine::Ref<TextIncrementer> TextIncrementer::Instance;

KESTREL_STATICS(TextIncrementer) { TextIncrementer::Instance = nullptr; }

void TextIncrementer::Start() {
  Instance = this;
  TextObj = GetComponent<engine::Text>();
}

void TextIncrementer::Update() {
  if (counted_ == 0) {
    if (!RunLoop) return;
    counted_ = 1;
    Show(counted_);
    return;
  }
  // The text already shows 35 from the frame before. The step below takes counted_ to 36, which
  // ends the count: i is left at 36 while the text stays at 35.
  if (counted_ == kLastNumber) {
    RunLoop = false;
    Invoke("DeactiveHeadShootObj", kHideDelay);
  }
  ++counted_;
  if (counted_ > kLastNumber) {
    i = counted_;
    counted_ = 0;
    return;
  }
  Show(counted_);
}

// The count lives in the frames of a shown display: hiding it ends the count.
void TextIncrementer::OnDisable() { counted_ = 0; }

void TextIncrementer::Show(int number) {
  i = number;
  if (TextObj) TextObj->text = std::to_string(number);
  // Every hole at or below the number: holes a Reset hid mid-count come back in the next frame.
  for (int hole = 0; hole < 3; ++hole) {
    // At 20 the first two holes pass (10 and 20) and the third (30) does not; a list shorter than
    // three is fine.
    if (number >= (hole + 1) * 10 && hole < static_cast<int>(BulletHolesObjs.size()) && BulletHolesObjs[hole]) {
      BulletHolesObjs[hole]->SetActive(true);
    }
  }
}

void TextIncrementer::Reset() {
  for (auto& hole : BulletHolesObjs) {
    if (hole) hole->SetActive(false);
  }
  RunLoop = true;
  i = 0;
}

void TextIncrementer::DeactiveHeadShootObj() {
  if (engine::Transform* parent = transform()->parent()) parent->gameObject()->SetActive(false);
}

KESTREL_COMPONENT(TextIncrementer, Behaviour) {
  t.Field("TextObj", &TextIncrementer::TextObj);
  t.Field("i", &TextIncrementer::i);
  t.Field("RunLoop", &TextIncrementer::RunLoop);
  t.Field("BulletHolesObjs", &TextIncrementer::BulletHolesObjs);
  t.Method("Reset", &TextIncrementer::Reset);
  t.Method("DeactiveHeadShootObj", &TextIncrementer::DeactiveHeadShootObj);
}

}  // namespace game
