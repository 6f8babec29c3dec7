#pragma once
// Layer masks: one bit per layer (0..31). Layers may carry names; the built-in names are
// "Default" (0), "TransparentFX" (1), "Ignore Raycast" (2), "Water" (4) and "UI" (5); the game
// names its own in content/layers.json, read whenever a world's content root is set:
//
//   { "layers": { "9": "Enemies", "11": "Player", "15": "Soldiers" } }
//
// A content root without the file keeps the game's table from the source tree's content/.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct FieldKind;

struct LayerMask {
  LayerMask() = default;
  LayerMask(int bits) : value(bits) {}
  operator int() const { return value; }

  // The mask of the named layers; unknown names add nothing.
  static int GetMask(const std::vector<std::string>& layerNames);
  // The mask of the given layer numbers; numbers outside 0..31 add nothing.
  static int FromLayers(const std::vector<int>& layers);
  // -1 for a name no layer carries.
  static int NameToLayer(const std::string& layerName);
  // Empty for an unnamed layer or a number outside 0..31.
  static std::string LayerToName(int layer);
  static void SetLayerName(int layer, const std::string& layerName);
  // The built-in names plus those of `file`. A bad entry (a key that is not a layer number 0..31,
  // a name that is not a non-empty string, a name given twice, a built-in layer renamed) is an
  // error line naming the file and the JSON path, and is left out; an unreadable file adds none.
  static void ReadLayerNames(const std::filesystem::path& file);

  int value = 0;

  // As a described field: in content a mask is its number.
  static const FieldKind kFieldKind;
};

}  // namespace engine
