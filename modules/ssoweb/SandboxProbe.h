// Whether the web process can run inside bubblewrap on this machine: some
// containers forbid the namespaces it needs, and a web process that cannot
// start would leave every page blank.
#pragma once

namespace ssoweb {

// Runs bubblewrap once with the namespaces the engine asks for; true when it
// starts and exits cleanly. "ZEMBLA_SSOWEB_SANDBOX=0" answers false at once.
bool sandboxUsable();

}  // namespace ssoweb
