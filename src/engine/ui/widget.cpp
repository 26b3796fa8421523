#include "engine/ui/widget.h"

namespace sb {

bool Widget::IsVisible() const {
    float alpha = color.a;
    for (const GameObject* at = &Object(); at; at = at->Parent()) {
        if (const Panel* panel = at->Get<Panel>()) alpha *= panel->alpha;
    }
    return IsRunning() && alpha > 0;
}

void Anchor::Update() {
    if (camera)
        Object().SetPosition(camera->ViewportToWorldPoint(viewport, camera->View().Distance(Object().Position())));
}

}  // namespace sb
