#pragma once
// A material as state: colour, float and texture properties by name ("_Color", "_Brightness",
// "_MainTex", ...). Shaders are not modelled. Loaded from "content/<path>.material.json":
//   {"colors": {"_TintColor": [1, 1, 1, 0.5]}, "floats": {"_Brightness": 1.1},
//    "textures": {"_MainTex": "textures/enemy_snow"}}
#include <map>
#include <set>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"

namespace engine {

class Material : public Object {
 public:
  Material() = default;
  explicit Material(const std::string& materialName) { SetName(materialName); }

  bool HasProperty(const std::string& property) const { return colors_.count(property) > 0; }
  // Black with zero alpha for a property never set.
  Color GetColor(const std::string& property) const;
  void SetColor(const std::string& property, const Color& value) { colors_[property] = value; }
  // "_Color", the main colour.
  Color color() const { return GetColor("_Color"); }
  void SetMainColor(const Color& value) { SetColor("_Color", value); }

  const std::map<std::string, Color>& colors() const { return colors_; }

  bool HasFloat(const std::string& property) const { return floats_.count(property) > 0; }
  // 0 for a property never set.
  float GetFloat(const std::string& property) const;
  void SetFloat(const std::string& property, float value) { floats_[property] = value; }
  const std::map<std::string, float>& floats() const { return floats_; }

  // Null for a property never set (or whose texture is gone).
  Texture* GetTexture(const std::string& property) const;
  void SetTexture(const std::string& property, Texture* texture) { textures_[property] = texture; }
  // "_MainTex", the main texture.
  Texture* mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(Texture* texture) { SetTexture("_MainTex", texture); }

  // Texture offsets in texture units, (0, 0) for a property never set; "_MainTex" is the main one.
  Vector2 GetTextureOffset(const std::string& property) const {
    auto it = offsets_.find(property);
    return it == offsets_.end() ? Vector2{0, 0} : it->second;
  }
  void SetTextureOffset(const std::string& property, const Vector2& offset) { offsets_[property] = offset; }
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void SetMainTextureOffset(const Vector2& offset) { SetTextureOffset("_MainTex", offset); }

  // Shader keywords ("WAVEUV_ON"): state only, as shaders are not modelled.
  void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
  void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
  bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) > 0; }

  // The shader's name: state only, as shaders are not modelled.
  const std::string& shaderName() const { return shader_; }
  void SetShader(const std::string& name) { shader_ = name; }

  // Takes the other material's properties (the renderer's own copy of a shared material).
  void CopyPropertiesFrom(const Material& other) {
    colors_ = other.colors_;
    floats_ = other.floats_;
    textures_ = other.textures_;
    keywords_ = other.keywords_;
    offsets_ = other.offsets_;
    shader_ = other.shader_;
  }

 private:
  std::map<std::string, Color> colors_;
  std::map<std::string, float> floats_;
  std::map<std::string, Ref<Texture>> textures_;
  std::set<std::string> keywords_;
  std::map<std::string, Vector2> offsets_;
  std::string shader_;
};

}  // namespace engine
