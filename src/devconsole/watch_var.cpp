/*
 * Constructing a watch variable enters it in the console under its name.
 */
#include "devconsole/watch_var.h"

#include "devconsole/console_window.h"

namespace sb {

WatchVar::WatchVar(std::string name) : name_(std::move(name)) {
    ConsoleWindow::RegisterWatchVar(name_, *this);
}

}  // namespace sb
