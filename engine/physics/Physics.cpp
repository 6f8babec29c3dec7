#include "engine/physics/Physics.h"

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// One row of bits per layer; bit b of row a set means a and b never collide.
class LayerCollisionMatrix : public System {
 public:
  std::array<std::uint32_t, Physics::kLayerCount> rows{};
};

// Used when no world runs (tools, static set-up before the first world).
LayerCollisionMatrix& Fallback() {
  static LayerCollisionMatrix matrix;
  return matrix;
}

LayerCollisionMatrix& Matrix() {
  if (World* w = World::Current()) return w->GetSystem<LayerCollisionMatrix>();
  return Fallback();
}

bool ValidLayer(int layer) { return layer >= 0 && layer < Physics::kLayerCount; }

}  // namespace

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
    Log::Error("IgnoreLayerCollision: layer numbers must be between 0 and 31 (got " + std::to_string(layer1) +
               " and " + std::to_string(layer2) + ")");
    return;
  }
  auto& rows = Matrix().rows;
  const std::uint32_t bit2 = 1u << layer2;
  const std::uint32_t bit1 = 1u << layer1;
  if (ignore) {
    rows[layer1] |= bit2;
    rows[layer2] |= bit1;
  } else {
    rows[layer1] &= ~bit2;
    rows[layer2] &= ~bit1;
  }
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
  return (Matrix().rows[layer1] >> layer2) & 1u;
}

}  // namespace engine
