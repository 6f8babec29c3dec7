#pragma once
// The frame time the spring helpers default to. The core keeps no clock: the scene layer, which
// owns the clocks, points this at its scaled frame time; without it the default step is 0.
namespace engine::FrameTime {

namespace detail {
inline constexpr float kNoClock = 0;
inline constinit const float* source = &kNoClock;
}  // namespace detail

inline void SetSource(const float* deltaTime) { detail::source = deltaTime ? deltaTime : &detail::kNoClock; }
inline float deltaTime() { return *detail::source; }

}  // namespace engine::FrameTime
