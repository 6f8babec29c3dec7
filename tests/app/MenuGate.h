#pragma once
// The front end's runs need the menu's components, which land one branch at a time: until each
// is built, a run of the menu would only show their unknown types. The menu's runs skip, naming
// what is missing, until everything below is registered.
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Reflection.h"

namespace runner_test {

// "Type" or "Type.field" entries that are not registered yet; empty once the front end is whole.
inline std::vector<std::string> MissingFrontEnd() {
  static const std::vector<std::pair<std::string, std::string>> kNeeded = {
      {"VideoEndFind", ""},          {"MenuManager2", ""},        {"ButtonScript", "SettingPanel"},
      {"LoadingBar", ""},            {"DisableLoadingPanel", ""}, {"LevelButtonHandler", ""},
      {"FocusOnNewlyActive", ""},    {"LevelSelectionAnimation", ""},
      {"DogSelection", ""},          {"Button_Which_Show_Weapon_OneByOne", ""},
      {"RandomTextAtLoading", ""},   {"PrivacyLinkActive", ""},
      {"PlayerAndFriendly_AnimationHandlingAtMainMenu", ""}};
  std::vector<std::string> missing;
  for (const auto& [type, field] : kNeeded) {
    const engine::TypeInfo* t = engine::Registry::Find(type);
    if (!t) missing.push_back(type);
    else if (!field.empty() && !t->FindField(field)) missing.push_back(type + "." + field);
  }
  return missing;
}

inline std::string Joined(const std::vector<std::string>& names) {
  std::string s;
  for (const auto& n : names) s += (s.empty() ? "" : ", ") + n;
  return s;
}

}  // namespace runner_test
