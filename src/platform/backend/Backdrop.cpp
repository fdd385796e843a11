/*
 * Init links the gradient shader and records a two-triangle square in a vertex array, so Draw only
 * sets state, two colours and that array. Init has to succeed before the first Draw.
 */
#include "platform/backend/Backdrop.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "platform/backend/GlProgram.h"
#include "platform/backend/Shaders.h"

namespace platform::backend {

// GL ignores the name 0 in these calls, so this also works after an Init that failed early.
Backdrop::~Backdrop() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteProgram(program_);
}

bool Backdrop::Init(std::ostream& err) {
  std::string log;
  program_ = LinkProgram(shaders::kBackdropVertex, shaders::kBackdropFragment, log);
  if (!program_) {
    err << "fenceline: the background shader does not build: " << log << "\n";
    return false;
  }
  top_ = glGetUniformLocation(program_, "u_top");
  bottom_ = glGetUniformLocation(program_, "u_bottom");
  const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindVertexArray(0);
  return true;
}

void Backdrop::Draw(Vec4 top, Vec4 bottom, int framebufferWidth, int framebufferHeight) {
  glViewport(0, 0, framebufferWidth, framebufferHeight);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  // A quad at the far plane has the same depth as a buffer cleared to 1, so a strict less-than
  // test would reject it.
  glDepthFunc(GL_LEQUAL);
  // Stays off after the call and also blocks depth clears, so later passes have to set it
  // themselves.
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glUseProgram(program_);
  glUniform4fv(top_, 1, glm::value_ptr(top));
  glUniform4fv(bottom_, 1, glm::value_ptr(bottom));
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glBindVertexArray(0);
}

}  // namespace platform::backend
