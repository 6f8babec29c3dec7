#pragma once
// Screenshots: pixels read back from GL written as an 8-bit RGBA PNG (top row first in the file).
#include <string>

#include "engine/display/gl/Pixels.h"

namespace engine::display {

// False with `error` set when the file cannot be written.
bool WritePng(const std::string& path, const Pixels& pixels, std::string& error);
// For tests and tools: reads an 8-bit RGBA PNG back into bottom-row-first pixels.
bool ReadPng(const std::string& path, Pixels& pixels, std::string& error);

}  // namespace engine::display
