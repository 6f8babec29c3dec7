/*
 * Carries out one script step at a time on the running world: Apply switches on the step's kind
 * and either handles it on the spot or hands it to the private method for that kind. Those methods
 * mostly share one path: resolve an object by path, take its component, look up a method or field
 * through the component's type info, then call or write it. An early failure logs one line and
 * leaves the method, so nothing thrown or returned tells the caller. The only tally kept here is
 * the count of failed expectations, while inspect and prefs results leave through the event log.
 */
#include "app/Steps.h"

#include <climits>
#include <cmath>

#include "app/DeviceSettings.h"
#include "app/Expect.h"
#include "app/FindByType.h"
#include "app/Inspect.h"
#include "app/ObjectPath.h"
#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/PointerHit.h"
#include "engine/ui/Toggle.h"

namespace app {
namespace {

// The line reads like "script steps[3]: no object ...". It returns void, so the void methods below
// can report and leave in one statement with return StepError(...).
void StepError(const Step& step, const std::string& text) { engine::Log::Error("script " + step.where + ": " + text); }

// Arguments as the script gives them; the method's own parameter types convert them further.
bool ToValue(engine::World& world, const nlohmann::json& a, engine::Value& out, std::string& error) {
  // The order of the tests matters: is_number is also true for integers, so the integer branch has
  // to come first. 25 is passed as an int, 25.5 as a double. On failure the text goes into error,
  // out is left as it was, and the caller does the logging.
  if (a.is_null()) {
    out = engine::Value();
  } else if (a.is_boolean()) {
    out = engine::Value(a.get<bool>());
  } else if (a.is_number_integer()) {
    auto n = a.get<long long>();
    // Read as long long first so that a value too wide for int is refused rather than cut down:
    // 3000000000 is an error, 2147483647 passes.
    if (n < INT_MIN || n > INT_MAX) {
      error = "argument " + a.dump() + " is out of range";
      return false;
    }
    out = engine::Value(static_cast<int>(n));
  } else if (a.is_number()) {
    out = engine::Value(a.get<double>());
  } else if (a.is_string()) {
    out = engine::Value(a.get<std::string>());
  } else if (a.is_object() && a.contains("object")) {
    std::string path = a.at("object").get<std::string>();
    engine::GameObject* go = FindByPath(world, path);
    if (!go) {
      error = "no object \"" + path + "\" for an argument";
      return false;
    }
    out = engine::Value(static_cast<engine::Object*>(go));
  } else {
    error = "argument " + a.dump() + " cannot be passed";
    return false;
  }
  return true;
}

// A set step's values are plain; a value of the wrong kind is one error line for its field.
class SetContext : public engine::LoadContext {
 public:
  // Keeps a reference to the step, so the context must not outlive it; Set builds one on its stack
  // for each step.
  explicit SetContext(const Step& step) : step_(step) {}
  // These three lookups give null, so a set step cannot hand a field an object, prefab or asset
  // through them.
  engine::Object* ResolveRef(long long, const std::string&) override { return nullptr; }
  engine::GameObject* LoadPrefab(const std::string&, const std::string&) override { return nullptr; }
  engine::Object* LoadAsset(const std::string&, std::type_index, const std::string&) override { return nullptr; }
  // Logs and returns instead of throwing, so a complaint raised here does not by itself stop the
  // remaining fields from being written.
  void Error(const std::string& path, const std::string& message) override {
    StepError(step_, "set." + path + ": " + message);
  }

 private:
  const Step& step_;
};

}  // namespace

void StepPlayer::Apply(const Step& step) {
  switch (step.kind) {
    case StepKind::Call: Call(step); break;
    case StepKind::Aim: Aim(step); break;
    case StepKind::Click: Click(step); break;
    case StepKind::Set: Set(step); break;
    case StepKind::Inspect: Inspect(step); break;
    case StepKind::Expect:
      // Only a false result here, or the loop's own CountFailure, raises the count. A step that
      // merely cannot be applied, such as a call on a missing object, logs its line and leaves the
      // count alone.
      if (!CheckExpect(world_, step)) ++failedExpectations_;
      break;
    case StepKind::Axis: world_.GetSystem<engine::InputSystem>().SetAxis(step.name, step.value); break;
    case StepKind::Button: world_.GetSystem<engine::InputSystem>().SetButton(step.name, step.down); break;
    case StepKind::Key:
      // The script reader checked the name.
      if (auto key = engine::KeyCodeFromName(step.name)) world_.GetSystem<engine::InputSystem>().SetKey(*key, step.down);
      break;
    case StepKind::Prefs: events_.Prefs(engine::PlayerPrefs::Snapshot()); break;
    case StepKind::SetPrefs: SetPrefs(step); break;
    case StepKind::Device: ApplyDeviceSettings(step.device); break;
    case StepKind::Screenshot: Screenshot(step); break;
    case StepKind::WaitScene:
    case StepKind::Quit: break;  // the loop's business
  }
}

// The script reader checked every value's kind.
void StepPlayer::SetPrefs(const Step& step) {
  for (auto it = step.prefs.begin(); it != step.prefs.end(); ++it) {
    const nlohmann::json& v = it.value();
    // Null is tested first because it means delete. Integers come before the general number test,
    // which they would also pass: 3 is stored as an int, 3.0 as a float. What is left is taken to
    // be a string.
    if (v.is_null()) engine::PlayerPrefs::DeleteKey(it.key());
    else if (v.is_number_integer()) engine::PlayerPrefs::SetInt(it.key(), v.get<int>());
    else if (v.is_number()) engine::PlayerPrefs::SetFloat(it.key(), v.get<float>());
    else engine::PlayerPrefs::SetString(it.key(), v.get<std::string>());
  }
}

// The component comes either from a type search, where the first one found wins, or from an object
// path plus component name. Method lookup, argument conversion and the call are then the same for
// both.
void StepPlayer::Call(const Step& step) {
  const CallStep& c = step.call;
  engine::Component* comp = nullptr;
  if (!c.find.empty()) {
    std::vector<engine::Component*> found = FindComponentsOfType(c.find);
    if (found.empty()) return StepError(step, "no active " + c.find);
    comp = found.front();
  } else {
    engine::GameObject* go = FindByPath(world_, c.object);
    if (!go) return StepError(step, "no object \"" + c.object + "\"");
    comp = go->GetComponent(c.component);
    if (!comp) return StepError(step, "\"" + c.object + "\" has no component " + c.component);
  }
  // The type info is that of the component actually found. A component without any ends in the
  // same "has no method" line as an unknown name.
  const engine::TypeInfo* type = comp->typeInfo();
  const engine::MethodInfo* method = type ? type->FindMethod(c.method) : nullptr;
  if (!method) return StepError(step, c.component + " has no method " + c.method);
  // Only too many arguments are refused. For a method of arity 2, three arguments are an error,
  // while one is let through and reaches the method as a list of one.
  if (static_cast<int>(c.args.size()) > method->arity)
    return StepError(step, c.component + "." + c.method + " takes " + std::to_string(method->arity) +
                               " arguments, the step gives " + std::to_string(c.args.size()));
  // The whole list is converted before the method runs, so a bad second argument means no call at
  // all rather than a half-prepared one.
  std::vector<engine::Value> args;
  for (const auto& a : c.args) {
    engine::Value v;
    std::string error;
    if (!ToValue(world_, a, v, error)) return StepError(step, error);
    args.push_back(std::move(v));
  }
  // A sequence is not run by calling it: start makes the coroutine and the behaviour takes it on,
  // which is why a component that is not a Behaviour is turned away here.
  if (method->isSequence()) {
    auto* behaviour = dynamic_cast<engine::Behaviour*>(comp);
    if (!behaviour) return StepError(step, c.component + "." + c.method + " is a sequence and needs a behaviour");
    engine::Guarded(comp, c.method.c_str(), [&] { behaviour->StartCoroutine(method->start(comp, args)); });
  } else {
    engine::Guarded(comp, c.method.c_str(), [&] { method->call(comp, args); });
  }
}

namespace {

// Whether the first solid thing a ray from `from` to `point` meets is `target` or a part of it;
// a ray that meets nothing on the way counts as a clear line too.
bool InSight(const engine::Vector3& from, const engine::Vector3& point, const engine::GameObject& target) {
  const engine::Vector3 d = point - from;
  const float length = engine::Magnitude(d);
  // Too short to give a direction; returning here also keeps the division by length below away
  // from zero.
  if (length < 1e-4f) return true;
  engine::RaycastHit hit;
  // The ray runs half a metre past the point, so a target whose surface lies a little behind its
  // aim point is still met: a point 10 away is cast to 10.5. Triggers are ignored, so an invisible
  // zone does not block the view.
  if (!engine::Physics::Raycast(from, d / length, hit, length + 0.5f, engine::Physics::DefaultRaycastLayers,
                                engine::QueryTriggerInteraction::Ignore))
    return true;
  // A hit on a child's collider, such as a limb below the target, counts as the target itself.
  const engine::Transform* part = hit.collider ? hit.collider->transform() : nullptr;
  return part && (part == target.transform() || part->IsChildOf(target.transform()));
}

// The active child of `group` nearest to `from` on which the check holds; with `seen`, the nearest
// of those with a clear line from `from` to their aim point (position plus `offset`), falling
// back to the nearest of all when none has one.
engine::GameObject* NearestHolding(engine::GameObject& group, const ExpectStep& check, const engine::Vector3& from,
                                   bool seen, const engine::Vector3& offset) {
  // Two running bests are kept in one pass, and their distances mean something only once the
  // matching pointer is set. With children at 5 (hidden), 8 and 12 (both in view), best is the one
  // at 5 and bestSeen the one at 8, which is returned.
  engine::GameObject* best = nullptr;
  engine::GameObject* bestSeen = nullptr;
  float bestDistance = 0, bestSeenDistance = 0;
  engine::Transform* t = group.transform();
  for (int i = 0; i < t->childCount(); ++i) {
    engine::GameObject* child = t->GetChild(i)->gameObject();
    if (!child->activeInHierarchy() || !ExpectHolds(*child, check)) continue;
    const engine::Vector3 at = child->transform()->position();
    const float d = engine::Distance(at, from);
    // The strict comparison keeps the earlier child when two are equally far. Distance is taken to
    // the child's position without the offset; only the sight ray uses the offset point.
    if (!best || d < bestDistance) {
      best = child;
      bestDistance = d;
    }
    // The ray comes last in the condition, so it is cast only for a child that would improve on
    // bestSeen.
    if (seen && (!bestSeen || d < bestSeenDistance) && InSight(from, at + offset, *child)) {
      bestSeen = child;
      bestSeenDistance = d;
    }
  }
  // Without seen, bestSeen stays null and the plain nearest is returned; the result is null when
  // no active child passes the check.
  return bestSeen ? bestSeen : best;
}

}  // namespace

void StepPlayer::Aim(const Step& step) {
  const AimStep& a = step.aim;
  engine::GameObject* go = FindByPath(world_, a.object);
  if (!go) return StepError(step, "no object \"" + a.object + "\"");
  engine::GameObject* target = nullptr;
  if (a.among) {
    engine::GameObject* group = FindByPath(world_, a.among->object);
    if (!group) return StepError(step, "no object \"" + a.among->object + "\"");
    // Distances and sight are measured from the same position the angles are worked out from
    // further down.
    target = NearestHolding(*group, *a.among, go->transform()->position(), a.seen,
                            engine::Vector3{a.offset[0], a.offset[1], a.offset[2]});
    // This leaves before the component and method are looked up, so a wrong component name goes
    // unreported while there is nothing to aim at.
    if (!target) {
      engine::Log::Info("script " + step.where + ": nothing under \"" + a.among->object + "\" to aim at");
      return;
    }
  } else {
    target = FindByPath(world_, a.target);
    if (!target) return StepError(step, "no target \"" + a.target + "\"");
  }
  engine::Component* comp = go->GetComponent(a.component);
  if (!comp) return StepError(step, "\"" + a.object + "\" has no component " + a.component);
  const engine::TypeInfo* type = comp->typeInfo();
  const engine::MethodInfo* method = type ? type->FindMethod(a.method) : nullptr;
  // The arity must be exactly 2, unlike in Call, because both angles are passed every time.
  if (!method || method->isSequence() || method->arity != 2)
    return StepError(step, a.component + " has no method " + a.method + " taking a yaw and a pitch");
  const engine::Vector3 aimAt = target->transform()->position() + engine::Vector3{a.offset[0], a.offset[1], a.offset[2]};
  const engine::Vector3 d = aimAt - go->transform()->position();
  constexpr double kDegrees = 180.0 / 3.14159265358979323846;
  // Taking x before z puts 0 at +z and 90 at +x. For d = (3, 5, 4) the yaw is about 36.87; the
  // level distance is hypot(3, 4) = 5, so the pitch is atan2(5, 5) = 45. A zero d gives 0 for
  // both, with no division.
  const double yaw = std::atan2(static_cast<double>(d.x), static_cast<double>(d.z)) * kDegrees;
  const double pitch = std::atan2(static_cast<double>(d.y), std::hypot(static_cast<double>(d.x), static_cast<double>(d.z))) * kDegrees;
  // Both the order and the sign change with euler: the example above is passed as (36.87, 45)
  // normally and as (-45, 36.87) for Euler angles.
  const std::vector<engine::Value> args =
      a.euler ? std::vector<engine::Value>{engine::Value(static_cast<float>(-pitch)), engine::Value(static_cast<float>(yaw))}
              : std::vector<engine::Value>{engine::Value(static_cast<float>(yaw)), engine::Value(static_cast<float>(pitch))};
  engine::Guarded(comp, a.method.c_str(), [&] { method->call(comp, args); });
}

void StepPlayer::Set(const Step& step) {
  const SetStep& s = step.set;
  engine::GameObject* go = FindByPath(world_, s.object);
  if (!go) return StepError(step, "no object \"" + s.object + "\"");
  engine::Component* comp = go->GetComponent(s.component);
  if (!comp) return StepError(step, "\"" + s.object + "\" has no component " + s.component);
  const engine::TypeInfo* type = comp->typeInfo();
  SetContext ctx(step);
  for (auto it = s.fields.begin(); it != s.fields.end(); ++it) {
    // The reader checked the field on the named type; the component may be a derived one.
    const engine::FieldInfo* f = type ? type->FindField(it.key()) : nullptr;
    if (!f) {
      StepError(step, s.component + " has no field \"" + it.key() + "\"");
      // Fields are written one by one, not as a unit: an unknown or failing one is reported and
      // the others still take effect.
      continue;
    }
    try {
      // The pointer loses its type here, so f has to come from this component's own type info, as
      // it does above.
      f->read(static_cast<void*>(comp), it.value(), ctx, "fields." + it.key());
    } catch (const std::exception& e) {
      StepError(step, "set.fields." + it.key() + ": " + e.what());
    }
  }
}

void StepPlayer::Click(const Step& step) {
  engine::GameObject* go = FindByPath(world_, step.name);
  if (!go) return StepError(step, "no object \"" + step.name + "\"");
  auto* button = go->GetComponent<engine::Button>();
  // A Button takes precedence: the Toggle is looked up only when there is none, so at most one of
  // the two pointers is set.
  auto* toggle = button ? nullptr : go->GetComponent<engine::Toggle>();
  engine::Component* control = button ? static_cast<engine::Component*>(button) : toggle;
  if (!control) return StepError(step, "\"" + step.name + "\" has no Button or Toggle");
  // A tap: the press goes down and comes up on the control, then it clicks.
  if (go->activeInHierarchy() && engine::PointerCanReach(*control)) {
    engine::SendPointerDown(*go);
    engine::SendPointerUp(*go);
  }
  const bool taken = button ? button->Click() : toggle->Click();
  if (!taken)
    engine::Log::Warning("script " + step.where + ": \"" + step.name + "\" did not take the click (inactive or not interactable)");
}

// The frame drawn last, i.e. the world as it stands at the step's time.
void StepPlayer::Screenshot(const Step& step) {
  // The display is null until SetDisplay is called, so a run without one logs this line and goes
  // on.
  if (!display_) return StepError(step, "screenshot needs --window");
  std::string error;
  if (!display_->Screenshot(step.name, error)) StepError(step, error);
}

void StepPlayer::Inspect(const Step& step) {
  const bool filtered = !step.fields.empty();
  if (step.findAll) {
    // One event per object, however many such components it holds.
    const engine::GameObject* last = nullptr;
    // Finding no component is only a warning here, whereas a missing path in the single-object
    // case below is an error.
    std::vector<engine::Component*> found = FindComponentsOfType(step.name);
    if (found.empty()) engine::Log::Warning("script " + step.where + ": no active " + step.name + " to inspect");
    for (engine::Component* c : found) {
      const engine::GameObject* go = c->gameObject();
      // Only the previous object is remembered, so this relies on components of one object
      // standing next to each other in found: A, A, B gives two events.
      if (go == last) continue;
      last = go;
      events_.Inspect(InspectObject(*go, PathOf(*go), step.fields), filtered);
    }
    return;
  }
  engine::GameObject* go = FindByPath(world_, step.name);
  if (!go) return StepError(step, "no object \"" + step.name + "\"");
  // The event carries the path as the script wrote it, while the search above has to derive one
  // with PathOf.
  events_.Inspect(InspectObject(*go, step.name, step.fields), filtered);
}

}  // namespace app
