/*
 * Turns the components of the loaded objects into OpenGL draw calls. Draw first has Gather walk
 * the objects once and fill the per-frame lists, then runs DrawCamera for the cameras in depth
 * order, so extra cameras cost no second walk. A camera pass draws solid meshes, then see-through
 * ones from far to near, then a single batch of particles, lines and trails. Init has to succeed
 * beforehand, as the passes rely on its programs and uniform locations. The lists hold borrowed
 * pointers and are meant to last for one Draw.
 */
#include "engine/display/gl/SceneDraw.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/display/gl/CameraMatrices.h"
#include "engine/display/gl/Gl.h"
#include "engine/display/gl/MeshBuffers.h"
#include "engine/display/gl/SceneShaders.h"
#include "engine/display/gl/Shader.h"
#include "engine/display/gl/StripBatch.h"
#include "engine/display/gl/TerrainMeshes.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/terrain/Terrain.h"

namespace engine::display {

namespace {

const Color kSkyBlue{0.53f, 0.71f, 0.92f, 1};
const Vector3 kAmbient{0.3f, 0.3f, 0.32f};
const Color kTerrainColor{0.42f, 0.5f, 0.3f, 1};  // terrains are grass until their layers are drawn

// The sky: the skybox material's main colour (or its tint), else the fog colour when fog is
// on, else a plain sky blue.
Color SkyColor() {
  if (const Material* sky = RenderSettings::skybox.get()) {
    if (sky->HasProperty("_Color")) return sky->color();
    if (sky->HasProperty("_Tint")) return sky->GetColor("_Tint");
  }
  return RenderSettings::fog ? RenderSettings::fogColor : kSkyBlue;
}

// The range test comes first because shifting a 32-bit value by a negative amount or by 32 and
// more is undefined. The cast to unsigned keeps bit 31 usable: a mask of -1 accepts layers 0 to
// 31.
bool InMask(int mask, int layer) { return layer >= 0 && layer < 32 && (static_cast<unsigned>(mask) >> layer) & 1u; }

float MaxAxis(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// One mesh to draw this frame (the same for every camera).
struct MeshItem {
  // Borrowed from `buffers`; Draw prunes those only after the last camera is done with the items.
  const GpuMesh* mesh = nullptr;
  Matrix4x4 model{1};
  // Inverse transpose of the model's linear part, which keeps normals perpendicular to surfaces
  // under uneven scale.
  glm::mat3 normalMatrix{1};
  // In mesh units, as the vertex shader adds it before the model matrix; 0 for everything but
  // capsules.
  float stretch = 0;
  Color color{1, 1, 1, 1};
  int layer = 0;
  Vector3 center{0, 0, 0};  // world bounding sphere
  float radius = 0;
};

struct LightItem {
  // The shader branches on w: 0 is a spot, 1 directional, 2 a point light. For a directional light
  // xyz is the direction towards it, not a place.
  Vector4 position;  // w: the type's number
  Vector4 color;     // a: range
  // The direction the light shines in, with the cosine of half the cone angle in w.
  Vector4 spot;
  float strength;    // for picking the nearest, strongest few
};

// The six planes of a view-projection (normals inwards), for skipping what is out of view.
struct Frustum {
  Vector4 planes[6];
  // A point is inside when -w <= x <= w in clip space, and likewise for y and z. Each of these six
  // inequalities is a sum or difference of two matrix rows. glm stores columns, so the transpose
  // makes t[i] the i-th row.
  explicit Frustum(const Matrix4x4& m) {
    const glm::mat4 t = glm::transpose(m);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
    // Unit normals make the plane equation a distance in world units, which Sees compares with a
    // radius. The floor avoids dividing by zero for a degenerate matrix.
    for (auto& p : planes) p /= std::max(glm::length(Vector3(p)), 1e-12f);
  }
  // Rejects a sphere only when it lies wholly behind one plane. One near a corner of the view may
  // pass though it is out of sight, which costs a draw but never drops a visible mesh.
  bool Sees(const Vector3& c, float r) const {
    for (const auto& p : planes)
      if (glm::dot(Vector3(p), c) + p.w < -r) return false;
    return true;
  }
};

}  // namespace

struct SceneDraw::Impl {
  GLuint meshProgram = 0;
  GLuint colorProgram = 0;
  // Init fills this by position, so the order of the names here must match the order of its
  // lookups.
  struct {
    GLint viewProjection, model, normalMatrix, stretch, color, lit, ambient, lightCount, lightPosition, lightColor,
        lightSpot, eye, fog, fogColor, fogDensity;
  } mesh{};
  struct {
    GLint viewProjection, eye, fog, fogColor, fogDensity;
  } strip{};
  MeshBuffers buffers;
  TerrainMeshes terrains;
  StripBatch batch;

  // Gathered once a frame.
  std::vector<Camera*> cameras;
  // `blended` points into this vector, so nothing may be added while a camera is being drawn.
  std::vector<MeshItem> items;
  std::vector<LightItem> lights;
  std::vector<LineRenderer*> lines;
  std::vector<TrailRenderer*> trails;
  std::vector<ParticleSystem*> particleSystems;
  // Scratch, kept to save allocations.
  std::vector<const MeshItem*> blended;
  // AddStrips reuses this for each line and trail in turn.
  std::vector<StripPoint> points;
  std::vector<Particle> particles;
  std::vector<LightItem> picked;
  int frames = 0;

  // Deleting programs needs the GL context to be current still.
  ~Impl() {
    if (meshProgram) glDeleteProgram(meshProgram);
    if (colorProgram) glDeleteProgram(colorProgram);
  }

  void Gather();
  void AddRenderer(MeshRenderer* r);
  void AddItem(const Mesh* mesh, const Matrix4x4& model, float stretch, const Renderer& r) {
    AddItem(mesh, model, stretch, r.drawnColor(), r.gameObject()->layer);
  }
  void AddItem(const Mesh* mesh, const Matrix4x4& model, float stretch, const Color& color, int layer);
  void AddLight(const Light& l);
  void DrawCamera(const Camera& camera, bool first);
  void UploadLights(const std::vector<LightItem>& set);
  void PickLights(const Vector3& at);
  void AddStrips(const CameraMatrices& m, int mask);
  void SetFog(GLint fog, GLint color, GLint density);
};

SceneDraw::SceneDraw() : impl_(std::make_unique<Impl>()) {}
SceneDraw::~SceneDraw() = default;

bool SceneDraw::Init(std::string& error) {
  // GLSL wants the version line first, so it goes ahead of the fog function, and both go ahead of
  // the fragment mains, which have neither. The vertex sources bring their own version line.
  const std::string head = std::string("#version 330 core\n") + kFogFunction;
  Impl& s = *impl_;
  s.meshProgram = CompileProgram(kMeshVertex, (head + kMeshFragmentMain).c_str(), "scene meshes", error);
  if (!s.meshProgram) return false;
  s.colorProgram = CompileProgram(kColorVertex, (head + kColorFragmentMain).c_str(), "scene particles and lines", error);
  if (!s.colorProgram) return false;
  // A uniform the driver dropped as unused gives -1, which the glUniform calls silently ignore.
  auto at = [](GLuint p, const char* name) { return glGetUniformLocation(p, name); };
  const GLuint m = s.meshProgram;
  s.mesh = {at(m, "u_viewProjection"), at(m, "u_model"),      at(m, "u_normalMatrix"),  at(m, "u_stretch"),
            at(m, "u_color"),          at(m, "u_lit"),        at(m, "u_ambient"),       at(m, "u_lightCount"),
            at(m, "u_lightPosition"),  at(m, "u_lightColor"), at(m, "u_lightSpot"),     at(m, "u_eye"),
            at(m, "u_fog"),            at(m, "u_fogColor"),   at(m, "u_fogDensity")};
  const GLuint c = s.colorProgram;
  s.strip = {at(c, "u_viewProjection"), at(c, "u_eye"), at(c, "u_fog"), at(c, "u_fogColor"), at(c, "u_fogDensity")};
  return true;
}

void SceneDraw::Draw(World& /*world*/, int width, int height) {
  Impl& s = *impl_;
  glViewport(0, 0, width, height);
  s.Gather();
  // Without a camera or a mesh program the frame still gets cleared to black, so no old picture
  // stays in the framebuffer.
  if (s.cameras.empty() || !s.meshProgram) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  // Lowest depth first; equal depths in the order the cameras were made.
  std::stable_sort(s.cameras.begin(), s.cameras.end(), [](const Camera* a, const Camera* b) {
    return a->depth != b->depth ? a->depth < b->depth : a->GetInstanceID() < b->GetInstanceID();
  });
  glEnable(GL_DEPTH_TEST);
  // Less-or-equal lets a surface at exactly the depth already stored draw over it.
  glDepthFunc(GL_LEQUAL);
  // Both faces are drawn; the fragment shader turns the normal towards the eye to match.
  glDisable(GL_CULL_FACE);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  for (size_t i = 0; i < s.cameras.size(); ++i) s.DrawCamera(*s.cameras[i], i == 0);
  // Puts back the depth writes and blending that the last camera's see-through pass changed, so
  // that later drawing does not inherit them.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glUseProgram(0);
  // Pruning waits until the cameras are done because the items point at GPU meshes. Frames that
  // ended early above are not counted.
  if (++s.frames % 600 == 0) s.buffers.Prune();
}

// Sorts each live component into at most one list. The order of the casts matters only where one
// class derives from another.
void SceneDraw::Impl::Gather() {
  cameras.clear();
  items.clear();
  lights.clear();
  lines.clear();
  trails.clear();
  particleSystems.clear();
  for (GameObject* go : detail::AllLoadedObjects(false)) {
    for (const auto& c : go->components()) {
      Component* comp = c.get();
      if (!comp->IsAlive()) continue;
      // Particle systems are handled before the enabled test: any with particles left are drawn,
      // and the Behaviour cast below is never reached for them.
      if (auto* p = dynamic_cast<ParticleSystem*>(comp)) {
        if (p->particleCount() > 0) particleSystems.push_back(p);
        continue;
      }
      auto* b = dynamic_cast<Behaviour*>(comp);
      if (!b || !b->enabled()) continue;
      if (auto* r = dynamic_cast<MeshRenderer*>(b)) AddRenderer(r);
      else if (auto* line = dynamic_cast<LineRenderer*>(b)) lines.push_back(line);
      else if (auto* trail = dynamic_cast<TrailRenderer*>(b)) trails.push_back(trail);
      else if (auto* cam = dynamic_cast<Camera*>(b)) cameras.push_back(cam);
      else if (auto* light = dynamic_cast<Light*>(b)) AddLight(*light);
      else if (auto* terrain = dynamic_cast<Terrain*>(b)) {
        // The terrain mesh starts at the terrain's corner, so it is only moved into place; the
        // object's rotation and scale are not applied.
        if (const Mesh* ground = terrains.Get(terrain->terrainData.get()))
          AddItem(ground, glm::translate(Matrix4x4{1}, terrain->GetPosition()), 0, kTerrainColor, go->layer);
      }
    }
  }
}

// Packs a light into the vectors the shader reads. Intensity is multiplied into the colour here,
// so the shader has no separate term for it.
void SceneDraw::Impl::AddLight(const Light& l) {
  const Transform* t = l.transform();
  LightItem item;
  const Vector3 forward = t->forward();
  const Vector3 rgb = Vector3(l.color) * l.intensity;
  if (l.type == LightType::Directional) {
    item.position = Vector4(-forward, 1);
  } else {
    item.position = Vector4(t->position(), l.type == LightType::Spot ? 0.0f : 2.0f);
  }
  item.color = Vector4(rgb, std::max(l.range, 0.0f));
  // The cosine of the half angle can be compared directly with a dot product: a 60 degree spot
  // stores cos(30), about 0.866. The clamp keeps the half angle below 90 degrees, so the cosine
  // stays above zero.
  item.spot = Vector4(forward, std::cos(glm::radians(std::clamp(l.spotAngle, 0.0f, 179.0f) * 0.5f)));
  item.strength = std::max({rgb.x, rgb.y, rgb.z});
  // A light whose strongest channel is zero or less is dropped. If that leaves the list empty, the
  // world is drawn unlit.
  if (item.strength > 0) lights.push_back(item);
}

// Chooses what stands for the renderer: its MeshFilter's mesh, or else a shape built from a
// collider on the same object. A filter that is present but empty ends the search, so the collider
// is not used then.
void SceneDraw::Impl::AddRenderer(MeshRenderer* r) {
  GameObject* go = r->gameObject();
  const Transform* t = go->transform();
  if (const auto* filter = go->GetComponent<MeshFilter>()) {
    // A filter without a mesh draws nothing, as in the editor.
    if (const Mesh* mesh = filter->mesh()) AddItem(mesh, t->localToWorldMatrix(), 0, *r);
    return;
  }
  // No mesh: the shape of the object's collider stands in (a solid one before a trigger).
  const Collider* collider = nullptr;
  for (const auto& c : go->components()) {
    if (auto* col = dynamic_cast<const Collider*>(c.get())) {
      // The first collider found is kept unless it is a trigger and a solid one follows; between
      // two of a kind the earlier wins.
      if (!collider || (collider->isTrigger && !col->isTrigger)) collider = col;
    }
  }
  if (!collider) return;
  using Kind = detail::ShapeDesc::Kind;
  const detail::ShapeDesc d = collider->Describe();
  const Vector3 scale = glm::abs(t->lossyScale());
  // Position and rotation without scale, for spheres and capsules, whose scaled sizes are worked
  // out separately below. The centre goes through TransformPoint, so it does follow the scale.
  const Matrix4x4 placed = glm::translate(Matrix4x4{1}, t->TransformPoint(d.center)) * glm::mat4_cast(t->rotation());
  switch (d.kind) {
    case Kind::Box: {
      // A box takes the full object matrix, so its size is multiplied by the object's scale: size
      // (1, 2, 1) under a scale of 2 comes out as (2, 4, 2).
      Matrix4x4 model = glm::translate(t->localToWorldMatrix(), d.center);
      AddItem(PrimitiveMesh(PrimitiveType::Cube), glm::scale(model, d.size), 0, *r);
      break;
    }
    case Kind::Sphere: {
      // As physics sizes it: the radius grows with the largest axis of the scale.
      const float diameter = 2.0f * std::fabs(d.radius) * MaxAxis(scale);
      AddItem(PrimitiveMesh(PrimitiveType::Sphere), glm::scale(placed, Vector3(diameter)), 0, *r);
      break;
    }
    case Kind::Capsule: {
      const int axis = std::clamp(d.direction, 0, 2);
      // The radius follows the larger of the two scales across the axis, while the length follows
      // the scale along it.
      float across = 0;
      for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, scale[i]);
      const float radius = std::fabs(d.radius) * across;
      // A capsule cannot be shorter than its two round ends, so the length is at least the
      // diameter.
      const float length = std::max(std::fabs(d.height) * scale[axis], 2 * radius);
      // Leaves before the division by `s`, which would be zero.
      if (radius <= 0) break;
      // The built-in capsule (radius 0.5, ends 0.5 from the middle) scaled to the radius, its
      // halves pushed apart to the length.
      const float s = 2 * radius;
      // Divided by `s` because the shader stretches before the model scales. Radius 0.5 and length
      // 3 give (1.5 - 0.5) / 1 - 0.5 = 0.5, so each half moves out by 0.5. Length 1 gives -0.5,
      // which draws the halves together into a sphere.
      const float stretch = (length * 0.5f - radius) / s - 0.5f;
      Matrix4x4 model = placed;
      // The mesh stands along Y; these turn it onto X or Z. They come before the scale, which is
      // uniform and so leaves the shape intact.
      if (axis == 0) model = glm::rotate(model, glm::radians(-90.0f), Vector3{0, 0, 1});
      if (axis == 2) model = glm::rotate(model, glm::radians(90.0f), Vector3{1, 0, 0});
      AddItem(PrimitiveMesh(PrimitiveType::Capsule), glm::scale(model, Vector3(s)), stretch, *r);
      break;
    }
    case Kind::Mesh:
    case Kind::ConvexMesh:
      if (d.mesh) AddItem(d.mesh, t->localToWorldMatrix(), 0, *r);
      break;
    case Kind::HeightField:
    case Kind::None: break;
  }
}

// Prepares what is the same for every camera: the GPU mesh, the normal matrix and the world
// bounding sphere. A mesh that has no GPU copy adds nothing.
void SceneDraw::Impl::AddItem(const Mesh* mesh, const Matrix4x4& model, float stretch, const Color& color, int layer) {
  const GpuMesh* gpu = buffers.Get(mesh);
  if (!gpu) return;
  const glm::mat3 linear(model);
  const float det = glm::determinant(linear);
  // Must come before the inverse below, which divides by the determinant. A scale of zero on one
  // axis, or a matrix holding NaN, ends here.
  if (!std::isfinite(det) || std::fabs(det) < 1e-12f) return;  // flattened to nothing
  MeshItem item;
  item.mesh = gpu;
  item.model = model;
  item.normalMatrix = glm::transpose(glm::inverse(linear));
  item.stretch = stretch;
  item.color = color;
  item.layer = layer;
  item.center = Vector3(model * Vector4(gpu->boundsCenter, 1));
  // The longest column is the largest scale along a mesh axis. The stretch moves a vertex by at
  // most its own size, so adding it to the radius before scaling keeps a lengthened capsule inside
  // its sphere.
  const float grow = std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
  item.radius = (gpu->boundsRadius + std::fabs(stretch)) * grow;
  items.push_back(item);
}

// Sets uniforms of the program in use, so the caller must bind the one these locations came from.
void SceneDraw::Impl::SetFog(GLint fog, GLint color, GLint density) {
  glUniform1i(fog, RenderSettings::fog ? 1 : 0);
  glUniform3f(color, RenderSettings::fogColor.r, RenderSettings::fogColor.g, RenderSettings::fogColor.b);
  glUniform1f(density, RenderSettings::fogDensity);
}

// Writes to the bound mesh program and takes at most kMaxLights from the front of `set`, so a
// longer list has to be sorted first.
void SceneDraw::Impl::UploadLights(const std::vector<LightItem>& set) {
  const int n = static_cast<int>(std::min<size_t>(set.size(), kMaxLights));
  glUniform1i(mesh.lightCount, n);
  for (int i = 0; i < n; ++i) {
    const LightItem& l = set[static_cast<size_t>(i)];
    // Elements of a uniform array have consecutive locations, so element i sits at the base plus
    // i.
    glUniform4fv(mesh.lightPosition + i, 1, glm::value_ptr(l.position));
    glUniform4fv(mesh.lightColor + i, 1, glm::value_ptr(l.color));
    glUniform4fv(mesh.lightSpot + i, 1, glm::value_ptr(l.spot));
  }
}

// More lights than a draw takes: the directional ones, then those strongest where `at` is.
void SceneDraw::Impl::PickLights(const Vector3& at) {
  // Sorts a copy, so `lights` keeps its order for the next mesh and the next camera.
  picked = lights;
  auto score = [&](const LightItem& l) {
    if (l.position.w == 1.0f) return 1e30f;
    const float d = glm::length(Vector3(l.position) - at);
    // In range, the strength fades linearly: strength 2 and range 10 at distance 5 score 1. Out of
    // range the score is the negative distance, so such a light ranks below those in reach, nearer
    // ones first.
    return d >= l.color.a ? -d : l.strength * (1.0f - d / std::max(l.color.a, 1e-4f));
  };
  // Needs at least kMaxLights entries, or the middle iterator would pass the end; DrawCamera calls
  // this only when there are more.
  std::partial_sort(picked.begin(), picked.begin() + kMaxLights, picked.end(),
                    [&](const LightItem& a, const LightItem& b) { return score(a) > score(b); });
  UploadLights(picked);
}

void SceneDraw::Impl::DrawCamera(const Camera& camera, bool first) {
  glDepthMask(GL_TRUE);  // the clear honours the mask the last camera's see-through pass left
  if (first) {
    const Color sky = SkyColor();
    glClearColor(sky.r, sky.g, sky.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    // Later cameras keep the colours already drawn but start with fresh depth, so their meshes
    // land on top of the earlier picture.
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  const CameraMatrices m = MatricesOf(camera);
  const Frustum frustum(m.viewProjection);
  const int mask = camera.cullingMask;

  glUseProgram(meshProgram);
  glUniformMatrix4fv(mesh.viewProjection, 1, GL_FALSE, glm::value_ptr(m.viewProjection));
  glUniform3fv(mesh.eye, 1, glm::value_ptr(m.eye));
  glUniform3fv(mesh.ambient, 1, glm::value_ptr(kAmbient));
  // A world without lights shows its colours as they are.
  glUniform1i(mesh.lit, lights.empty() ? 0 : 1);
  SetFog(mesh.fog, mesh.fogColor, mesh.fogDensity);
  const bool manyLights = lights.size() > static_cast<size_t>(kMaxLights);
  // When they all fit, the lights are uploaded once for the whole pass. Otherwise drawItem picks a
  // set per mesh by its centre.
  if (!manyLights) UploadLights(lights);

  blended.clear();
  auto drawItem = [&](const MeshItem& item) {
    if (manyLights) PickLights(item.center);
    glUniformMatrix4fv(mesh.model, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniformMatrix3fv(mesh.normalMatrix, 1, GL_FALSE, glm::value_ptr(item.normalMatrix));
    glUniform1f(mesh.stretch, item.stretch);
    glUniform4fv(mesh.color, 1, glm::value_ptr(item.color));
    glBindVertexArray(item.mesh->vao);
    glDrawArrays(GL_TRIANGLES, 0, item.mesh->vertexCount);
  };
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  for (const MeshItem& item : items) {
    if (!InMask(mask, item.layer) || item.color.a <= 0 || !frustum.Sees(item.center, item.radius)) continue;
    // Near-opaque colours count as solid, which saves the sort and lets them write depth. Fully
    // transparent ones were skipped above.
    if (item.color.a < 0.999f) blended.push_back(&item);
    else drawItem(item);
  }
  // See-through renderers after the solid ones, farthest first, leaving the depth as it is.
  glEnable(GL_BLEND);
  // The depth test stays on, so solid meshes still hide what is behind them, but see-through ones
  // do not block each other.
  glDepthMask(GL_FALSE);
  std::sort(blended.begin(), blended.end(), [&](const MeshItem* a, const MeshItem* b) {
    return glm::length(a->center - m.eye) > glm::length(b->center - m.eye);
  });
  for (const MeshItem* item : blended) drawItem(*item);

  // The quads and ribbons depend on this camera's axes and eye, so the batch is rebuilt for each
  // camera. It is drawn with the blending and the read-only depth set above.
  batch.Clear();
  AddStrips(m, mask);
  if (!batch.empty()) {
    glUseProgram(colorProgram);
    glUniformMatrix4fv(strip.viewProjection, 1, GL_FALSE, glm::value_ptr(m.viewProjection));
    glUniform3fv(strip.eye, 1, glm::value_ptr(m.eye));
    SetFog(strip.fog, strip.fogColor, strip.fogDensity);
    batch.Draw();
  }
}

// Turns particles, lines and trails into triangles in `batch`, in that order. They are not sorted
// by distance among themselves or against the see-through meshes.
void SceneDraw::Impl::AddStrips(const CameraMatrices& m, int mask) {
  for (const ParticleSystem* p : particleSystems) {
    if (!InMask(mask, p->gameObject()->layer)) continue;
    particles.resize(static_cast<size_t>(p->particleCount()));
    // GetParticles reports how many it wrote, and only that many are read.
    const int n = p->GetParticles(particles.data(), static_cast<int>(particles.size()));
    for (int i = 0; i < n; ++i)
      batch.AddQuad(particles[static_cast<size_t>(i)].position, p->main.startSize.constant, p->main.startColor, m.right,
                    m.up);
  }
  for (const LineRenderer* line : lines) {
    if (!InMask(mask, line->gameObject()->layer) || line->positionCount() < 2) continue;
    const Transform* t = line->transform();
    const Color tint = line->drawnColor();
    points.clear();
    float total = 0;
    for (int i = 0; i < line->positionCount(); ++i) {
      const Vector3 p = line->useWorldSpace ? line->positions[static_cast<size_t>(i)] : t->TransformPoint(line->positions[static_cast<size_t>(i)]);
      if (!points.empty()) total += glm::length(p - points.back().position);
      // For now `width` holds the distance travelled to this point; the next loop turns it into a
      // real width.
      points.push_back({p, total, Color{}});
    }
    // Width and colour run from start to end along the line's length.
    for (auto& p : points) {
      // With points at distances 0, 1 and 4, the middle one gets f = 0.25. A line whose points
      // coincide has a total of 0 and keeps its start values.
      const float f = total > 0 ? p.width / total : 0;
      p.width = glm::mix(line->startWidth, line->endWidth, f);
      p.color = glm::mix(line->startColor, line->endColor, f) * tint;
    }
    batch.AddStrip(points, m.eye);
  }
  for (const TrailRenderer* trail : trails) {
    if (!InMask(mask, trail->gameObject()->layer)) continue;
    points.clear();
    for (int i = 0; i < trail->positionCount(); ++i) points.push_back({trail->GetPosition(i), 0, Color{}});
    // The trail reaches up to where its object is now.
    const Vector3 head = trail->transform()->position();
    // The last stored point is taken as the newest. A head that has barely moved is not added, as
    // it would make a segment of almost no length.
    if (!points.empty() && glm::length(points.back().position - head) > 1e-4f) points.push_back({head, 0, Color{}});
    if (points.size() < 2) continue;
    const Color tint = trail->drawnColor();
    const float last = static_cast<float>(points.size() - 1);
    for (size_t i = 0; i < points.size(); ++i) {
      // With five points, index 0 gives 1 and index 4 gives 0, so the start width and colour
      // belong to the head. At least two points are left here, so `last` is not zero.
      const float f = 1.0f - static_cast<float>(i) / last;  // 0 at the head, 1 at the oldest point
      points[i].width = glm::mix(trail->startWidth, trail->endWidth, f);
      points[i].color = glm::mix(trail->startColor, trail->endColor, f) * tint;
    }
    batch.AddStrip(points, m.eye);
  }
}

}  // namespace engine::display
