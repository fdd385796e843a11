#pragma once
// Names for the cases of parameterised suites, so that ctest and a failure
// name the case rather than print its bytes. Any text becomes letters,
// digits and single underscores: "next float above 1" gives
// "next_float_above_1". Signs are kept apart, so that cases differing only
// in a sign keep their own names: a minus before a digit reads "m"
// ("wait -0.5" gives "wait_m0_5"), another lone minus "minus" and a plus
// "plus" ("1 - 9e-7" gives "1_minus_9e_m7"); a hyphen inside a word is an
// underscore ("up-world").
#include <cctype>
#include <string>
#include <string_view>

namespace fenceline::testing {

inline std::string CaseName(std::string_view text) {
  const auto alnum = [&text](std::size_t i) {
    return i < text.size() && std::isalnum(static_cast<unsigned char>(text[i]));
  };
  std::string name;
  const auto word = [&name](std::string_view w) {
    if (!name.empty() && name.back() != '_') name += '_';
    name += w;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (alnum(i)) {
      name += c;
    } else if (c == '-' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
      word("m");
    } else if (c == '-' && i > 0 && alnum(i - 1) && alnum(i + 1)) {
      name += '_';
    } else if (c == '-' || c == '+') {
      word(c == '-' ? "minus_" : "plus_");
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name.empty() ? "empty" : name;
}

}  // namespace fenceline::testing
