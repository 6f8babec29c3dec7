/*
 * Translates between live objects and slash-separated name paths: FindByPath searches down from
 * the roots, PathOf climbs the parents. The first match wins, so where names repeat, the path of
 * one object may lead back to another.
 */
#include "app/ObjectPath.h"

#include <algorithm>
#include <vector>

#include "engine/scene/World.h"

namespace app {
namespace {

// Empty pieces are kept: "a//b" gives "a", "", "b", and an empty path gives one empty piece. The
// result therefore has at least one element, and FindByPath can read parts[0].
std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return parts;
}

// Names may repeat among siblings: try each match before giving up.
engine::GameObject* Descend(engine::GameObject* go, const std::vector<std::string>& parts, size_t i) {
  // `i` is the next name to match; once all are used up, `go` is the object sought.
  if (i == parts.size()) return go;
  for (engine::Transform* child : go->transform()->children()) {
    engine::GameObject* c = child->gameObject();
    if (c->IsAlive() && c->GetName() == parts[i])
      if (auto* found = Descend(c, parts, i + 1)) return found;
  }
  return nullptr;
}

}  // namespace

engine::GameObject* FindByPath(engine::World& world, const std::string& path) {
  std::vector<std::string> parts = Split(path);
  // Refuses an empty path and a leading, trailing or doubled slash.
  if (std::any_of(parts.begin(), parts.end(), [](const std::string& p) { return p.empty(); })) return nullptr;

  std::vector<engine::Scene*> scenes;
  for (const auto& s : world.scenes()) scenes.push_back(s.get());
  // The kept-on-load scene is searched last, and added only when the world's list lacks it, so it
  // is not walked twice.
  if (engine::Scene* keep = world.dontDestroyOnLoadScene();
      keep && std::find(scenes.begin(), scenes.end(), keep) == scenes.end())
    scenes.push_back(keep);

  for (engine::Scene* scene : scenes) {
    if (!scene->isLoaded()) continue;
    for (engine::GameObject* root : scene->GetRootGameObjects()) {
      if (root->IsAlive() && root->GetName() == parts[0])
        if (auto* found = Descend(root, parts, 1)) return found;
    }
  }
  return nullptr;
}

std::string PathOf(const engine::GameObject& go) {
  std::vector<const engine::Transform*> chain;
  // Collected from the object up to its root, then read backwards to put the root first.
  for (const engine::Transform* t = go.transform(); t; t = t->parent()) chain.push_back(t);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += (*it)->gameObject()->GetName();
  }
  return path;
}

}  // namespace app
