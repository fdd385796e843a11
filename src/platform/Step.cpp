/*
 * Turns the fault that ended a component's step into one log line, such as "step aborted: Door
 * Update: bad index", through the scene's services.
 */
#include "platform/Step.h"

#include <stdexcept>
#include <typeinfo>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Services.h"

namespace platform {

std::string StepFaultLine(std::string_view where, std::string_view what, std::exception_ptr fault) {
  std::string reason = "unknown fault";
  try {
    // Rethrowing is how the message is read; a null pointer or a non-standard exception keeps
    // "unknown fault".
    if (fault) std::rethrow_exception(fault);
  } catch (const std::exception& e) {
    reason = e.what();
  } catch (...) {
  }
  std::string line = "step aborted: ";
  line += where;
  line += " ";
  line += what;
  line += ": ";
  line += reason;
  return line;
}

void ReportStepFault(Component& c, const char* what, std::exception_ptr fault) {
  c.scene().services().log.Write(StepFaultLine(c.object().name, what, fault));
}

}  // namespace platform
