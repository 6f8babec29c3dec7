#pragma once
// A material as state: colour properties by name ("_Color", "_TintColor", ...). Shaders are not
// modelled; a property that was never set reads as the default colour given.
#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class Material : public Object {
 public:
  Material() = default;
  explicit Material(const std::string& materialName) { SetName(materialName); }

  bool HasProperty(const std::string& property) const { return colors_.count(property) > 0; }
  // Black with zero alpha for a property never set, as the original engine answers.
  Color GetColor(const std::string& property) const;
  void SetColor(const std::string& property, const Color& value) { colors_[property] = value; }
  // "_Color", the main colour.
  Color color() const { return GetColor("_Color"); }
  void SetMainColor(const Color& value) { SetColor("_Color", value); }

  const std::map<std::string, Color>& colors() const { return colors_; }

 private:
  std::map<std::string, Color> colors_;
};

}  // namespace engine
