#pragma once
// Class statics keep their values across scene loads, as in the original engine. Each class with
// statics registers a reset to its program-load values; the runner and every test fixture call
// Statics::ResetAll() at start.
//
//   Ref<FPSPlayer> FPSPlayer::Instance;
//   KESTREL_STATICS(FPSPlayer) { FPSPlayer::Instance = nullptr; }
#include <functional>

namespace engine {

class Statics {
 public:
  static void Register(void (*reset)());
  static void ResetAll();
};

struct StaticsRegistrar {
  explicit StaticsRegistrar(void (*reset)()) { Statics::Register(reset); }
};

}  // namespace engine

#define KESTREL_STATICS(Name)                                                                \
  static void kestrel_reset_statics_##Name();                                                \
  static const ::engine::StaticsRegistrar kestrel_statics_registrar_##Name(&kestrel_reset_statics_##Name); \
  static void kestrel_reset_statics_##Name()
