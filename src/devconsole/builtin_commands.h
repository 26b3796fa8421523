#pragma once

namespace sb {

// Gives the interpreter "close", "clear" and "help", unless it has them already.
void AddBuiltInCommands();

}  // namespace sb
