// The enemy troop truck on real wheel colliders: its driver's steering, torques and brake lights,
// the path it reads, the wheel models, the braking zone that stops it and starts the unloading,
// and the whole run from the start of its path to the halt with its riders coming off.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/ai/spawner_rig.h"
#include "game/vehicles/truck/AICarScript.h"
#include "game/vehicles/truck/AIWheelScript.h"
#include "game/vehicles/truck/BrakingSectorScript.h"
#include "game/vehicles/truck/FrontWheelRotation_ToBackWheels.h"
#include "game/vehicles/TruckEnemyInstantiation.h"

namespace spawner_rig {
namespace {

using engine::Rigidbody;
using engine::Transform;
using engine::WheelCollider;
using game::AICarScript;
using game::AIWheelScript;
using game::BrakingSectorScript;
using game::TruckEnemyInstantiation;
using Json = nlohmann::json;

// A flat ground, a path of nodes ahead along +z (N1 holds N1a, N2b is inactive), a truck of
// 1500 kg on four wheels with its "AI" body, brake lights, two spawn points, a ride off the back
// and three wheel models, and a braking zone across the path at z = 30.
constexpr const char* kTruckRig = R"({ "id": 1, "name": "Rig", "children": [
  { "id": 2, "name": "Ground", "position": [0, -0.5, 0],
    "components": [ { "type": "BoxCollider", "fields": { "size": [400, 1, 400] } } ] },
  { "id": 3, "name": "Path", "children": [
    { "id": 4, "name": "N1", "position": [0, 1, 15], "children": [ { "id": 5, "name": "N1a", "position": [0, 0, 10] } ] },
    { "id": 6, "name": "N2", "position": [0, 1, 60], "children": [ { "id": 7, "name": "N2b", "active": false, "position": [0, 0, 40] } ] } ] },
  { "id": 10, "name": "Truck", "position": [0, 1, 0],
    "components": [
      { "type": "Rigidbody", "fields": { "mass": 1500 } },
      { "type": "AudioSource", "fields": { "playOnAwake": false } },
      { "type": "AICarScript", "fields": {
          "COM": { "ref": 12 }, "centerOfMass": [0, -0.4, 0.2], "pathGroup": { "ref": 3 },
          "wheelFL": { "ref": 13 }, "wheelFR": { "ref": 14 }, "wheelRL": { "ref": 15 }, "wheelRR": { "ref": 16 },
          "distFromPath": 3, "maxTorque": 1500, "topSpeed": 20, "breakingMesh": { "ref": 17 },
          "idleBreakLight": { "asset": "materials/BrakeIdle" }, "activeBreakLight": { "asset": "materials/BrakeOn" } } },
      { "type": "TruckEnemyInstantiation", "enabled": false, "fields": {
          "EngineOfSound": { "asset": "audio/truck_engine" },
          "enemiesInstantiation": { "PositionsOfInstantiation": [ { "ref": 18 }, { "ref": 19 } ],
                                    "DelayBetweenInstantation": 0.5, "splinePath": { "ref": 20 } } } } ],
    "children": [
      { "id": 11, "name": "Body", "tag": "AI", "components": [ { "type": "BoxCollider", "fields": { "size": [2.4, 1, 5] } } ] },
      { "id": 12, "name": "COM" },
      { "id": 13, "name": "FL", "position": [-1, -0.5, 1.8], "components": [ { "type": "WheelCollider" } ] },
      { "id": 14, "name": "FR", "position": [1, -0.5, 1.8], "components": [ { "type": "WheelCollider" } ] },
      { "id": 15, "name": "RL", "position": [-1, -0.5, -1.8], "components": [ { "type": "WheelCollider" } ] },
      { "id": 16, "name": "RR", "position": [1, -0.5, -1.8], "components": [ { "type": "WheelCollider" } ] },
      { "id": 17, "name": "Brake Lights", "components": [ { "type": "MeshRenderer" } ] },
      { "id": 18, "name": "Spawn 1", "position": [-0.5, 0.5, -2] },
      { "id": 19, "name": "Spawn 2", "position": [0.5, 0.5, -2] },
      { "id": 20, "name": "Truck Path", "components": [ { "type": "Spline", "fields": {
          "points": [ [0, 0.5, -2], [0, 0.5, -4], [0, 0, -6] ] } } ] },
      { "id": 21, "name": "FL model", "components": [ { "type": "AIWheelScript", "fields": {
          "myWheelCollider": { "ref": 13 }, "Offset": [0, 0, 0] } } ] },
      { "id": 22, "name": "RL model", "components": [ { "type": "AIWheelScript", "fields": {
          "myWheelCollider": { "ref": 15 }, "Offset": [0, 0, 0] } } ] },
      { "id": 23, "name": "RR model", "components": [ { "type": "FrontWheelRotation_ToBackWheels", "fields": {
          "Wheel": { "ref": 22 } } } ] } ] },
  { "id": 30, "name": "Zone", "position": [0, 1, 30], "components": [
      { "type": "BoxCollider", "fields": { "size": [10, 4, 6], "isTrigger": true } },
      { "type": "BrakingSectorScript", "fields": { "maxBreakTorque": 4000 } } ] } ] })";

Json& Child(Json& obj, const std::string& name) {
  for (Json& c : obj["children"])
    if (c["name"] == name) return c;
  throw std::runtime_error("no child " + name);
}
Json& Fields(Json& obj, const std::string& type) {
  for (Json& c : obj["components"])
    if (c["type"] == type) return c["fields"];
  throw std::runtime_error("no component " + type);
}

class EnemyTruck : public SpawnerLevel {
 protected:
  GameObject* rig = nullptr;
  GameObject* truck = nullptr;
  AICarScript* driver = nullptr;
  Rigidbody* body = nullptr;
  TruckEnemyInstantiation* unloading = nullptr;
  GameObject* zone = nullptr;
  BrakingSectorScript* sector = nullptr;
  int placed = 0;

  void SetUp() override {
    SpawnerLevel::SetUp();
    player->transform()->SetPosition({-60, 0, 0});  // off the road
    w.WriteFile("materials/BrakeIdle.material.json", R"({"colors": {"_Color": [0.3, 0, 0, 1]}})");
    w.WriteFile("materials/BrakeOn.material.json", R"({"colors": {"_Color": [1, 0, 0, 1]}})");
    w.WriteFile("audio/truck_engine.clip.json", R"({"length": 6.0})");
  }

  // The rig as written, after `edit`, instantiated (the truck's creation call runs here).
  void Place(const std::function<void(Json&)>& edit = {}) {
    Json doc = Json::parse(kTruckRig);
    if (edit) edit(doc);
    // Templates are loaded once per path: every placing writes its own.
    const std::string path = "test/TruckRig" + std::to_string(++placed);
    w.WritePrefab(path, doc.dump());
    GameObject* prefab = w.world().LoadPrefab(path);
    ASSERT_NE(prefab, nullptr);
    rig = engine::Instantiate(prefab);
    ASSERT_TRUE(w.Errors().empty()) << w.Errors().front();
    truck = rig->transform()->Find("Truck")->gameObject();
    driver = truck->GetComponent<AICarScript>();
    body = truck->GetComponent<Rigidbody>();
    unloading = truck->GetComponent<TruckEnemyInstantiation>();
    Transform* z = rig->transform()->Find("Zone");
    zone = z ? z->gameObject() : nullptr;
    sector = zone ? zone->GetComponent<BrakingSectorScript>() : nullptr;
  }
  // No zone on the way, and the truck hanging still in the air, so only the driver sets torques.
  void PlaceHanging(const std::function<void(Json&)>& edit = {}) {
    Place([&](Json& doc) {
      doc["children"].erase(doc["children"].size() - 1);
      Child(doc, "Truck")["position"] = {0, 50, 0};
      Fields(Child(doc, "Truck"), "Rigidbody")["isKinematic"] = true;
      if (edit) edit(doc);
    });
  }
  WheelCollider* Wheel(const std::string& name) const {
    return truck->transform()->Find(name)->gameObject()->GetComponent<WheelCollider>();
  }
  const engine::Material* BrakeLight() const {
    return truck->transform()->Find("Brake Lights")->gameObject()->GetComponent<engine::Renderer>()->sharedMaterial();
  }
  bool StepUntil(const std::function<bool()>& done, float seconds) {
    for (float t = 0; t < seconds; t += w.dt()) {
      if (done()) return true;
      w.StepFrames(1);
    }
    return done();
  }
  std::string BrakeLightName() const {
    const engine::Material* m = BrakeLight();
    return m ? m->GetName() : "";
  }
};

// Creation and first frame: the marker moves to the world point, the body's own-space centre of
// mass takes that same value wherever the truck stands, and the path holds every node under the
// group, nested and inactive ones included, in depth-first order.
TEST_F(EnemyTruck, CentreOfMassAndPath) {
  PlaceHanging([](Json& doc) {
    Json& t = Child(doc, "Truck");
    t["position"] = {20, 50, -10};
    t["rotation"] = {0, 90, 0};
    Fields(t, "AICarScript")["maxSteer"] = 25;
  });
  EXPECT_FLOAT_EQ(driver->currentMaxSteer, 25);
  const Vector3 com = driver->COM->position();
  EXPECT_NEAR(engine::Distance(com, {0, -0.4f, 0.2f}), 0, 1e-4);
  w.StepFrames(1);
  EXPECT_NEAR(engine::Distance(body->centerOfMass(), {0, -0.4f, 0.2f}), 0, 1e-4);
  std::vector<std::string> names;
  for (const auto& node : driver->path) names.push_back(node->gameObject()->GetName());
  EXPECT_EQ(names, (std::vector<std::string>{"N1", "N1a", "N2", "N2b"}));
}

// Steering toward the current node in the truck's own space, and the step to the next node.
TEST_F(EnemyTruck, SteersTowardTheNodeInItsOwnSpace) {
  const struct {
    const char* name;
    Vector3 node;  // world; the truck stands at (20, 50, -10) facing +x
    float steer;
    int next;  // node index after the frame
  } cases[] = {
      {"straight ahead", {50, 50, -10}, 0, 0},
      {"ahead to the right", {30, 50, -20}, 15 * std::sqrt(0.5f), 0},
      {"right abeam", {20, 50, -40}, 15, 0},
      {"behind to the left", {10, 50, 0}, -15 * std::sqrt(0.5f), 0},
      {"within reach", {22, 50, -11}, 15 * (1 / std::sqrt(5.0f)), 1},
      {"on the truck's origin", {20, 50, -10}, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlaceHanging([&](Json& doc) {
      Json& t = Child(doc, "Truck");
      t["position"] = {20, 50, -10};
      t["rotation"] = {0, 90, 0};
      Json& path = Child(doc, "Path");
      Child(path, "N1")["position"] = {c.node.x, c.node.y, c.node.z};
      Child(path, "N1")["children"] = Json::array();
      Child(path, "N2")["position"] = {0, 0, 500};
    });
    w.StepFrames(1);
    const float fl = Wheel("FL")->steerAngle;
    ASSERT_TRUE(std::isfinite(fl));
    EXPECT_NEAR(fl, c.steer, 1e-3);
    EXPECT_EQ(Wheel("FR")->steerAngle, fl);
    EXPECT_EQ(driver->currentPathObj, c.next);
    EXPECT_TRUE(driver->enabled());
    engine::DestroyImmediate(rig);
  }
}

// The rear wheels by speed, direction and zone; the brake lights by the braking flag.
TEST_F(EnemyTruck, RearTorquesAndBrakeLights) {
  const struct {
    const char* name;
    float topSpeed;  // the truck stands (speed 0): -1 puts it over the limit
    bool reversing, inSector, isBreaking;
    float motor, brake, maxSteer;
    const char* light;
  } cases[] = {
      {"drives", 0, false, false, false, 1500, 0, 15, "BrakeIdle"},
      {"reverses with the wider lock", 0, true, false, false, -1500, 0, 35, "BrakeIdle"},
      {"over the limit it rolls on the brake", -1, false, false, false, 0, 10, 15, "BrakeIdle"},
      {"over the limit in reverse", -1, true, false, false, 0, 10, 15, "BrakeIdle"},
      {"a zone holds the wheels", 0, false, true, true, 7, 8, 15, "BrakeOn"},
      {"a zone holds them over the limit too", -1, false, true, false, 7, 8, 15, "BrakeIdle"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlaceHanging();
    driver->topSpeed = c.topSpeed;
    driver->reversing = c.reversing;
    driver->inSector = c.inSector;
    driver->isBreaking = c.isBreaking;
    for (const char* name : {"RL", "RR"}) {
      Wheel(name)->motorTorque = 7;
      Wheel(name)->brakeTorque = 8;
    }
    w.StepFrames(1);
    EXPECT_EQ(driver->currentSpeed, 0);
    for (const char* name : {"RL", "RR"}) {
      EXPECT_EQ(Wheel(name)->motorTorque, c.motor) << name;
      EXPECT_EQ(Wheel(name)->brakeTorque, c.brake) << name;
    }
    EXPECT_EQ(driver->maxSteer, c.maxSteer);
    EXPECT_EQ(BrakeLightName(), c.light);
    engine::DestroyImmediate(rig);
  }
  // Brake lights are optional.
  PlaceHanging([](Json& doc) { Fields(Child(doc, "Truck"), "AICarScript").erase("breakingMesh"); });
  w.StepFrames(1);
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
  EXPECT_EQ(Wheel("RL")->motorTorque, 1500);
}

// Past its last node the driver switches itself off and the last torques stay on: the truck
// drives on.
TEST_F(EnemyTruck, PastTheLastNodeItDrivesOnUnsteered) {
  Place([](Json& doc) {
    doc["children"].erase(doc["children"].size() - 1);
    Fields(Child(doc, "Truck"), "AICarScript")["topSpeed"] = 150;
  });
  ASSERT_TRUE(StepUntil([&] { return !driver->enabled(); }, 30));
  EXPECT_EQ(driver->currentPathObj, 4);
  EXPECT_EQ(Wheel("RL")->motorTorque, 1500);
  EXPECT_EQ(Wheel("RR")->motorTorque, 1500);
  const float z = truck->transform()->position().z;
  w.StepSeconds(2);
  EXPECT_GT(truck->transform()->position().z, z + 5);
  EXPECT_FALSE(body->isKinematic);
}

// Wheel models: placed on the ground under their collider (or hanging at full travel), plus the
// offset; steered by the collider less their own roll; spun by its rpm; the copy takes the spin.
TEST_F(EnemyTruck, WheelModels) {
  const struct {
    const char* name;
    float height;  // of the truck's origin; its wheels sit 0.5 lower
    Vector3 offset;
    float expectY;
  } cases[] = {
      {"on the ground", 1, {0, 0, 0}, 0.5f},  // ground hit + radius
      {"on the ground, offset", 1, {0.1f, 2, 0}, 2.5f},
      {"in the air", 50, {0, 0, 0}, 49.5f - 0.3f},  // collider less the suspension travel
      {"in the air, offset", 50, {0, 2, 0}, 51.5f - 0.3f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Place([&](Json& doc) {
      doc["children"].erase(doc["children"].size() - 1);
      Json& t = Child(doc, "Truck");
      t["position"] = {0, c.height, 0};
      Fields(t, "Rigidbody")["isKinematic"] = true;
      Fields(Child(t, "FL model"), "AIWheelScript")["Offset"] = {c.offset.x, c.offset.y, c.offset.z};
      Child(t, "FL model")["rotation"] = {0, 0, 90};
    });
    Wheel("FL")->steerAngle = 20;
    driver->SetEnabled(false);
    w.StepFrames(1);
    Transform* model = truck->transform()->Find("FL model");
    const Vector3 at = Wheel("FL")->transform()->position();
    EXPECT_NEAR(model->position().x, at.x + c.offset.x, 1e-4);
    EXPECT_NEAR(model->position().y, c.expectY, 1e-3);
    EXPECT_NEAR(model->position().z, at.z + c.offset.z, 1e-4);
    EXPECT_LT(engine::Angle(model->localRotation(), engine::Euler(0, 20 - 90, 90)), 0.01f);
    engine::DestroyImmediate(rig);
  }

  // Driving, the rear model spins with its wheel's rpm and the copy follows its spin.
  Place([](Json& doc) { doc["children"].erase(doc["children"].size() - 1); });
  w.StepSeconds(1);
  Transform* rear = truck->transform()->Find("RL model");
  Transform* copy = truck->transform()->Find("RR model");
  copy->SetLocalEulerAngles({0, 10, 5});
  const float rpm = Wheel("RL")->rpm();
  ASSERT_GT(rpm, 10);
  const engine::Quaternion before = rear->localRotation();
  w.StepFrames(1);
  const float turned = engine::Angle(before, rear->localRotation());
  EXPECT_NEAR(turned, Wheel("RL")->rpm() / 60 * 360 * engine::Time::deltaTime, 0.5f);
  EXPECT_LT(engine::Angle(copy->localRotation(), engine::Euler(rear->localEulerAngles().x, 10, 5)), 0.01f);
}

// The braking zone on the first physics step that sees the truck, by its set-up.
TEST_F(EnemyTruck, BrakingZoneFirstStep) {
  const struct {
    const char* name;
    bool isKinematic, withUnloading, moving;
    bool frozen, zoneOn, unloads, laterFrozen;
  } cases[] = {
      {"freeze at once", true, true, true, true, false, true, true},
      {"freeze at once, nothing to unload", true, false, true, true, false, false, true},
      {"unload, freeze later", false, true, true, false, true, true, true},
      {"nothing to unload: brake only", false, false, true, false, true, false, false},
      {"standing still", false, true, false, true, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Place([&](Json& doc) {
      Json& t = Child(doc, "Truck");
      t["position"] = {0, 50, 30};  // inside the zone, high above the ground
      Fields(t, "Rigidbody")["useGravity"] = false;
      Fields(t, "AICarScript")["topSpeed"] = 150;  // the wheels spin free in the air
      Child(doc, "Zone")["position"] = {0, 50, 30};
      Fields(Child(doc, "Zone"), "BrakingSectorScript")["isKinematic"] = c.isKinematic;
      if (!c.withUnloading) t["components"].erase(3);
    });
    if (c.moving) body->velocity = {0, 0, 0.5f};
    // Up to the first physics step that handles the truck inside (the one after it came in).
    ASSERT_TRUE(StepUntil([&] { return driver->inSector; }, 0.2f));
    EXPECT_EQ(body->isKinematic, c.frozen);
    EXPECT_EQ(zone->activeSelf(), c.zoneOn);
    if (unloading) {
      EXPECT_EQ(unloading->enabled(), c.unloads);
    }
    EXPECT_EQ(spawner->truckEnemyInstantiation.get() != nullptr, c.unloads);
    EXPECT_TRUE(driver->inSector);
    EXPECT_TRUE(driver->isBreaking);
    EXPECT_EQ(Wheel("RL")->brakeTorque, 4000);
    EXPECT_EQ(Wheel("RR")->brakeTorque, 4000);
    EXPECT_EQ(Wheel("RL")->motorTorque, 1500);  // the driver leaves it as it set it
    if (c.withUnloading && !c.isKinematic) {
      EXPECT_EQ(sector->TruckObj->GetName(), "Body");
    }
    w.StepSeconds(3.1f);
    EXPECT_EQ(body->isKinematic, c.laterFrozen);
    engine::DestroyImmediate(rig);
  }
}

// Only colliders tagged "AI" count; leaving the zone lets the driver take the wheels back.
TEST_F(EnemyTruck, BrakingZoneExit) {
  Place([](Json& doc) {
    Json& t = Child(doc, "Truck");
    t["position"] = {0, 50, 30};
    Fields(t, "Rigidbody")["useGravity"] = false;
    Child(doc, "Zone")["position"] = {0, 50, 30};
    Fields(t, "AICarScript")["topSpeed"] = 150;  // the wheels spin free in the air
    Child(t, "Body")["tag"] = "Untagged";
  });
  body->velocity = {0, 0, 0.5f};
  w.StepFrames(2);
  EXPECT_FALSE(driver->inSector);
  EXPECT_FALSE(unloading->enabled());
  truck->transform()->Find("Body")->gameObject()->tag = "AI";
  w.StepFrames(1);
  EXPECT_TRUE(driver->inSector);
  body->isKinematic = true;
  truck->transform()->SetPosition({0, 50, 60});
  engine::Physics::SyncTransforms();
  w.StepFrames(2);
  EXPECT_FALSE(driver->inSector);
  EXPECT_FALSE(driver->isBreaking);
  EXPECT_EQ(Wheel("RL")->motorTorque, 1500);
  EXPECT_EQ(Wheel("RL")->brakeTorque, 0);
  EXPECT_EQ(BrakeLightName(), "BrakeIdle");
}

// The whole run: the truck drives its path, the zone brakes it to a halt, the engine sound plays
// and the riders come off once, and the truck is frozen where it stopped.
TEST_F(EnemyTruck, DrivesBrakesInTheZoneAndUnloadsOnce) {
  Place();
  w.StepSeconds(1.5f);
  EXPECT_GT(truck->transform()->position().z, 2);
  EXPECT_EQ(BrakeLightName(), "BrakeIdle");
  EXPECT_FALSE(unloading->enabled());
  EXPECT_TRUE(Spawned("Rider").empty());
  Transform* front = truck->transform()->Find("FL model");
  EXPECT_NEAR(front->position().y, 0.5f, 0.05f);  // on the ground
  EXPECT_NEAR(front->position().z, Wheel("FL")->transform()->position().z, 1e-3);

  ASSERT_TRUE(StepUntil([&] { return driver->inSector; }, 10));
  const float entered = engine::Time::time;
  EXPECT_TRUE(unloading->enabled());
  EXPECT_EQ(Wheel("RL")->brakeTorque, 4000);
  w.StepFrames(1);
  EXPECT_EQ(BrakeLightName(), "BrakeOn");
  auto* source = truck->GetComponent<engine::AudioSource>();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->volume, 0.7f);

  ASSERT_TRUE(StepUntil([&] { return body->isKinematic; }, 4));
  EXPECT_LE(engine::Time::time - entered, 3.05f) << engine::Time::time - entered;
  const Vector3 stopped = truck->transform()->position();
  EXPECT_GT(stopped.z, 24.5f);  // still across the zone
  EXPECT_LT(stopped.z, 35.5f);
  w.StepSeconds(4);
  EXPECT_FALSE(zone->activeSelf()) << "the zone goes off once the frozen truck stands";
  EXPECT_EQ(truck->transform()->position(), stopped);
  EXPECT_TRUE(driver->inSector);
  EXPECT_EQ(source->played().size(), 1u);
  EXPECT_EQ(Spawned("Rider").size(), 2u);
  EXPECT_FALSE(spawner->truckEnemyInstantiation);
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

}  // namespace
}  // namespace spawner_rig
