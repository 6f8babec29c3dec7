#pragma once
// The privacy-policy panel: its back button after a second, the full-policy link once the text
// was scrolled most of the way down.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Scrollbar.h"

namespace game {

class PrivacyLinkActive : public engine::Behaviour {
 public:
  engine::Ref<engine::Scrollbar> scrollbarObj;
  engine::Ref<engine::GameObject> PrivacyFullLinkButtonObj;
  engine::Ref<engine::GameObject> BackButtonObj;
  engine::Ref<engine::GameObject> FullText;  // the object with the policy's label

  void Start() override;
  void Update() override;
  void ShowBackButton();  // called by name
};

}  // namespace game
