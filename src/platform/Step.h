#pragma once
// One step of game code: an engine callback of a component, or the run of
// a routine up to its next wait. A fault inside a step (an index outside a
// list, a reference whose object has gone) ends that step alone: it is
// written to the debug log as one line and the frame goes on, as the game
// expects of its engine.
#include <exception>
#include <string>
#include <string_view>

namespace platform {

class Component;
class Log;

// Runs `step` on behalf of `c`; a fault it throws is reported and dropped.
template <class F>
void RunStep(Component& c, const char* what, F&& step);

// The line written for a step ended by a fault.
std::string StepFaultLine(std::string_view where, std::string_view what, std::exception_ptr fault);

void ReportStepFault(Component& c, const char* what, std::exception_ptr fault);

template <class F>
void RunStep(Component& c, const char* what, F&& step) {
  try {
    step();
  } catch (...) {
    ReportStepFault(c, what, std::current_exception());
  }
}

}  // namespace platform
