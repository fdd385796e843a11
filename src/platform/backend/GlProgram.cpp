/*
 * Compiles each source through one helper and links the two shaders into a program, giving 0 and
 * the driver's log at the first stage that fails; each failure path deletes the GL objects made so
 * far.
 */
#include "platform/backend/GlProgram.h"

#include <epoxy/gl.h>

namespace platform::backend {

namespace {

GLuint Compile(GLenum type, const char* source, std::string& log) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buf[2048];
    glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
    log = buf;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

unsigned LinkProgram(const char* vertexSource, const char* fragmentSource, std::string& log) {
  GLuint v = Compile(GL_VERTEX_SHADER, vertexSource, log);
  if (!v) return 0;
  GLuint f = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // GL only marks an attached shader for deletion, so both live on until the program itself is
  // deleted.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char buf[2048];
    glGetProgramInfoLog(p, sizeof buf, nullptr, buf);
    log = buf;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

}  // namespace platform::backend
