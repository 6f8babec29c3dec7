#pragma once
// Compiling and linking GLSL 330 programs, with the driver's message on failure.
#include <string>

#include "engine/display/gl/Gl.h"

namespace engine::display {

// 0 with `error` set (naming `what`) when a stage does not compile or the program does not link.
GLuint CompileProgram(const char* vertexSource, const char* fragmentSource, const std::string& what,
                      std::string& error);

}  // namespace engine::display
