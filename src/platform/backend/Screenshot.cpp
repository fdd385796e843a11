/*
 * Draws a scene into a multisampled framebuffer, resolves it into a single-sampled one and reads
 * that back as RGBA bytes, which can then be saved as a PNG. The constructor builds both
 * framebuffers and records whether they are complete; rendering refuses to run otherwise. Writing
 * the PNG uses no GL: it flips the rows and drops alpha.
 */
#include "platform/backend/Screenshot.h"

#include <epoxy/gl.h>

#include <algorithm>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace platform::backend {

OffscreenFrame::OffscreenFrame(int width, int height) : width_(width), height_(height) {
  // The GL names stay 0 here, so Render returns false and the destructor's deletes do nothing, as
  // GL ignores name 0.
  if (width <= 0 || height <= 0) return;
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  const GLsizei samples = std::min(4, static_cast<int>(maxSamples));
  glGenRenderbuffers(2, buffers_);
  glBindRenderbuffer(GL_RENDERBUFFER, buffers_[0]);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, buffers_[1]);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &msaa_);
  glBindFramebuffer(GL_FRAMEBUFFER, msaa_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers_[0]);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers_[1]);
  // Checks whichever framebuffer is bound, so it has to run before resolve_ replaces msaa_.
  const bool msaaOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glGenFramebuffers(1, &resolve_);
  glBindFramebuffer(GL_FRAMEBUFFER, resolve_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  const bool resolveOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  ok_ = msaaOk && resolveOk;
}

OffscreenFrame::~OffscreenFrame() {
  glDeleteFramebuffers(1, &msaa_);
  glDeleteFramebuffers(1, &resolve_);
  glDeleteRenderbuffers(2, buffers_);
  glDeleteRenderbuffers(1, &color_);
}

bool OffscreenFrame::Render(Renderer& renderer, const Scene& scene, std::vector<unsigned char>& rgba,
                            const std::vector<std::string>& overlay) {
  if (!ok_) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, msaa_);
  renderer.Draw(scene, Viewport{0, 0, width_, height_}, width_, height_, overlay);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msaa_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // glReadPixels fails on a multisampled framebuffer, so the read binding moves to the resolved
  // copy.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolve_);
  rgba.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
  // Rows are packed without padding: under an alignment of 8, a width of 3 would take 16 bytes a
  // row, not 12, and overrun rgba.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Also false for an error raised earlier and not yet fetched, such as one in Draw; rgba is
  // already overwritten then.
  return glGetError() == GL_NO_ERROR;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return false;
  std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    // With height 3, output row 0 takes source row 2 and row 2 takes row 0.
    const unsigned char* src = rgba.data() + static_cast<std::size_t>(height - 1 - y) * width * 4;
    unsigned char* dst = rgb.data() + static_cast<std::size_t>(y) * width * 3;
    for (int x = 0; x < width; ++x) {
      dst[x * 3 + 0] = src[x * 4 + 0];
      dst[x * 3 + 1] = src[x * 4 + 1];
      dst[x * 3 + 2] = src[x * 4 + 2];
    }
  }
  return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}

}  // namespace platform::backend
