#include "engine/display/gl/CanvasDraw.h"

namespace engine::display {

struct CanvasDraw::Impl {};

CanvasDraw::CanvasDraw() : impl_(std::make_unique<Impl>()) {}
CanvasDraw::~CanvasDraw() = default;

bool CanvasDraw::Init(const std::string& /*fontFile*/, std::string& /*error*/) { return true; }

void CanvasDraw::Draw(World& /*world*/, int /*width*/, int /*height*/) {}

}  // namespace engine::display
