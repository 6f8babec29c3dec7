#pragma once
// A video player. There is no decoder: a clip is its length in seconds (`length`), and playing it
// is its clock running with the game's frame time. On reaching the end a looping player starts
// again, any player calls loopPointReached, and a player that does not loop stops. A window
// draws the player's object as a placeholder frame.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class VideoPlayer : public Behaviour {
 public:
  using EventHandler = std::function<void(VideoPlayer*)>;

  // Editor fields.
  std::string url;         // what the clip is; for the log only
  double length = 0;       // the clip's length in seconds
  bool playOnAwake = true; // starts when enabled
  bool isLooping = false;

  void Play();
  void Pause();
  void Stop();  // back to the start
  bool isPlaying() const { return playing_; }
  double time() const { return time_; }

  // Called once each time the clip reaches its end.
  void AddLoopPointReached(EventHandler handler) { loopPointReached_.push_back(std::move(handler)); }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  std::vector<EventHandler> loopPointReached_;
  double time_ = 0;
  bool playing_ = false;
};

}  // namespace engine
