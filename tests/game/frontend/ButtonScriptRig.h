#pragma once
// The shipped content in a temporary folder, with empty stand-ins for the scenes a level's
// buttons lead to, so the loads they ask for can be watched.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "support/TestWorld.h"

namespace frontend_test {

class SceneLoads {
 public:
  SceneLoads() {
    token_ = engine::SceneManager::AddSceneLoaded(
        [this](engine::Scene* scene, engine::LoadSceneMode) { names.push_back(scene->name()); });
  }
  ~SceneLoads() { engine::SceneManager::RemoveSceneLoaded(token_); }
  SceneLoads(const SceneLoads&) = delete;
  SceneLoads& operator=(const SceneLoads&) = delete;

  std::vector<std::string> names;

 private:
  int token_ = 0;
};

// Copies the source tree's content and puts empty "MainMenu", "3" and "Language" scenes in place.
inline void UseShippedContentWithEmptyMenus(testing_support::TestWorld& w) {
  const std::filesystem::path shipped = w.world().contentRoot();
  const std::filesystem::path& temp = w.UseTempContent();
  std::filesystem::copy(shipped, temp, std::filesystem::copy_options::recursive |
                                           std::filesystem::copy_options::overwrite_existing);
  for (const char* name : {"MainMenu", "3", "Language"}) w.WriteScene(name, R"({ "objects": [] })");
  w.WriteBuildList({"Splash", "Language", "MainMenu", "1", "3"});
}

}  // namespace frontend_test
