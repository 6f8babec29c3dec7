/*
 * Builds a GL program from two source strings. CompileProgram compiles each stage through
 * CompileStage, links them, and releases whatever was made so far when a step fails. A failure
 * replaces `error` with the label, the step and the driver's log.
 */
#include "engine/display/gl/Shader.h"

#include <vector>

namespace engine::display {
namespace {

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one zero byte, so a driver that reports no log yields an empty string.
  std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
  if (program) glGetProgramInfoLog(object, length, nullptr, text.data());
  else glGetShaderInfoLog(object, length, nullptr, text.data());
  return std::string(text.data());
}

// The caller owns the returned shader; after a failure there is nothing left to delete.
GLuint CompileStage(GLenum stage, const char* source, const std::string& what, std::string& error) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    error = what;
    error += stage == GL_VERTEX_SHADER ? ": vertex shader: " : ": fragment shader: ";
    error += InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GLuint CompileProgram(const char* vertexSource, const char* fragmentSource, const std::string& what,
                      std::string& error) {
  GLuint vs = CompileStage(GL_VERTEX_SHADER, vertexSource, what, error);
  if (!vs) return 0;
  GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, what, error);
  if (!fs) {
    // The vertex stage has already compiled and would leak.
    glDeleteShader(vs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // An attached shader is only marked for deletion and goes away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    error = what;
    error += ": link: ";
    error += InfoLog(program, true);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace engine::display
