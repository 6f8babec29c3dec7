#pragma once
// The tank levels' briefing: the level-start dialogue's twin. It starts itself on creation, frames
// the lines with fixed camera points, has no ducking, hides the tank HUD by component, and at the
// end gives back the music and the turret. The keys come from a table of the ten tank levels.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Sprite.h"

namespace game {

class TankTurret;
class TypeWriterEffect;

class DialogueHandling2 : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> ImageObj;       // clips "ImageOn", "ImageOff"
  engine::Ref<engine::GameObject> TextObj;        // the line's label with its Localize
  engine::Ref<engine::GameObject> NextButtonObj;  // clips "NextOn", "NextOff"
  engine::Ref<engine::GameObject> HeadingObj;     // optional; clips "HeadingOn", "HeadingOff"
  engine::Ref<engine::GameObject> CameraObjPos;   // carries the CameraPositioningAccordingToDialogue2
  std::vector<std::string> Text;                  // one slot per line
  std::vector<engine::Ref<engine::AudioClip>> Clip;         // English voice per line
  std::vector<engine::Ref<engine::AudioClip>> ChineseClip;  // Chinese voice per line
  int Counter = 0;
  engine::Ref<TypeWriterEffect> typeWriter;
  std::vector<engine::Ref<engine::GameObject>> ObjectWhichYouWantToDisable;
  engine::Ref<engine::GameObject> Loading;      // optional
  engine::Ref<engine::GameObject> BlackScreen;  // optional
  bool Write = true;
  engine::Ref<engine::GameObject> EnemyTextObj;  // optional; hidden on every press
  engine::Ref<engine::Sprite> OkTexture;         // the next button's image on the last line
  engine::Ref<engine::GameObject> ControlCanvas;  // optional; the tank controls, shown with the first line
  engine::Ref<TankTurret> tankTurret;            // optional; released at the end
  engine::Ref<engine::GameObject> MusicObj;      // optional
  float MusicVolume = 1;

  void Awake() override;
  void NextButton();

  void AfterLoading();
  void DeactiveLoading();
  void OnAnimation();
  void OffAnimation();
  void Next2();
  void ChangeTexture();
  void DisableText();
  void Init_TypeWriter();
  std::string BeforeNextLocalization();
  std::string AfterNextLocalization();
  void StringForSpeaking();

 private:
  void ShowLine();
  void Restore();
  void HideObjects(bool hide);
  std::string Lookup(const char* key);
};

}  // namespace game
