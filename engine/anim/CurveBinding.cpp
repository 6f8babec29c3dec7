/*
 * Connects animation curves to live properties, either a Transform's local values or a described
 * component field, all handled as up to four floats. CurveBindings::Resolve turns each curve key
 * into a BoundProperty at the same index, and Bind finds the target and stores its present value
 * as the default. SampleClip then evaluates a clip into per-slot samples without touching the
 * scene; Write is what changes a property. Curve and property must agree on the number of values,
 * and a curve that does not is skipped when sampling.
 */
#include "engine/anim/CurveBinding.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/FieldIO.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Field writes from curves name no other objects, so references never resolve here.
class CurveWriteContext : public LoadContext {
 public:
  Object* ResolveRef(long long, const std::string&) override { return nullptr; }
  GameObject* LoadPrefab(const std::string&, const std::string&) override { return nullptr; }
  Object* LoadAsset(const std::string&, std::type_index, const std::string&) override { return nullptr; }
  void Error(const std::string& path, const std::string& message) override {
    Log::Error("Animation curve on " + path + ": " + message);
  }
};

// Accepts vector and colour letters alike, so "y" and "g" both mean element 1; -1 marks anything
// else.
int ElementIndex(const std::string& suffix) {
  if (suffix == "x" || suffix == "r") return 0;
  if (suffix == "y" || suffix == "g") return 1;
  if (suffix == "z" || suffix == "b") return 2;
  if (suffix == "w" || suffix == "a") return 3;
  return -1;
}

bool NumberArray(const Json& j) {
  if (!j.is_array() || j.empty() || j.size() > 4) return false;
  for (const Json& x : j)
    if (!x.is_number()) return false;
  return true;
}

}  // namespace

// Splits a key of three newline-separated parts: child path, component and property. An empty path
// means root itself. A failed call may leave members half set, so the object must be discarded, as
// Resolve does.
bool BoundProperty::Bind(GameObject* root, const std::string& key, std::string& error) {
  const size_t a = key.find('\n');
  const size_t b = key.find('\n', a + 1);
  const std::string path = key.substr(0, a);
  const std::string component = key.substr(a + 1, b - a - 1);
  std::string property = key.substr(b + 1);
  const std::string where = "\"" + property + "\" of " + component + " at \"" + path + "\"";

  Transform* t = path.empty() ? root->transform() : root->transform()->Find(path);
  if (!t) {
    error = "no child \"" + path + "\" for " + where;
    return false;
  }
  std::string base = property;
  // Only the text after the last dot is taken as an element: "localPosition.x" gives base
  // "localPosition" and index 0. A property with a dot and no valid element letter after it is
  // refused.
  if (size_t dot = property.rfind('.'); dot != std::string::npos) {
    index_ = ElementIndex(property.substr(dot + 1));
    if (index_ < 0) {
      error = "bad element in " + where;
      return false;
    }
    base = property.substr(0, dot);
  }

  if (component == "Transform") {
    if (base == "localPosition") kind_ = Kind::LocalPosition;
    else if (base == "localEulerAngles" || base == "localRotation") kind_ = Kind::LocalEuler;
    else if (base == "localScale") kind_ = Kind::LocalScale;
    else {
      error = "Transform has no animatable " + where;
      return false;
    }
    // Rotation is handled as Euler angles, so even "localRotation" has three elements and ".w" is
    // an error.
    if (index_ > 2) {
      error = "bad element in " + where;
      return false;
    }
    target_ = t;
    // One value when a single element is named, otherwise the whole vector. Target, kind, index
    // and size must all be set before Read, which depends on them.
    dims_ = index_ >= 0 ? 1 : 3;
    Read(defaults_);
    return true;
  }

  Component* c = t->gameObject()->GetComponent(component);
  if (!c || !c->typeInfo()) {
    error = "no component for " + where;
    return false;
  }
  field_ = c->typeInfo()->FindField(base);
  if (!field_) {
    error = "no described field " + where;
    return false;
  }
  kind_ = Kind::Field;
  fieldName_ = component + "." + property;
  if (const int n = field_->kind->floats; n > 0) {
    // Numbers, vectors and rotations are read and written as floats, without JSON.
    if (index_ >= 0 && n == 1) {
      error = "a single number has no elements: " + where;
      return false;
    }
    if (index_ >= n) {
      error = "bad element in " + where;
      return false;
    }
    typed_ = true;
    dims_ = index_ >= 0 ? 1 : n;
    target_ = c;
    Read(defaults_);
    return true;
  }
  // Without a float form, the field's current JSON value shows its shape: a number or bool is one
  // value, and an array of one to four numbers is a vector.
  const Json now = field_->write(c);
  if (now.is_number() || now.is_boolean()) {
    if (index_ >= 0) {
      error = "a single number has no elements: " + where;
      return false;
    }
    dims_ = 1;
  } else if (NumberArray(now)) {
    if (index_ >= static_cast<int>(now.size())) {
      error = "bad element in " + where;
      return false;
    }
    dims_ = index_ >= 0 ? 1 : static_cast<int>(now.size());
  } else {
    error = "not a number or vector field: " + where;
    return false;
  }
  target_ = c;
  Read(defaults_);
  return true;
}

// Fills dims() floats, or leaves `out` untouched when the target is gone, so callers should
// initialize the buffer.
void BoundProperty::Read(float* out) const {
  Component* c = target_.get();
  if (!c) return;
  if (kind_ == Kind::Field && typed_) {
    const FieldKind& k = *field_->kind;
    float now[4] = {0, 0, 0, 0};
    k.getFloats(k, field_->At(static_cast<const void*>(c)), now);
    if (index_ >= 0) out[0] = now[index_];
    else
      for (int d = 0; d < dims_; ++d) out[d] = now[d];
    return;
  }
  if (kind_ == Kind::Field) {
    const Json j = field_->write(c);
    if (j.is_array()) {
      if (index_ >= 0) out[0] = j.at(index_).get<float>();
      else
        for (int d = 0; d < dims_; ++d) out[d] = j.at(d).get<float>();
    } else if (j.is_boolean()) {
      // Bools take part in curves as 1 and 0.
      out[0] = j.get<bool>() ? 1.0f : 0.0f;
    } else {
      out[0] = j.get<float>();
    }
    return;
  }
  auto* t = static_cast<Transform*>(c);
  const Vector3 v = kind_ == Kind::LocalPosition ? t->localPosition()
                    : kind_ == Kind::LocalScale  ? t->localScale()
                                                 : t->localEulerAngles();
  if (index_ >= 0) out[0] = v[index_];
  else
    for (int d = 0; d < 3; ++d) out[d] = v[d];
}

// Sets the property from dims() floats and does nothing once the target is gone. When one element
// is bound, the current value is read first so that the other elements survive.
void BoundProperty::Write(const float* v) {
  Component* c = target_.get();
  if (!c) return;
  if (kind_ == Kind::Field && typed_) {
    const FieldKind& k = *field_->kind;
    void* f = field_->At(static_cast<void*>(c));
    float next[4] = {0, 0, 0, 0};
    if (index_ >= 0) {
      k.getFloats(k, f, next);
      next[index_] = v[0];
    } else {
      for (int d = 0; d < dims_; ++d) next[d] = v[d];
    }
    if (!k.setFloats(k, f, next)) {
      if (k.floats == 1) {
        Log::Error("Animation curve on " + fieldName_ + ": the number is out of range for the field");
      } else {
        // Looks for the first element that is infinite or NaN, since both fail the comparison. For
        // {1, inf, 0} it stops at 1; if all the earlier ones are finite, the last element is
        // named.
        int bad = 0;
        while (bad < k.floats - 1 && std::fabs(next[bad]) <= std::numeric_limits<float>::max()) ++bad;
        Log::Error("Animation curve on " + fieldName_ + "[" + std::to_string(bad) + "]: the number is out of range");
      }
    }
    return;
  }
  if (kind_ == Kind::Field) {
    Json j;
    if (index_ >= 0) {
      j = field_->write(c);
      j.at(index_) = v[0];
    } else if (dims_ == 1 && !field_->write(c).is_array()) {
      // A one-element array also has dims_ 1, so the field is asked for its shape; such a field
      // needs an array back, not a bare number.
      j = v[0];
    } else {
      j = Json::array();
      for (int d = 0; d < dims_; ++d) j.push_back(v[d]);
    }
    CurveWriteContext ctx;
    field_->read(static_cast<void*>(c), j, ctx, fieldName_);
    return;
  }
  auto* t = static_cast<Transform*>(c);
  Vector3 now = kind_ == Kind::LocalPosition ? t->localPosition()
                : kind_ == Kind::LocalScale  ? t->localScale()
                                             : t->localEulerAngles();
  if (index_ >= 0) now[index_] = v[0];
  else now = Vector3(v[0], v[1], v[2]);
  if (kind_ == Kind::LocalPosition) t->SetLocalPosition(now);
  else if (kind_ == Kind::LocalScale) t->SetLocalScale(now);
  else t->SetLocalEulerAngles(now);
}

// Continues from the number of properties already bound, so repeated calls with a growing key list
// bind only the new ones. The earlier keys must keep their order.
void CurveBindings::Resolve(GameObject* root, const std::vector<std::string>& keys, const std::string& owner) {
  while (props_.size() < keys.size()) {
    const std::string& key = keys[props_.size()];
    props_.emplace_back();
    std::string error;
    if (!root || !props_.back().Bind(root, key, error)) {
      // A failed key still takes up its slot, as an empty property; dropping it would shift every
      // later slot away from its key.
      props_.back() = BoundProperty();
      Log::Error(owner + ": animation curve not bound: " + error);
    }
  }
}

// Logs each curve that SampleClip will skip because of its size. Unbound slots are passed over, as
// Resolve has already logged them.
void ReportCurveSizeMismatches(const AnimationClip& clip, const std::vector<int>& curveSlots, CurveBindings& bindings,
                               const std::string& owner) {
  for (size_t i = 0; i < clip.curves.size() && i < curveSlots.size(); ++i) {
    const size_t slot = static_cast<size_t>(curveSlots[i]);
    if (slot >= bindings.size()) continue;
    BoundProperty& p = bindings.at(slot);
    if (p.valid() && p.dims() != clip.curves[i].dims)
      Log::Error(owner + ": curve \"" + clip.curves[i].property + "\" of clip \"" + clip.GetName() + "\" has " +
                 std::to_string(clip.curves[i].dims) + " values, the property " + std::to_string(p.dims()));
  }
}

// Evaluates the clip at time t into the slots its curves map to. Flags are set but never cleared
// here, so the caller resets `out`, and a second clip sampled into it overwrites shared slots and
// leaves the rest.
void SampleClip(const AnimationClip& clip, const std::vector<int>& curveSlots, float t, CurveBindings& bindings,
                std::vector<CurveSample>& out) {
  const size_t n = std::min(clip.curves.size(), curveSlots.size());
  for (size_t i = 0; i < n; ++i) {
    // A negative slot becomes a huge size_t, so the range check below skips it too.
    const size_t slot = static_cast<size_t>(curveSlots[i]);
    if (slot >= bindings.size() || slot >= out.size()) continue;
    BoundProperty& p = bindings.at(slot);
    const AnimationCurve& curve = clip.curves[i];
    if (!p.valid() || p.dims() != curve.dims) continue;
    curve.Evaluate(t, out[slot].v);
    out[slot].has = true;
  }
}

}  // namespace engine
