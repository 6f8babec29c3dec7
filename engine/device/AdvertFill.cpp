/*
 * Keeps one flag for the whole process, false at start and again after each statics reset.
 */
#include "engine/device/AdvertFill.h"

#include "engine/scene/Statics.h"

namespace engine {
namespace {
bool g_rewarded = false;
}

KESTREL_STATICS(AdvertFill) { g_rewarded = false; }

bool AdvertFill::rewarded() { return g_rewarded; }
void AdvertFill::SetRewarded(bool completes) { g_rewarded = completes; }

}  // namespace engine
