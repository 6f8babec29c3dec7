#pragma once
// The render state of one world: the enabled cameras (for Camera::main), the particle systems
// that are playing or have live particles, and the trail renderers (both advanced after Update).
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/World.h"

namespace engine {

class RenderSystem : public System {
 public:
  // The current world's render state; null without a world.
  static RenderSystem* Get();

  void AddCamera(Camera* camera);
  void RemoveCamera(Camera* camera);
  Camera* MainCamera();

  void TrackPlaying(ParticleSystem* system);
  void TrackTrail(TrailRenderer* trail);
  SystemPhase phase() const override { return SystemPhase::Rendering; }
  void AfterUpdate() override;

 private:
  void AdvanceTrails();

  std::vector<Ref<Camera>> cameras_;
  std::vector<Ref<ParticleSystem>> playing_;
  std::vector<Ref<TrailRenderer>> trails_;
};

}  // namespace engine
