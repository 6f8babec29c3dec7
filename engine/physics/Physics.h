#pragma once
// The physics world's global settings. For now only the layer collision matrix: which pairs of
// the 32 layers never collide. Each world has its own matrix, so a new world starts with every
// pair colliding.
namespace engine {

class Physics {
 public:
  static constexpr int kLayerCount = 32;

  // Pairs are symmetric: ignoring (a, b) also ignores (b, a). Layers outside 0..31 are ignored
  // with a logged error.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
};

}  // namespace engine
