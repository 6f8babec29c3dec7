#include "engine/display/gl/SceneDraw.h"

#include "engine/display/gl/Gl.h"

namespace engine::display {

struct SceneDraw::Impl {};

SceneDraw::SceneDraw() : impl_(std::make_unique<Impl>()) {}
SceneDraw::~SceneDraw() = default;

bool SceneDraw::Init(std::string& /*error*/) { return true; }

void SceneDraw::Draw(World& /*world*/, int width, int height) {
  glViewport(0, 0, width, height);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace engine::display
