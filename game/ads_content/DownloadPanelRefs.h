#pragma once
// The main menu's download-panel references, which both download holders declare in this order:
// the menu holder's are set in the scene, the persistent holder gets copies of them.
//   X(type, name): a reference to an object (GameObject) or a component (Text, Image, Transform).
//   L(type, name): a list of references.
#include <vector>

#include "engine/device/Device.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#define KESTREL_DOWNLOAD_PANEL_REFS(X, L)                      \
  X(engine::Text, ProgressText)                                \
  X(engine::Image, ProgressBar)                                \
  X(engine::GameObject, PPSH_DownloadButton)                   \
  X(engine::GameObject, ShootGun_DownloadButton)               \
  X(engine::GameObject, Sten_DownloadButton)                   \
  X(engine::GameObject, Stg_DownloadButton)                    \
  X(engine::GameObject, Bar_DownloadButton)                    \
  X(engine::GameObject, FG42_DownloadButton)                   \
  X(engine::GameObject, MG42_DownloadButton)                   \
  X(engine::GameObject, Luger_DownloadButton)                  \
  X(engine::GameObject, DualColt_DownloadButton)               \
  X(engine::GameObject, PPSH_AcquireButton)                    \
  X(engine::GameObject, ShootGun_AcquireButton)                \
  X(engine::GameObject, Sten_AcquireButton)                    \
  X(engine::GameObject, Stg_AcquireButton)                     \
  X(engine::GameObject, Bar_AcquireButton)                     \
  X(engine::GameObject, FG42_AcquireButton)                    \
  X(engine::GameObject, MG42_AcquireButton)                    \
  X(engine::GameObject, Luger_AcquireButton)                   \
  X(engine::GameObject, DualColt_AcquireButton)                \
  X(engine::GameObject, DownloadThisWeapon_Panel)              \
  X(engine::GameObject, ProgressBar_Panel)                     \
  X(engine::Button, YesButton)                                 \
  X(engine::Transform, Hand_PrimaryWeapon)                     \
  X(engine::Transform, Hand_SecondaryWeapon)                   \
  X(engine::GameObject, NotConnectedToTheInternet)             \
  X(engine::GameObject, NotEnoughMemoryInMobile)               \
  X(engine::Text, ProgressText2)                               \
  X(engine::Image, ProgressBar2)                               \
  X(engine::GameObject, NotConnectedToTheInternet2)            \
  X(engine::GameObject, DownloadLevels_Panel)                  \
  X(engine::GameObject, ProgressBar_Panel2)                    \
  X(engine::GameObject, PrimaryWeapon_SelectButtonScript)      \
  X(engine::GameObject, SecondaryWeapon_SelectButtonScript)    \
  L(engine::Button, WeaponPanelButtons)                        \
  X(engine::GameObject, DownloadingLevelButton)                \
  L(engine::Button, LevelSelectionButton)

#define KESTREL_DOWNLOAD_PANEL_DECLARE_REF(type, name) engine::Ref<type> name;
#define KESTREL_DOWNLOAD_PANEL_DECLARE_LIST(type, name) std::vector<engine::Ref<type>> name;
#define KESTREL_DOWNLOAD_PANEL_MEMBERS \
  KESTREL_DOWNLOAD_PANEL_REFS(KESTREL_DOWNLOAD_PANEL_DECLARE_REF, KESTREL_DOWNLOAD_PANEL_DECLARE_LIST)

namespace game {

// A weapon the bundle brings: the name its download button passes, its two buttons by member,
// and its arm model.
template <class Holder>
struct DownloadableWeapon {
  const char* downloadName;
  engine::Ref<engine::GameObject> Holder::*downloadButton;
  engine::Ref<engine::GameObject> Holder::*acquireButton;
  const char* armModel;
};

// The nine, in the order the holders lock and unlock their download buttons.
#define KESTREL_DOWNLOADABLE_WEAPONS(H)                                                           \
  {                                                                                               \
    {"PPSH", &H::PPSH_DownloadButton, &H::PPSH_AcquireButton, "arms@ppsh"},                       \
    {"Shootgun", &H::ShootGun_DownloadButton, &H::ShootGun_AcquireButton, "arms@trenchgun"},      \
    {"Sten", &H::Sten_DownloadButton, &H::Sten_AcquireButton, "arms@sten"},                       \
    {"Stg", &H::Stg_DownloadButton, &H::Stg_AcquireButton, "arms@stg44"},                         \
    {"Bar", &H::Bar_DownloadButton, &H::Bar_AcquireButton, "arms@bar"},                           \
    {"Fg42", &H::FG42_DownloadButton, &H::FG42_AcquireButton, "arms@fg43"},                       \
    {"Mg42", &H::MG42_DownloadButton, &H::MG42_AcquireButton, "arms@mg43"},                       \
    {"Luger", &H::Luger_DownloadButton, &H::Luger_AcquireButton, "arms@luger"},                   \
    {"Dualcolt", &H::DualColt_DownloadButton, &H::DualColt_AcquireButton, "arms@dualcolts"},      \
  }

inline bool DeviceOnline() {
  return engine::Device::internetReachability() != engine::NetworkReachability::NotReachable;
}

// Shows or hides an object that may be gone; makes the button on an object that may be gone
// (un)interactable.
inline void ShowIfThere(const engine::Ref<engine::GameObject>& obj, bool shown) {
  if (obj) obj->SetActive(shown);
}
inline void SetButtonInteractable(const engine::Ref<engine::GameObject>& obj, bool interactable) {
  if (!obj) return;
  if (auto* button = obj->GetComponent<engine::Button>()) button->interactable = interactable;
}

}  // namespace game
