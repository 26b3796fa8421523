#pragma once

namespace sb {
class GameObject;
}

// Shows, dims or hides a control by the alpha of its widgets and the state of its colliders; its objects stay active.
namespace sb::UIHelper {

void EnableWidget(GameObject& button, float alpha = 1);
void DisableWidget(GameObject& button, float alpha = 0);
// Whether the collider on the object itself is enabled.
bool IsWidgetEnabled(const GameObject& button);

void EnableCollider(GameObject& button);
void DisableCollider(GameObject& button);

}  // namespace sb::UIHelper
