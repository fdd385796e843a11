#include "app/HeadlessRun.h"

#include <string>

#include "app/RecordWriter.h"
#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "app/Session.h"

namespace fenceline {

int RunHeadless(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
  Script script;
  std::string error;
  if (!LoadScript(options.scriptPath, script, error)) {
    err << error << "\n";
    return 2;
  }
  Session session(options, err);
  RecordWriter writer(out, session.scene().clock());
  AttachRecords(session, writer);
  session.Start();
  ScriptPlayer player(script, session, writer);
  const int rc = player.Run([&session] { session.scene().RunFrame(); }, err);
  out.flush();
  return rc;
}

}  // namespace fenceline
