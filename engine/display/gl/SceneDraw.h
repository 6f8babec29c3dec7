#pragma once
// Draws the world's 3D state through its cameras: renderers (meshes, or the primitive of their
// collider), lights, fog and sky colour, particles, lines and trails. Reads the engine's state
// only; drawing never changes what the game sees.
#include <memory>
#include <string>

#include "engine/scene/World.h"

namespace engine::display {

class SceneDraw {
 public:
  SceneDraw();
  ~SceneDraw();
  SceneDraw(const SceneDraw&) = delete;
  SceneDraw& operator=(const SceneDraw&) = delete;

  // Needs a current GL 3.3 core context. False with `error` set when the shaders fail.
  bool Init(std::string& error);
  // Every enabled camera of the world, lowest depth first, into the viewport (0, 0, width, height)
  // of the bound framebuffer. The first camera clears colour and depth, later ones depth only.
  void Draw(World& world, int width, int height);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::display
