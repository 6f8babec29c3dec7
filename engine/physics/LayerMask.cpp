/*
 * Keeps one process-wide table of 32 layer names and turns names or numbers into bit masks. The
 * table starts with the built-in names, and a hook registered with World fills it again from
 * layers.json for a content root. Each such load drops the earlier names, puts back the built-in
 * ones and then applies the file's entries by rising layer number, so that a bad entry is reported
 * and skipped without stopping the rest. Lookups scan this same table, so names from SetLayerName
 * count until the next load.
 */
#include "engine/physics/LayerMask.h"

#include <algorithm>
#include <array>

#include "engine/core/ContentFile.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldIO.h"
#include "engine/scene/Statics.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// A function-local static is built on first use, so static initialisers can call this in whatever
// order they run.
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names;
  return names;
}

void BuiltInNames() {
  auto& n = Names();
  n.fill("");
  n[0] = "Default";
  n[1] = "TransparentFX";
  n[2] = "Ignore Raycast";
  n[4] = "Water";
  n[5] = "UI";
}

const bool kNamed = (BuiltInNames(), true);

// Expects a layer from 0 to 31, as a negative number would count as built in. Layer 3 has no
// built-in name, so content may name it.
bool IsBuiltIn(int layer) { return layer <= 2 || layer == 4 || layer == 5; }

// A whole layer number 0..31 written in plain digits.
int LayerNumber(const std::string& key) {
  // Two characters at most, so std::stoi below cannot overflow.
  if (key.empty() || key.size() > 2) return -1;
  for (char c : key)
    if (c < '0' || c > '9') return -1;
  // A leading zero is refused so that one layer cannot be written as two keys: "7" gives 7, but
  // "07" gives -1, as does "32".
  if (key.size() == 2 && key[0] == '0') return -1;
  const int n = std::stoi(key);
  return n < 32 ? n : -1;
}

void ReadForRoot(const std::filesystem::path& root) {
  std::filesystem::path file = root / "layers.json";
  std::error_code ec;
  // With the error_code overload a failed check counts as a missing file instead of throwing.
  if (!std::filesystem::exists(file, ec)) file = std::filesystem::path(KESTREL_CONTENT_DIR) / "layers.json";
  LayerMask::ReadLayerNames(file);
}

const bool kHooked = (World::AddContentRootHook(&ReadForRoot), true);

}  // namespace

KESTREL_STATICS(LayerMask) { BuiltInNames(); }

int LayerMask::GetMask(const std::vector<std::string>& layerNames) {
  int mask = 0;
  for (const auto& name : layerNames) {
    int layer = NameToLayer(name);
    // The shift is unsigned because layer 31 lands on the sign bit of the int. Layers 1 and 4 give
    // 2 | 16 = 18, and a repeated name changes nothing.
    if (layer >= 0) mask |= static_cast<int>(1u << layer);
  }
  return mask;
}

int LayerMask::FromLayers(const std::vector<int>& layers) {
  int mask = 0;
  for (int layer : layers)
    if (layer >= 0 && layer < 32) mask |= static_cast<int>(1u << layer);
  return mask;
}

void LayerMask::ReadLayerNames(const std::filesystem::path& file) {
  (void)kHooked;
  // The reset comes before the file is looked at, so a missing or unreadable file leaves just the
  // built-in names.
  BuiltInNames();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  const std::string name = file.string();
  nlohmann::json j;
  try {
    j = ReadJsonFile(file);
  } catch (const ContentError& e) {
    Log::Error(e.what());
    return;
  }
  auto fail = [&](const std::string& path, const std::string& message) { Log::Error(name + ": " + path + ": " + message); };
  if (!j.is_object()) return fail("", "expected an object with \"layers\"");
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "layers") fail(it.key(), "unknown key");
  auto layers = j.find("layers");
  if (layers == j.end() || !layers->is_object()) return fail("layers", "expected an object of layer numbers to names");
  // In layer order, so which of two entries naming one layer wins does not depend on key order.
  std::vector<std::pair<int, nlohmann::json::const_iterator>> entries;
  for (auto it = layers->cbegin(); it != layers->cend(); ++it) {
    const int layer = LayerNumber(it.key());
    if (layer < 0) fail("layers." + it.key(), "expected a layer number from 0 to 31");
    else entries.emplace_back(layer, it);
  }
  // The JSON object keeps its keys in text order, where "11" comes before "9".
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  auto& n = Names();
  for (const auto& [layer, it] : entries) {
    const std::string path = "layers." + it.key();
    if (!it->is_string() || it->get<std::string>().empty()) {
      fail(path, "expected a layer name");
      continue;
    }
    const std::string layerName = it->get<std::string>();
    const size_t at = static_cast<size_t>(layer);
    // An entry may repeat a built-in layer under its own name, which changes nothing; another name
    // is reported and the built-in one stays.
    if (IsBuiltIn(layer)) {
      if (layerName != n[at]) fail(path, "layer " + it.key() + " is the built-in \"" + n[at] + "\"");
      continue;
    }
    // This looks in the table being filled, so it finds built-in names and entries already
    // applied. With both 9 and 11 called "Enemies", layer 9 keeps the name and 11 is reported and
    // stays unnamed.
    const int other = NameToLayer(layerName);
    if (other >= 0 && other != layer) {
      fail(path, "\"" + layerName + "\" already names layer " + std::to_string(other));
      continue;
    }
    n[at] = layerName;
  }
}

int LayerMask::NameToLayer(const std::string& layerName) {
  (void)kNamed;
  // Unnamed layers hold an empty string, so an empty name would otherwise match the first of them.
  if (layerName.empty()) return -1;
  const auto& n = Names();
  // The lowest layer wins if SetLayerName has given one name to several.
  for (int i = 0; i < 32; ++i)
    if (n[static_cast<size_t>(i)] == layerName) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= 32) return "";
  return Names()[static_cast<size_t>(layer)];
}

// Takes the name as given: built-in layers can be renamed here, and an empty name makes the layer
// unnamed.
void LayerMask::SetLayerName(int layer, const std::string& layerName) {
  if (layer < 0 || layer >= 32) {
    Log::Error("LayerMask.SetLayerName: layer numbers must be between 0 and 31 (got " + std::to_string(layer) + ")");
    return;
  }
  Names()[static_cast<size_t>(layer)] = layerName;
}

const FieldKind LayerMask::kFieldKind{
    .read =
        [](const FieldKind&, void* field, const Json& j, LoadContext& ctx, const std::string& path) {
          // Narrowing keeps the low 32 bits, so a mask written as 4294967295 is read as -1, with
          // the same layers set. A value of another type leaves the field as it was.
          if (j.is_number_integer()) static_cast<LayerMask*>(field)->value = static_cast<int>(j.get<long long>());
          else ctx.Error(path, "expected a layer mask number");
        },
    .write = [](const FieldKind&, const void* f, Json& out) { out = static_cast<const LayerMask*>(f)->value; },
    .copy = [](const FieldKind&, void* d, const void* s,
               CopyContext&) { *static_cast<LayerMask*>(d) = *static_cast<const LayerMask*>(s); },
};

}  // namespace engine
