#pragma once

namespace sb {

class Engine;

// The templates of the options, the help, the notices and the native dialog.
void RegisterShellDialogs(Engine& engine);

}  // namespace sb
