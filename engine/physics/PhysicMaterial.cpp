/*
 * Loads physics materials from content and works out the friction or bounce that two touching
 * surfaces give together. LoadMaterial, registered with Assets for this type, starts from the
 * class defaults and overwrites the fields that the JSON gives with a usable value. Combine picks
 * one of the two modes by Priority and applies it to both values.
 */
#include "engine/physics/PhysicMaterial.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/ContentFile.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/scene/Assets.h"

namespace engine {

namespace {

// The enum's numbers are what content files store and do not follow the winning order: Multiply is
// 1 and Minimum 2, yet Multiply outranks Minimum. Comparing the enum values directly would pick
// the wrong mode.
int Priority(PhysicMaterialCombine m) {
  switch (m) {
    case PhysicMaterialCombine::Average: return 0;
    case PhysicMaterialCombine::Minimum: return 1;
    case PhysicMaterialCombine::Multiply: return 2;
    case PhysicMaterialCombine::Maximum: return 3;
  }
  // Reached for a value outside the enum, which then ranks as Average; Combine ends with the same
  // fallback.
  return 0;
}

// Leaves `out` alone when it returns false, which is how a bad entry keeps its default.
bool ReadCombine(const nlohmann::json& j, PhysicMaterialCombine& out) {
  if (j.is_number_integer()) {
    // Read as long long so that a huge number is refused instead of wrapping round into 0..3.
    long long v = j.get<long long>();
    if (v < 0 || v > 3) return false;
    out = static_cast<PhysicMaterialCombine>(v);
    return true;
  }
  if (!j.is_string()) return false;
  const std::string s = j.get<std::string>();
  if (s == "Average") out = PhysicMaterialCombine::Average;
  else if (s == "Multiply") out = PhysicMaterialCombine::Multiply;
  else if (s == "Minimum") out = PhysicMaterialCombine::Minimum;
  else if (s == "Maximum") out = PhysicMaterialCombine::Maximum;
  else return false;
  return true;
}

Object* LoadMaterial(const std::string& contentPath, std::string& error) {
  const std::string file = Assets::File(contentPath).string() + ".material.json";
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    error = file + ": cannot open the physics material";
    return nullptr;
  }
  nlohmann::json j;
  if (!ReadJsonObject(file, j, error)) return nullptr;
  auto* m = new PhysicMaterial(contentPath);
  // A bad entry keeps its default and is reported; the rest of the material still loads.
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const nlohmann::json& v = it.value();
    bool ok = true;
    if (key == "dynamicFriction" || key == "staticFriction" || key == "bounciness") {
      ok = v.is_number();
      if (ok) {
        float f = v.get<float>();
        (key == "dynamicFriction" ? m->dynamicFriction : key == "staticFriction" ? m->staticFriction : m->bounciness) = f;
      }
    } else if (key == "frictionCombine") {
      ok = ReadCombine(v, m->frictionCombine);
    } else if (key == "bounceCombine") {
      ok = ReadCombine(v, m->bounceCombine);
    } else if (key != "name") {
      // "name" is accepted without effect, since the material is already named after its content
      // path.
      Log::Error(file + ": /" + key + ": unknown physics material field");
      continue;
    }
    if (!ok) Log::Error(file + ": /" + key + ": bad value");
  }
  return m;
}

const bool kRegistered = (Assets::RegisterLoader(typeid(PhysicMaterial), &LoadMaterial), true);

}  // namespace

float PhysicMaterial::Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB) {
  (void)kRegistered;
  // Two modes tie only when they are the same, so swapping the surfaces gives the same result.
  // Values 0.6 with Average and 0 with Minimum take Minimum and give 0; 0.5 with Average and 0.2
  // with Maximum give 0.5.
  PhysicMaterialCombine mode = Priority(modeA) >= Priority(modeB) ? modeA : modeB;
  switch (mode) {
    case PhysicMaterialCombine::Average: return (a + b) * 0.5f;
    case PhysicMaterialCombine::Minimum: return std::min(a, b);
    case PhysicMaterialCombine::Multiply: return a * b;
    case PhysicMaterialCombine::Maximum: return std::max(a, b);
  }
  return (a + b) * 0.5f;
}

}  // namespace engine
