/*
 * Gathers coloured, textured rectangles on the CPU and draws them in the order they were added.
 * Begin sets the viewport size and empties the lists, Add clips each quad and appends it to a run
 * of equal texture, and Flush uploads everything at once and issues one draw per run. Init must
 * succeed first, since it makes the shader, the buffers and the fallback white texture.
 */
#include "engine/display/gl/QuadBatch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/display/gl/Gl.h"
#include "engine/display/gl/Shader.h"

namespace engine::display {
namespace {

// Maps viewport pixels to clip space with the origin at the bottom left: in a viewport 800 wide, x
// = 200 becomes -0.5.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texel;
layout(location = 2) in vec4 color;
uniform vec2 viewport;
out vec2 vTexel;
out vec4 vColor;
void main() {
  gl_Position = vec4(position / viewport * 2.0 - 1.0, 0.0, 1.0);
  vTexel = texel;
  vColor = color;
}
)";

// Texels are given in texel units, so an atlas may grow while its quads are gathered.
const char* kFragmentShader = R"(#version 330 core
in vec2 vTexel;
in vec4 vColor;
uniform sampler2D image;
out vec4 fragColor;
void main() {
  fragColor = vColor * texture(image, vTexel / vec2(textureSize(image, 0)));
}
)";

// Rounds to nearest after clamping, so 0.5 becomes 128 and out-of-range colours cannot wrap
// around.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Where the white block is sampled: a texel corner inside it, so filtering stays white.
constexpr float kWhiteTexel = QuadBatch::kWhiteBlock / 2.0f;

}  // namespace

QuadBatch::~QuadBatch() {
  if (program_) glDeleteProgram(program_);
  if (ebo_) glDeleteBuffers(1, &ebo_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (white_) glDeleteTextures(1, &white_);
}

bool QuadBatch::Init(std::string& error) {
  // The program doubles as the initialised flag; after a failed compile it is 0, so Init can be
  // called again.
  if (program_) return true;
  program_ = CompileProgram(kVertexShader, kFragmentShader, "UI quads", error);
  if (!program_) return false;
  viewportLocation_ = glGetUniformLocation(program_, "viewport");
  glUseProgram(program_);
  glUniform1i(glGetUniformLocation(program_, "image"), 0);
  glUseProgram(0);

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);  // kept by the vertex array
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  // Normalised bytes: 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);

  const std::vector<std::uint8_t> white(kWhiteBlock * kWhiteBlock, 255);
  white_ = MakeTexture(kWhiteBlock, kWhiteBlock, white.data());
  return true;
}

// Uploads the pixels as given, so the caller must already have put the white block in them.
unsigned QuadBatch::MakeTexture(int width, int height, const std::uint8_t* pixels) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  // There is only one mip level, and the default minifying filter would need more for the texture
  // to be usable.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Coverage in red, read as white with that alpha.
  const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  glBindTexture(GL_TEXTURE_2D, 0);
  return texture;
}

void QuadBatch::Begin(int width, int height) {
  width_ = width;
  height_ = height;
  vertices_.clear();
  runs_.clear();
  clipping_ = false;
}

void QuadBatch::Clip(float x0, float y0, float x1, float y1) {
  clipping_ = true;
  clip_[0] = x0;
  clip_[1] = y0;
  clip_[2] = x1;
  clip_[3] = y1;
}

void QuadBatch::Add(unsigned texture, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                    const Color& color) {
  // Written as negated comparisons so that NaN is rejected along with empty, inverted and fully
  // transparent quads.
  if (!(x1 > x0) || !(y1 > y0) || !(color.a > 0)) return;
  if (clipping_) {
    // Cut each edge in, moving its texel coordinate by the same share of the quad.
    const float w = x1 - x0, h = y1 - y0, du = u1 - u0, dv = v1 - v0;
    const float cx0 = std::max(x0, clip_[0]), cx1 = std::min(x1, clip_[2]);
    const float cy0 = std::max(y0, clip_[1]), cy1 = std::min(y1, clip_[3]);
    if (!(cx1 > cx0) || !(cy1 > cy0)) return;
    // A quad from x 0 to 10 showing texels 0 to 20, clipped at x = 5, starts at texel 10.
    const float nu0 = u0 + du * (cx0 - x0) / w, nu1 = u0 + du * (cx1 - x0) / w;
    // v0 is the top edge (y1), v1 the bottom (y0).
    const float nv0 = v0 + dv * (y1 - cy1) / h, nv1 = v0 + dv * (y1 - cy0) / h;
    // The corners are replaced only now because the texel formulas above need the uncut edges.
    x0 = cx0, x1 = cx1, y0 = cy0, y1 = cy1;
    u0 = nu0, u1 = nu1, v0 = nv0, v1 = nv1;
  }
  const int quad = static_cast<int>(vertices_.size() / 4);
  // Only neighbouring quads share a run. Merging across a texture change would alter which quad
  // ends up on top.
  if (runs_.empty() || runs_.back().texture != texture) runs_.push_back({texture, quad, 0});
  ++runs_.back().quads;
  const std::uint8_t r = Byte(color.r), g = Byte(color.g), b = Byte(color.b), a = Byte(color.a);
  // Rows of a texture go down the image, so the top edge takes v0.
  vertices_.push_back({x0, y0, u0, v1, r, g, b, a});
  vertices_.push_back({x1, y0, u1, v1, r, g, b, a});
  vertices_.push_back({x1, y1, u1, v0, r, g, b, a});
  vertices_.push_back({x0, y1, u0, v0, r, g, b, a});
}

// Takes the texture of the latest run, so a background between two texts of one atlas does not
// split their run. With nothing gathered yet it uses the plain white texture.
void QuadBatch::AddSolid(float x0, float y0, float x1, float y1, const Color& color) {
  const unsigned texture = runs_.empty() ? white_ : runs_.back().texture;
  Add(texture, x0, y0, x1, y1, kWhiteTexel, kWhiteTexel, kWhiteTexel, kWhiteTexel, color);
}

// Sizes both buffers for this frame. The vertex array and the vertex buffer must already be bound,
// as Flush does, because the calls act on the current bindings.
void QuadBatch::Reserve(int quads) {
  if (quads > indexedQuads_) {
    // Grows by doubling, so the index buffer is rebuilt only a few times in a run.
    const int count = std::max(quads, indexedQuads_ * 2);
    std::vector<GLuint> indices;
    indices.reserve(static_cast<std::size_t>(count) * 6);
    for (GLuint q = 0; q < static_cast<GLuint>(count); ++q) {
      const GLuint v = q * 4;
      // Two triangles sharing the diagonal from bottom left to top right; quad 1 gets 4, 5, 6 and
      // 4, 6, 7.
      indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                 GL_STATIC_DRAW);
    indexedQuads_ = count;
  }
  const std::size_t bytes = vertices_.size() * sizeof(Vertex);
  // The size never shrinks: 100 quads take 8000 bytes, and a later frame of 120 needs 9600 and so
  // gets 16000.
  if (bytes > bufferBytes_) bufferBytes_ = std::max(bytes, bufferBytes_ * 2);
  // Fresh storage each frame: the driver need not wait for last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferBytes_), nullptr, GL_STREAM_DRAW);
}

// An early return keeps what was gathered; Begin drops it. Culling, depth and scissor tests stay
// off afterwards, so later 3D drawing has to enable what it needs.
void QuadBatch::Flush() {
  if (!program_ || vertices_.empty() || width_ <= 0 || height_ <= 0) return;
  glViewport(0, 0, width_, height_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  // Alpha uses a factor of one so that coverage adds up: 0.5 over 0.5 gives 0.75, where the colour
  // factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glUniform2f(viewportLocation_, static_cast<float>(width_), static_cast<float>(height_));
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  Reserve(static_cast<int>(vertices_.size() / 4));
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());
  glActiveTexture(GL_TEXTURE0);
  for (const Run& run : runs_) {
    glBindTexture(GL_TEXTURE_2D, run.texture);
    // The last argument is a byte offset into the index buffer: a run starting at quad 10 begins
    // at 10 * 6 * 4 = 240.
    glDrawElements(GL_TRIANGLES, run.quads * 6, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::size_t>(run.firstQuad) * 6 * sizeof(GLuint)));
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glUseProgram(0);
  glDisable(GL_BLEND);
  // Emptied so that a second Flush does not draw the same quads again; the size and any clip
  // rectangle stay set.
  vertices_.clear();
  runs_.clear();
}

}  // namespace engine::display
