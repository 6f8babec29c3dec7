#pragma once
// Smooth gradient noise for camera shakes and other wobble: the same input always gives the same
// value, and neighbouring inputs give neighbouring values.
namespace engine::Mathf {

// Two-dimensional Perlin noise in 0..1 (0.5 on every integer lattice point).
float PerlinNoise(float x, float y);

}  // namespace engine::Mathf
