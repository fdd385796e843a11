#pragma once
// Names for the cases of parameterised suites, so that ctest and a failure
// name the case rather than print its bytes: any text made into letters,
// digits and single underscores ("next float above 1" becomes
// "next_float_above_1"); a minus sign before a digit reads "m", so
// "wait -0.5" becomes "wait_m0_5".
#include <cctype>
#include <string>
#include <string_view>

namespace fenceline::testing {

inline std::string CaseName(std::string_view text) {
  std::string name;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (std::isalnum(c)) {
      name += static_cast<char>(c);
    } else if (c == '-' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
      if (!name.empty() && name.back() != '_') name += '_';
      name += 'm';
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name.empty() ? "empty" : name;
}

}  // namespace fenceline::testing
