// Scene and prefab files, assets by content path, and Instantiate.
#include <functional>
#include <unordered_map>

#include "engine/core/ContentFile.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/FieldIO.h"
#include "engine/scene/FileLoadContext.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Time.h"
#include "engine/scene/WorldImpl.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string Display(const fs::path& p) { return p.lexically_normal().string(); }

// Join and Index build the position shown in error messages. Join("objects[0]", "name") gives
// "objects[0].name", and an empty path gives just "name"; Index("objects", 2) gives "objects[2]".
std::string Join(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }
std::string Index(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

Json ParseFile(const fs::path& file) { return ReadJsonFile(file); }

// Prefab files being built, innermost first: an instance of one of them would contain itself.
struct PrefabChain {
  // The links live on the stack of the nested LoadTemplate calls and hold references into them, so
  // a link is valid only while its own call runs.
  const std::string& path;
  const PrefabChain* outer;
  int depth;  // how deep in objects the instance entry stands, counting the outer files
};

// Instances inside instances inside ...: deep enough for any level, bounded for the stack (one
// file alone cannot nest objects this deep, its JSON depth is bounded).
constexpr int kMaxPrefabNesting = 32;
constexpr int kMaxObjectDepth = 256;

// `ownFile`: a prefab file outside the content folder (a content bundle's asset), cached as `path`.
GameObject* LoadTemplate(World::Impl& world, const std::string& path, const PrefabChain* chain, int depth,
                         bool asInstance, std::string& error, const fs::path* ownFile = nullptr);
void CopyTree(World::Impl& impl, const GameObject* original, Scene* scene, Transform* parent,
              std::vector<GameObject*>& copies);

// Builds the objects of one file: first every object and component, then their fields, so that
// { "ref": id } can name anything in the file. A prefab instance is a copy of the prefab's cached
// template, made in place, so it costs no parsing and keeps the creation order of written objects.
class FileLoader : public FileLoadContext {
 public:
  // `store` is the scene that will own the objects: the scene being loaded, or the world's
  // template store for a prefab. The loader itself owns none of them.
  FileLoader(World::Impl& world, std::string file, Scene* store, const PrefabChain* chain = nullptr)
      : FileLoadContext(std::move(file)), world_(world), store_(store), chain_(chain) {}

  // The objects made for this file, copied ones included, parents before their children. The code
  // that runs the loader needs the list afterwards: to kill what was built when loading fails, or
  // to activate it when a scene is complete.
  std::vector<GameObject*> created;

  GameObject* CreateObject(const Json& j, Transform* parent, const std::string& path) {
    if (!j.is_object()) {
      Error(path.empty() ? "(root)" : path, "expected an object");
      return nullptr;
    }
    // The bound is on the total over nested files. In a file opened for an instance at depth 200,
    // Depth() starts at 200, so its objects can nest 56 levels before the 57th is refused.
    if (Depth() >= kMaxObjectDepth) {
      Error(path, "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels (counting prefab instances)");
      return nullptr;
    }
    ++depth_;
    struct Leave {
      int& depth;
      ~Leave() { --depth; }
    } leave{depth_};
    if (j.contains("prefab")) return CreateInstance(j, parent, path);
    std::string name = "GameObject";
    if (auto it = j.find("name"); it != j.end()) {
      if (it->is_string()) name = it->get<std::string>();
      else Error(Join(path, "name"), "expected a string");
    }
    GameObject* go = world_.NewObject(name, store_);
    created.push_back(go);
    RootMade(go);
    if (parent) {
      World::Impl::Link(go->transform(), parent);
    }
    Transform* t = go->transform();
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      const Json& v = it.value();
      std::string at = Join(path, key);
      // Read before or after this loop: the name is needed to make the object, and components and
      // children come later so that they are built in that order wherever their keys stand in the
      // file.
      if (key == "name" || key == "children" || key == "components") {
        continue;
      } else if (key == "id") {
        Register(v, go, at);
      } else if (key == "tag") {
        if (v.is_string()) go->tag = v.get<std::string>();
        else Error(at, "expected a string");
      } else if (key == "layer") {
        // Compared as a double before narrowing to int, so that a huge number cannot wrap into
        // range: 4294967301 would turn into 5 in 32 bits, but here it fails the test.
        if (v.is_number_integer() && v.get<double>() >= 0 && v.get<double>() <= 31) go->layer = v.get<int>();
        else Error(at, "expected a layer number 0..31");
      } else if (key == "active") {
        if (v.is_boolean()) World::Impl::SetActiveFlag(go, v.get<bool>());
        else Error(at, "expected a bool");
      } else if (key == "static") {
        if (v.is_boolean()) go->isStatic = v.get<bool>();
        else Error(at, "expected a bool");
      } else if (key == "position") {
        Vector3 p = t->localPosition();
        FieldIO<Vector3>::Read(p, v, *this, at);
        t->SetLocalPosition(p);
      } else if (key == "rotation") {
        Quaternion q = t->localRotation();
        FieldIO<Quaternion>::Read(q, v, *this, at);
        t->SetLocalRotation(q);
      } else if (key == "scale") {
        Vector3 s = t->localScale();
        FieldIO<Vector3>::Read(s, v, *this, at);
        t->SetLocalScale(s);
      } else {
        Error(at, "unknown key");
      }
    }
    if (auto it = j.find("components"); it != j.end()) {
      std::string at = Join(path, "components");
      if (!it->is_array()) {
        Error(at, "expected an array");
      } else {
        for (std::size_t i = 0; i < it->size(); ++i) CreateComponent(go, (*it)[i], Index(at, i));
      }
    }
    if (auto it = j.find("children"); it != j.end()) {
      std::string at = Join(path, "children");
      if (!it->is_array()) {
        Error(at, "expected an array");
      } else {
        for (std::size_t i = 0; i < it->size(); ++i) CreateObject((*it)[i], t, Index(at, i));
      }
    }
    return go;
  }

  // Must run after the last CreateObject call, when ids_ holds the ids of the whole file. The jobs
  // point into the parsed document, which therefore has to outlive this call. Reading a field can
  // load another prefab, but that goes through a FileLoader of its own, so jobs_ does not change
  // during the loop.
  void AssignFields() {
    for (const Job& job : jobs_) {
      const TypeInfo* type = job.component->typeInfo();
      for (auto it = job.fields->begin(); it != job.fields->end(); ++it) {
        std::string at = job.path + "." + it.key();
        const FieldInfo* f = type ? type->FindField(it.key()) : nullptr;
        if (!f) {
          Error(at, "unknown field");
          continue;
        }
        try {
          f->read(static_cast<void*>(job.component), it.value(), *this, at);
        } catch (const ContentError&) {
          // A ContentError ends the whole load and reaches the clean-up in LoadScene or
          // LoadTemplate; another standard exception costs only the field it came from.
          throw;
        } catch (const std::exception& e) {
          Error(at, e.what());
        }
      }
    }
  }

  Object* ResolveRef(long long id, const std::string& path) override {
    // Ids are looked up in this file alone. Those written inside a prefab file stay with the
    // loader that built its template, so an outer file cannot name them.
    auto it = ids_.find(id);
    if (it == ids_.end()) {
      Error(path, "no object or component with id " + std::to_string(id) + " in this file");
      return nullptr;
    }
    return it->second;
  }

  GameObject* LoadPrefab(const std::string& contentPath, const std::string& path) override {
    std::string error;
    GameObject* go = nullptr;
    try {
      // Passing false for asInstance makes this a reference: a prefab may name itself in a field,
      // which would be refused for an instance. During AssignFields depth_ is back to 0, so
      // Depth() is just the depth of the enclosing chain.
      go = LoadTemplate(world_, contentPath, chain_, Depth(), false, error);
    } catch (const ContentError& e) {
      error = e.what();  // a broken prefab file leaves this field unset, not the whole file unread
    }
    if (!go) Error(path, error);
    return go;
  }

  // A prefab file's template is cached as soon as its root exists: its own fields may name it.
  std::function<void(GameObject*)> onRoot;

 private:
  struct Job {
    Component* component;
    const Json* fields;
    std::string path;
  };

  void Register(const Json& v, Object* o, const std::string& at) {
    if (!v.is_number_integer()) {
      Error(at, "expected an integer id");
      return;
    }
    // emplace leaves an existing entry alone, so with a duplicate id the first holder keeps it and
    // references go there.
    if (!ids_.emplace(v.get<long long>(), o).second) Error(at, "id " + std::to_string(v.get<long long>()) + " is used twice");
  }

  void CreateComponent(GameObject* go, const Json& j, const std::string& path) {
    if (!j.is_object()) {
      Error(path, "expected an object");
      return;
    }
    auto typeIt = j.find("type");
    if (typeIt == j.end() || !typeIt->is_string()) {
      Error(Join(path, "type"), "expected a component type name");
      return;
    }
    std::string typeName = typeIt->get<std::string>();
    Component* c = nullptr;
    // The object already has its Transform, so this entry makes no second one; it only gives the
    // existing one an id or fields.
    if (typeName == "Transform") {
      c = go->transform();
    } else {
      const TypeInfo* type = Registry::Find(typeName);
      if (!type) {
        Error(Join(path, "type"), "unknown component type \"" + typeName + "\"");
        return;
      }
      if (!type->create) {
        Error(Join(path, "type"), "\"" + typeName + "\" is an abstract or base type, not a component to attach");
        return;
      }
      std::unique_ptr<Component> made = type->create();
      ComponentAccess::Bind(made.get(), type);
      c = world_.Attach(go, std::move(made));
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      std::string at = Join(path, key);
      if (key == "type") {
        continue;
      } else if (key == "id") {
        Register(it.value(), c, at);
      } else if (key == "enabled") {
        if (!it->is_boolean()) Error(at, "expected a bool");
        else if (auto* b = dynamic_cast<Behaviour*>(c)) b->SetEnabled(it->get<bool>());
      } else if (key == "fields") {
        if (it->is_object()) jobs_.push_back({c, &it.value(), at});
        else Error(at, "expected an object");
      } else {
        Error(at, "unknown key");
      }
    }
  }

  int Depth() const { return (chain_ ? chain_->depth : 0) + depth_; }

  void RootMade(GameObject* go) {
    if (onRoot && created.size() == 1 && created.front() == go) onRoot(go);
  }

  // Copies the prefab's template in place, applies the entry's own keys to the copied root, then
  // its overrides. The template's field values arrive with the copy, so override fields queued
  // here run later, in AssignFields, and win over them. A prefab that cannot be loaded is reported
  // and yields null.
  GameObject* CreateInstance(const Json& j, Transform* parent, const std::string& path) {
    const std::string at = Join(path, "prefab");
    const Json& p = j["prefab"];
    if (!p.is_string()) {
      Error(at, "expected a prefab path");
      return nullptr;
    }
    const std::string prefab = p.get<std::string>();
    std::string error;
    GameObject* tmpl = nullptr;
    try {
      tmpl = LoadTemplate(world_, prefab, chain_, Depth(), true, error);
    } catch (const ContentError& e) {
      error = e.what();
    }
    if (!tmpl) {
      Error(at, error);
      return nullptr;
    }
    // CopyTree appends the copies with the root first, so the size taken before the call is the
    // root's index: with 4 objects already created, created[4] is the new root.
    const std::size_t first = created.size();
    CopyTree(world_, tmpl, store_, parent, created);
    GameObject* root = created[first];
    RootMade(root);
    Transform* t = root->transform();
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      const Json& v = it.value();
      const std::string vat = Join(path, key);
      if (key == "prefab" || key == "overrides") {
        continue;
      } else if (key == "id") {
        // This id names the copied root. The objects below it get no ids here and are reached
        // through override paths instead.
        Register(v, root, vat);
      } else if (key == "name") {
        if (v.is_string()) root->SetName(v.get<std::string>());
        else Error(vat, "expected a string");
      } else if (key == "active") {
        if (v.is_boolean()) World::Impl::SetActiveFlag(root, v.get<bool>());
        else Error(vat, "expected a bool");
      } else if (key == "position") {
        Vector3 pos = t->localPosition();
        FieldIO<Vector3>::Read(pos, v, *this, vat);
        t->SetLocalPosition(pos);
      } else if (key == "rotation") {
        Quaternion q = t->localRotation();
        FieldIO<Quaternion>::Read(q, v, *this, vat);
        t->SetLocalRotation(q);
      } else {
        Error(vat, "unknown key (an instance takes id, prefab, name, position, rotation, active and overrides)");
      }
    }
    if (auto it = j.find("overrides"); it != j.end()) {
      const std::string oat = Join(path, "overrides");
      if (!it->is_array()) Error(oat, "expected an array");
      else
        for (std::size_t i = 0; i < it->size(); ++i) Override(root, prefab, (*it)[i], Index(oat, i));
    }
    return root;
  }

  // { "path": "Body/Head", "active": false } or { "path": "", "component": TYPE, "fields": { ... } }
  void Override(GameObject* root, const std::string& prefab, const Json& j, const std::string& path) {
    if (!j.is_object()) {
      Error(path, "expected an object");
      return;
    }
    GameObject* target = root;
    if (auto it = j.find("path"); it != j.end()) {
      if (!it->is_string()) {
        Error(Join(path, "path"), "expected a path of object names");
        return;
      }
      target = FindUnder(root, it->get<std::string>());
      if (!target) {
        Error(Join(path, "path"), "no object \"" + it->get<std::string>() + "\" in the instance of \"" + prefab + "\"");
        return;
      }
    }
    Component* component = nullptr;
    if (auto it = j.find("component"); it != j.end()) {
      const std::string cat = Join(path, "component");
      if (!it->is_string()) {
        Error(cat, "expected a component type name");
        return;
      }
      const std::string type = it->get<std::string>();
      if (type != "Transform" && !Registry::Find(type)) {
        Error(cat, "unknown component type \"" + type + "\"");
        return;
      }
      component = target->GetComponent(type);
      if (!component) {
        Error(cat, "no " + type + " on \"" + target->GetName() + "\" in the instance of \"" + prefab + "\"");
        return;
      }
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      const std::string at = Join(path, key);
      if (key == "path" || key == "component") {
        continue;
      } else if (key == "active") {
        if (it->is_boolean()) World::Impl::SetActiveFlag(target, it->get<bool>());
        else Error(at, "expected a bool");
      } else if (key == "fields") {
        if (!component) Error(at, "fields need a \"component\" to go to");
        else if (!it->is_object()) Error(at, "expected an object");
        else jobs_.push_back({component, &it.value(), at});
      } else {
        Error(at, "unknown key (an override takes path, active, component and fields)");
      }
    }
  }

  World::Impl& world_;
  Scene* store_;
  const PrefabChain* chain_;
  int depth_ = 0;
  std::unordered_map<long long, Object*> ids_;
  std::vector<Job> jobs_;
};

// While the count is above zero, lifecycle calls are held back. It is a counter and not a flag
// because a scene load can load a template inside it, and the end of the inner guard must not lift
// the outer one.
struct Suppress {
  explicit Suppress(World::Impl& w) : world(w) { ++world.suppressLifecycle; }
  ~Suppress() { --world.suppressLifecycle; }
  World::Impl& world;
};

}  // namespace

// ---------------------------------------------------------------- content paths and the build list

fs::path World::Impl::SceneFile(const std::string& name) const { return contentRoot / "scenes" / (name + ".scene.json"); }
fs::path World::Impl::PrefabFile(const std::string& path) const { return contentRoot / "prefabs" / (path + ".prefab.json"); }

// Reads build.json on the first call and answers from memory afterwards. The file is optional, and
// without it the list is empty.
const std::vector<std::string>& World::Impl::BuildList() {
  if (buildLoaded) return buildList;
  buildLoaded = true;
  buildList.clear();
  fs::path file = contentRoot / "build.json";
  std::error_code ec;
  if (!fs::exists(file, ec)) return buildList;
  Json doc = ParseFile(file);
  const Json* list = doc.is_object() && doc.contains("scenes") ? &doc["scenes"] : nullptr;
  if (!list || !list->is_array()) throw ContentError(Display(file), "scenes", "expected an array of scene names");
  for (std::size_t i = 0; i < list->size(); ++i) {
    if (!(*list)[i].is_string()) throw ContentError(Display(file), Index("scenes", i), "expected a scene name");
    buildList.push_back((*list)[i].get<std::string>());
  }
  return buildList;
}

// The first match counts: for ["Menu", "Level1"], "Level1" gives 1. A scene that is not listed
// gets -1 and can still be loaded by name.
int World::Impl::BuildIndexOf(const std::string& name) {
  const auto& list = BuildList();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == name) return static_cast<int>(i);
  return -1;
}

// ---------------------------------------------------------------- scenes

Scene* World::Impl::LoadScene(const std::string& name, LoadSceneMode mode) {
  // Parsing, the shape checks and the build list all come before the first unload, since each of
  // them can throw; a file that fails here leaves the current scenes in place.
  fs::path file = SceneFile(name);
  Json doc = ParseFile(file);
  std::string display = Display(file);
  if (!doc.is_object()) throw ContentError(display, "(document)", "expected an object");
  const Json* objects = nullptr;
  if (auto it = doc.find("objects"); it != doc.end()) {
    if (!it->is_array()) throw ContentError(display, "objects", "expected an array");
    objects = &*it;
  }
  int buildIndex = BuildIndexOf(name);

  if (mode == LoadSceneMode::Single) {
    while (!scenes.empty()) UnloadScene(scenes.front().get());
  }
  scenes.push_back(std::make_unique<Scene>(name, buildIndex));
  Scene* scene = scenes.back().get();
  if (!active || mode == LoadSceneMode::Single) active = scene;

  FileLoader loader(*this, display, scene);
  try {
    // Ends with the try block, so it is lifted both before Activate and before the clean-up in the
    // catch.
    Suppress suppress(*this);
    for (auto it = doc.begin(); it != doc.end(); ++it)
      if (it.key() != "name" && it.key() != "objects") loader.Error(it.key(), "unknown key");
    if (objects)
      for (std::size_t i = 0; i < objects->size(); ++i) loader.CreateObject((*objects)[i], nullptr, Index("objects", i));
    loader.AssignFields();
  } catch (...) {
    // The half-built objects go first, then the scene itself, and the exception passes on to the
    // caller. In Single mode the earlier scenes are already unloaded by then.
    KillTree(loader.created, false);
    UnloadScene(scene);
    throw;
  }
  if (mode == LoadSceneMode::Single) {
    sinceLevelLoad = 0;
    Time::timeSinceLevelLoad = 0;
  }
  // Runs after the whole file is built and, in Single mode, the level clock is reset, so code
  // started here sees the finished scene.
  Activate(loader.created);
  SceneLoaded(scene, mode);
  return scene;
}

void World::Impl::SceneLoaded(Scene* scene, LoadSceneMode mode) {
  // Iterates a copy because a callback may add or remove callbacks. One removed during this pass
  // can still be called, and one added waits for the next scene.
  auto callbacks = loadedCallbacks;
  for (auto& [token, cb] : callbacks) {
    if (!scene->loaded_) break;
    Guarded(nullptr, "sceneLoaded", [&] { cb(scene, mode); });
  }
}

GameObject* World::Impl::LoadPrefab(const std::string& path, std::string& error) {
  return LoadTemplate(*this, path, nullptr, 0, false, error);
}

GameObject* World::Impl::LoadPrefabFile(const fs::path& file, const std::string& key, std::string& error) {
  return LoadTemplate(*this, key, nullptr, 0, false, error, &file);
}

namespace {

// Returns the cached template or builds it from its file; a null result comes with `error` filled
// in, while a malformed file throws. The order of the checks matters: the cycle test comes before
// the cache lookup, because a prefab under construction may already be cached, and an instance
// would then copy a half-built tree.
GameObject* LoadTemplate(World::Impl& world, const std::string& path, const PrefabChain* chain, int depth,
                         bool asInstance, std::string& error, const fs::path* ownFile) {
  // With `ownFile` the path serves only as cache key and message text, so the content path rule
  // does not apply to it.
  if (!ownFile && !IsSafeContentPath(path)) {
    error = "prefab \"" + path + "\": a content path is relative and stays inside the content folder";
    return nullptr;
  }
  const PrefabChain* building = nullptr;  // the outermost file of the chain that is this prefab
  int nesting = 0;
  for (const PrefabChain* c = chain; c; c = c->outer, ++nesting)
    if (c->path == path) building = c;
  if (building && asInstance) {
    std::string cycle = path;
    // Built from the inside out. If A holds an instance of B and B one of A, the text starts as
    // "A", grows to "B > A", then to "A > B > A", where the loop stops.
    for (const PrefabChain* d = chain; d; d = d->outer) {
      cycle = d->path + " > " + cycle;
      if (d == building) break;
    }
    error = "prefab \"" + path + "\" would contain an instance of itself (" + cycle + ")";
    return nullptr;
  }
  // A reference (not an instance) to a prefab still being built takes its root once it exists.
  if (auto it = world.prefabs.find(path); it != world.prefabs.end() && Alive(it->second)) return it->second;
  if (building) {
    error = "prefab \"" + path + "\" is named before its root object is built";
    return nullptr;
  }
  // `nesting` is the number of prefab files open around this one, so 32 can be open at once and a
  // 33rd is refused.
  if (nesting >= kMaxPrefabNesting) {
    error = "prefab instances nest deeper than " + std::to_string(kMaxPrefabNesting) + " levels at \"" + path + "\"";
    return nullptr;
  }
  fs::path file = ownFile ? *ownFile : world.PrefabFile(path);
  std::error_code ec;
  if (!fs::exists(file, ec)) {
    error = "no prefab \"" + path + "\" (" + Display(file) + ")";
    return nullptr;
  }
  Json doc = ParseFile(file);
  std::string display = Display(file);
  // Entered into the chain before any object is built, so that instances and references inside
  // this file see it as under construction.
  PrefabChain link{path, chain, depth};
  FileLoader loader(world, display, &world.Templates(), &link);
  loader.onRoot = [&](GameObject* root) { world.prefabs[path] = root; };
  const Json* root = &doc;
  std::string rootPath;
  if (doc.is_object() && doc.contains("objects")) {
    const Json& objs = doc["objects"];
    if (!objs.is_array() || objs.empty()) throw ContentError(display, "objects", "expected an array of one object");
    if (objs.size() > 1) loader.Error("objects", "a prefab has one root object; the others are left out");
    root = &objs[0];
    rootPath = "objects[0]";
  }
  GameObject* go = nullptr;
  // Declared outside the try so that it also covers the KillTree call in the catch.
  Suppress suppress(world);
  try {
    go = loader.CreateObject(*root, nullptr, rootPath);
    if (!go) {
      world.prefabs.erase(path);
      world.KillTree(loader.created, false);
      error = display + ": the prefab has no root object";
      return nullptr;
    }
    loader.AssignFields();
  } catch (...) {
    // onRoot may have cached the root already, so the entry is dropped along with the objects and
    // a later call builds the prefab afresh.
    world.prefabs.erase(path);
    world.KillTree(loader.created, false);
    throw;
  }
  return go;
}

}  // namespace

// ---------------------------------------------------------------- assets

namespace {
std::unordered_map<std::type_index, Assets::Loader>& Loaders() {
  // A function-local static is built on first use, so a loader can be registered during the static
  // initialisation of another file, whatever the order.
  static std::unordered_map<std::type_index, Assets::Loader> loaders;
  return loaders;
}
std::map<std::pair<std::type_index, std::string>, std::unique_ptr<Object>>& WorldlessAssets() {
  static std::map<std::pair<std::type_index, std::string>, std::unique_ptr<Object>> cache;
  return cache;
}
}  // namespace

void Assets::RegisterLoader(std::type_index type, Loader loader) { Loaders()[type] = std::move(loader); }

bool Assets::HasLoader(std::type_index type) { return Loaders().count(type) > 0; }

// Takes ownership of what the loader returns. The cache keeps the object and callers get a plain
// pointer, so a repeated load gives the same object as long as it is alive.
Object* Assets::Load(const std::string& contentPath, std::type_index type, std::string& error) {
  if (!IsSafeContentPath(contentPath)) {
    error = "asset \"" + contentPath + "\": a content path is relative and stays inside the content folder";
    return nullptr;
  }
  auto loader = Loaders().find(type);
  if (loader == Loaders().end()) {
    error = "no loader for assets of type " + ReadableTypeName(type.name()) + " (\"" + contentPath + "\")";
    return nullptr;
  }
  World::Impl* impl = CurrentImpl();
  auto& cache = impl ? impl->assets : WorldlessAssets();
  auto key = std::make_pair(type, contentPath);
  // An entry whose object has been destroyed counts as a miss; storing the new object below then
  // frees the old one.
  if (auto it = cache.find(key); it != cache.end() && it->second->IsAlive()) return it->second.get();
  std::string why;
  Object* made = nullptr;
  try {
    made = loader->second(contentPath, why);
  } catch (const nlohmann::json::exception&) {
    why = "asset \"" + contentPath + "\": a value in its file has the wrong type";
  } catch (const std::exception& e) {
    why = e.what();
  }
  if (!made) {
    error = why.empty() ? "cannot load asset \"" + contentPath + "\"" : why;
    return nullptr;
  }
  if (made->GetName().empty()) made->SetName(contentPath);
  cache[key] = std::unique_ptr<Object>(made);
  return made;
}

fs::path Assets::File(const std::string& contentPath) {
  World::Impl* impl = CurrentImpl();
  fs::path root = impl ? impl->contentRoot : fs::path(KESTREL_CONTENT_DIR);
  return root / contentPath;
}

// ---------------------------------------------------------------- Instantiate

namespace {

// Copies a tree into `scene` under `parent` (local placement kept), appending the copies in
// creation order; references into the tree are remapped to the copy. No lifecycle calls.
void CopyTree(World::Impl& impl, const GameObject* original, Scene* scene, Transform* parent,
              std::vector<GameObject*>& copies) {
  // Filled in the first pass and used in the second: a field may refer to an object further on in
  // the tree, so ctx.map must be complete before the first field is copied.
  std::vector<std::pair<Component*, const Component*>> pairs;
  CopyContext ctx;
  std::vector<std::pair<const GameObject*, Transform*>> stack{{original, parent}};
  while (!stack.empty()) {
    auto [from, into] = stack.back();
    stack.pop_back();
    GameObject* to = impl.NewObject(from->GetName(), scene);
    copies.push_back(to);
    to->tag = from->tag;
    to->layer = from->layer;
    to->isStatic = from->isStatic;
    World::Impl::SetActiveFlag(to, from->activeSelf());
    ctx.map[from] = to;
    ctx.map[from->transform()] = to->transform();
    Transform* t = to->transform();
    t->SetLocalPosition(from->transform()->localPosition());
    t->SetLocalRotation(from->transform()->localRotation());
    t->SetLocalScale(from->transform()->localScale());
    if (into) World::Impl::Link(t, into);
    const auto& comps = from->components();
    // Slot 0 is passed over: it holds the Transform, which NewObject makes itself and whose
    // placement is copied above.
    for (std::size_t i = 1; i < comps.size(); ++i) {
      const Component* oc = comps[i].get();
      if (!oc->IsAlive()) continue;
      const TypeInfo* type = oc->typeInfo();
      if (!type || !type->create) {
        Log::Error("Instantiate: " + oc->TypeName() + " on \"" + from->GetName() +
                   "\" is not a registered component type and is left out of the copy");
        continue;
      }
      std::unique_ptr<Component> made = type->create();
      ComponentAccess::Bind(made.get(), type);
      Component* cc = impl.Attach(to, std::move(made));
      if (auto* ob = dynamic_cast<const Behaviour*>(oc))
        if (auto* cb = dynamic_cast<Behaviour*>(cc)) cb->SetEnabled(ob->enabled());
      ctx.map[oc] = cc;
      pairs.emplace_back(cc, oc);
    }
    const auto& kids = from->transform()->children();
    // Pushed in reverse so that the first child is popped next. For a root with children A and B,
    // where A has a child A1, the copies come out as root, A, A1, B, the order in which
    // CreateObject would make them.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back({(*it)->gameObject(), t});
  }
  for (auto& [to, from] : pairs) {
    const TypeInfo* type = from->typeInfo();
    type->ForEachField([&](const FieldInfo& f) {
      Guarded(to, "Instantiate copy", [&] { f.copy(static_cast<void*>(to), static_cast<const void*>(from), ctx); });
    });
  }
}

// `position` and `rotation` come as a pair, both null or both set, since `rotation` is
// dereferenced whenever `position` is given. The copy keeps the original's local scale in each
// case.
GameObject* Copy(const GameObject* original, Transform* parent, const Vector3* position, const Quaternion* rotation,
                 bool worldPositionStays) {
  if (!Alive(original)) {
    Log::Error("Instantiate: the object to copy is null or destroyed");
    return nullptr;
  }
  World::Impl* impl = CurrentImpl();
  if (!impl) {
    Log::Error("Instantiate: no world is running");
    return nullptr;
  }
  if (parent && !parent->IsAlive()) parent = nullptr;
  Scene* scene = nullptr;
  if (parent && parent->gameObject()->scene()) scene = parent->gameObject()->scene();
  if (!scene) scene = impl->ActiveOrNew();

  std::vector<GameObject*> copies;
  {
    Suppress suppress(*impl);
    CopyTree(*impl, original, scene, nullptr, copies);
  }
  GameObject* root = copies.front();
  root->SetName(original->GetName() + "(Clone)");
  Transform* t = root->transform();
  // SetPosition and SetRotation work in world space, so they come after Link; in the other order
  // the new parent would shift the result.
  if (position) {
    if (parent) World::Impl::Link(t, parent);
    t->SetPosition(*position);
    t->SetRotation(*rotation);
  } else if (parent) {
    // Take an original at local (1,0,0) under an unrotated, unscaled object at (10,0,0), and a new
    // parent of the same kind at (5,0,0). With worldPositionStays the copy is at world (11,0,0),
    // otherwise at (6,0,0).
    if (worldPositionStays) {
      Vector3 p = original->transform()->position();
      Quaternion q = original->transform()->rotation();
      World::Impl::Link(t, parent);
      t->SetPosition(p);
      t->SetRotation(q);
    } else {
      World::Impl::Link(t, parent);
    }
  } else {
    // CopyTree gave the root the original's local placement, which means something else without
    // the original's parent, so the world placement is set instead.
    t->SetPosition(original->transform()->position());
    t->SetRotation(original->transform()->rotation());
  }
  // Last, so that whatever runs on activation finds name, parent and placement final.
  impl->Activate(copies);
  return root;
}

}  // namespace

GameObject* Instantiate(const GameObject* original) { return Copy(original, nullptr, nullptr, nullptr, false); }

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  return Copy(original, parent, nullptr, nullptr, worldPositionStays);
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  // Position and rotation are in world space even with a parent, and the last argument has no
  // effect here.
  return Copy(original, parent, &position, &rotation, false);
}

}  // namespace engine
