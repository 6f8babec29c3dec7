/*
 * Copies the bound framebuffer into memory and provides an off-screen target to draw into and read
 * back. Creating a target or reading from it leaves it bound, and destroying it binds the default
 * framebuffer.
 */
#include "engine/display/gl/Pixels.h"

#include "engine/display/gl/Gl.h"

namespace engine::display {

// Negative sizes count as 0, and an empty result returns before any GL call.
Pixels ReadPixels(int width, int height) {
  Pixels p;
  p.width = width > 0 ? width : 0;
  p.height = height > 0 ? height : 0;
  p.rgba.assign(static_cast<std::size_t>(p.width) * p.height * 4, 0);
  if (p.rgba.empty()) return p;
  // Rows must be tight for At to index them: with an alignment of 8, a row of 3 pixels would take
  // 16 bytes instead of 12.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, p.width, p.height, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
  return p;
}

RenderTarget::RenderTarget(int width, int height) : width_(width), height_(height) {
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  // Only recorded here, so callers have to check complete() themselves.
  complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

RenderTarget::~RenderTarget() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteRenderbuffers(1, &depth_);
  glDeleteRenderbuffers(1, &color_);
  glDeleteFramebuffers(1, &framebuffer_);
}

void RenderTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }

Pixels RenderTarget::Read() const {
  Bind();
  return ReadPixels(width_, height_);
}

}  // namespace engine::display
