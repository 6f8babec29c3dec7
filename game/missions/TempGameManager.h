#pragma once
// The level-scene manager. Only the instance and the references the player reads for now; the
// level set-up and the HUD freezes come later.
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class TempGameManager : public engine::Behaviour {
 public:
  static engine::Ref<TempGameManager> Instance;
  static bool CutsceneOver;

  engine::Ref<engine::GameObject> CamObj;      // the player camera; its parent is the look pivot
  engine::Ref<engine::GameObject> Control;     // the player root with both player dispatchers
  engine::Ref<engine::GameObject> MainCanvas;  // the HUD canvas
  std::vector<engine::Ref<engine::GameObject>> CanvasesObjs;
  bool AlertAllEnemies = false;
  engine::Ref<engine::Material> SleeveTexture;  // the level's sleeve material for downloaded arm models

  void Awake() override;
  // The HUD freeze around a cinematic or slow-motion sequence; the freeze itself comes with the
  // level flow.
  void DisableCanvases();
  // The HUD freeze around the dog's slow-motion attack, and its end; they come with the level flow.
  virtual void DisableCanvases_ForSlowMooDogAttack();
  virtual void EnableCanvases_ForSlowMooDogAttack();
};

}  // namespace game
