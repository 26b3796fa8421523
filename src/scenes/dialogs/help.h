#pragma once

namespace sb {

class GameObject;

// The help dialog and its five illustrated pages.
void BuildHelp(GameObject& root);

}  // namespace sb
