#include "app/HeadlessRun.h"

#include <string>

#include "app/RecordWriter.h"
#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "app/Session.h"
#include "app/StopSignals.h"

namespace fenceline {

int RunHeadless(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
  Script script;
  std::string error;
  if (!LoadScript(options.scriptPath, script, error)) {
    err << error << "\n";
    return 2;
  }
  // Until the script is read a signal ends the run at once, as it always
  // did: nothing has been written, and a read from a pipe is not held up.
  StopSignals::Install();
  Session session(options, err);
  RecordWriter writer(out, session.scene().clock());
  AttachRecords(session, writer);
  session.Start();
  auto endOfStep = [&writer] {
    writer.Flush();
    if (const int signal = StopSignals::Pending()) StopSignals::EndAsSignalled(signal);
  };
  endOfStep();  // the records of creation
  ScriptPlayer player(script, session, writer);
  player.afterCommand = endOfStep;
  const int rc = player.Run(
      [&] {
        session.scene().RunFrame();
        endOfStep();
      },
      err);
  writer.Flush();
  return rc;
}

}  // namespace fenceline
