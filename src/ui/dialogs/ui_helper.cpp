/*
 * Applies an alpha and a collider state to a control and everything below it. The walks include
 * inactive objects, so a part that is switched on later already matches the rest. IsWidgetEnabled
 * looks only at the root's own collider, and without one it returns false even after EnableWidget.
 */
#include "ui/dialogs/ui_helper.h"

#include "engine/physics/collider.h"
#include "engine/ui/widget.h"

namespace sb::UIHelper {
namespace {

void SetAlpha(GameObject& root, float alpha) {
    root.Walk(Inactive::Include, [alpha](const GameObject& object) {
        // Only the alpha is written, so each widget keeps its own tint.
        object.ForEach<Widget>([alpha](Widget& widget) { widget.color.a = alpha; });
    });
}

void SetColliders(GameObject& root, bool enabled) {
    root.Walk(Inactive::Include, [enabled](const GameObject& object) {
        object.ForEach<Collider>([enabled](Collider& collider) { collider.SetEnabled(enabled); });
    });
}

}  // namespace

void EnableWidget(GameObject& button, float alpha) {
    SetAlpha(button, alpha);
    EnableCollider(button);
}

void DisableWidget(GameObject& button, float alpha) {
    SetAlpha(button, alpha);
    DisableCollider(button);
}

bool IsWidgetEnabled(const GameObject& button) {
    const Collider* collider = button.Get<Collider>();
    return collider && collider->IsEnabled();
}

void EnableCollider(GameObject& button) {
    SetColliders(button, true);
}

void DisableCollider(GameObject& button) {
    SetColliders(button, false);
}

}  // namespace sb::UIHelper
