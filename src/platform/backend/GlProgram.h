#pragma once
// Building a GL shader program from its two sources.

#include <string>

namespace platform::backend {

// The linked program, or 0 with the compiler's or linker's words in `log`.
unsigned LinkProgram(const char* vertexSource, const char* fragmentSource, std::string& log);

}  // namespace platform::backend
