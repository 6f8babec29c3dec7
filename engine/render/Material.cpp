#include "engine/render/Material.h"

namespace engine {

Color Material::GetColor(const std::string& property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? Color{0, 0, 0, 0} : it->second;
}

}  // namespace engine
