#pragma once
// The level-start briefing: localised lines typed one at a time into its box, voiced in English or
// Chinese, while the dialogue camera takes one path per line; the next button advances, and the
// press on the last line hands the level to the player (HUD, controls, cameras, tutorials and
// TempGameManager::CutsceneOver). Child 0 is the box; the grandparent the briefing canvas.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Sprite;
}

namespace game {

class OptimzeCodeForPlayer2;
class TypeWriterEffect;
class KillAllEnemies_EnemiesInstantiatingMission;
class ActiveObj;

class DialogueHandling : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> ImageObj;       // clips "ImageOnn", "ImageOfff"
  engine::Ref<engine::GameObject> TextObj;        // the line's label with its Localize
  engine::Ref<engine::GameObject> NextButtonObj;  // clips "NextOn", "NextOff"; a Localize label inside
  engine::Ref<engine::GameObject> HeadingObj;     // clips "HeadingOn", "HeadingOff"
  engine::Ref<engine::GameObject> CameraObjPos;   // carries the dialogue camera's framing
  engine::Ref<engine::GameObject> TouchControlsCanvas;
  std::vector<std::string> Text;  // one slot per line
  std::vector<engine::Ref<engine::AudioClip>> Clip;         // English voice per line
  std::vector<engine::Ref<engine::AudioClip>> ChineseClip;  // Chinese voice per line
  int Counter = 0;                                          // the line shown
  engine::Ref<TypeWriterEffect> typeWriter;
  // Objects hidden during the dialogue and switched on after it, by name. "FPS Main", the player
  // rig, also gets its weapon-change sound and second dispatcher back; the level's `Control`
  // counts as the rig whatever its name, as the set-up took those from it.
  std::vector<engine::Ref<engine::GameObject>> ObjectWhichYouWantToDisable;
  engine::Ref<engine::GameObject> Loading;
  engine::Ref<engine::GameObject> JeepLevelDialogueCamera;
  engine::Ref<engine::GameObject> VehicleControlsCanvas;
  engine::Ref<engine::GameObject> SelectDifficulty;
  engine::Ref<engine::GameObject> VehicleCamera;
  engine::Ref<engine::GameObject> AircraftHandlerObj;
  engine::Ref<engine::GameObject> PlayerControl;
  engine::Ref<engine::GameObject> MachineGunnerControl;
  engine::Ref<KillAllEnemies_EnemiesInstantiatingMission> killAllEnemies_EnemiesInstantiatingMission;
  engine::Ref<engine::GameObject> BlackScreen;
  // The sniper rig's input and gun, switched on at the end.
  engine::Ref<engine::Behaviour> fpsInputController;
  engine::Ref<engine::Behaviour> gunMecanim;
  engine::Ref<ActiveObj> PlaneStoryObj;  // the aircraft story started at the end
  engine::Ref<OptimzeCodeForPlayer2> optimizeCodeForPlayer2;  // the player's second dispatcher
  engine::Ref<engine::GameObject> DisableObj;                 // hidden at the end
  engine::Ref<engine::GameObject> DisableObj2;                // hidden on every press
  std::vector<engine::Ref<engine::GameObject>> DisableObjs;   // hidden at start
  engine::Ref<engine::GameObject> EnableObj;                  // shown at start
  // Kept for the scenes that set them.
  bool Write = true;
  engine::Ref<engine::Sprite> OkTexture;
  int Everything = 0;
  int Nothing = 0;
  engine::Ref<engine::GameObject> JeepLevelTurret;
  engine::Ref<engine::GameObject> JeepLevelBasicCamera;

  virtual void awakeInit();
  virtual void Init();
  void NextButton();

  void AfterLoading();
  void DisableBlackScreen();
  void OnAnimation();
  void OffAnimation();
  void Next1();
  void ChangeTexture();
  std::string BeforeNextLocalization();
  std::string AfterNextLocalization();
  void StringForSpeaking();
  void DisableObjInList();

  // The line keys by level: the first line's by mode, the later ones' by line (1-based index 1
  // is the second line). " " where a level has none.
  static std::string FirstLineKey(int level, bool soldier, bool sniper);
  static std::string LaterLineKey(int level, int counter);

 private:
  void Restore();
  void EveryPress();
  void ShowLine(const std::string& text);
  std::string Lookup(const std::string& key);
};

}  // namespace game
