#pragma once
// Test components for the scene-core tests: they record their engine calls in one event list.
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace scene_test {

std::vector<std::string>& Events();
// Events containing the fragment, in order.
std::vector<std::string> EventsWith(const std::string& fragment);

// Records lifecycle calls as "<object>.<call>".
class Recorder : public engine::Behaviour {
 public:
  void Awake() override { Rec("Awake"); }
  void OnEnable() override { Rec("OnEnable"); }
  void Start() override { Rec("Start"); }
  void OnDisable() override { Rec("OnDisable"); }
  void OnDestroy() override { Rec("OnDestroy"); }
  void Rec(const std::string& what) const { Events().push_back(GetName() + "." + what); }

  // Callable by name.
  void Ping() { Rec("Ping"); }
  void Say(std::string text) { Rec("Say:" + text); }
  void Boom() { throw std::runtime_error("boom"); }
  engine::Sequence Steps();             // Step1, NextFrame, Step2, Wait(1), Step3
  engine::Sequence Counted(int times);  // "Tick:i" once per frame
  int hits = 0;
  float speed = 1.5f;
  std::string label = "none";
  engine::Ref<engine::GameObject> target;
  engine::Ref<Recorder> buddy;
  std::vector<engine::Ref<engine::Transform>> points;
  int undescribed = 7;
};

// Takes every frame call.
class Ticker : public Recorder {
 public:
  void Update() override { Rec("Update"); }
  void LateUpdate() override { Rec("LateUpdate"); }
  void FixedUpdate() override { Rec("FixedUpdate"); }
};

// Takes only Update.
class UpdateOnly : public Recorder {
 public:
  void Update() override { Rec("Update"); }
};

struct Slot {
  int count = 0;
  engine::Ref<engine::GameObject> holder;
};

class WithRecord : public engine::Behaviour {
 public:
  Slot slot;
  std::vector<Slot> slots;
  engine::Vector3 offset{0, 0, 0};
  engine::Quaternion turn{1, 0, 0, 0};
  engine::Color tint{1, 1, 1, 1};
  bool flag = false;
  double precise = 0;
  std::vector<bool> unlocked;
};

}  // namespace scene_test
