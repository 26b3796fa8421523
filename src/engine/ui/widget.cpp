#include "engine/ui/widget.h"

namespace sb {

bool Widget::IsVisible() const {
    float alpha = color.a;
    for (const GameObject* at = &Object(); at; at = at->Parent()) {
        if (const Panel* panel = at->Get<Panel>()) alpha *= panel->alpha;
    }
    return IsRunning() && alpha > 0;
}

void Shade::Draw(DrawContext& context) const {
    const Color shown = color.Faded(context.alpha);
    if (shown.a <= 0) return;
    const PackedColor packed = Pack(shown);
    context.AddQuad(context.PlaneOf(Object()), LocalRect(), {Vec2(0), Vec2(0)}, packed, packed);
    context.SubmitPlainQuads(packed[3] < 255);
}

void Anchor::Update() {
    if (!camera) return;
    // Moved across the view only: projected afresh each frame, rounding would carry it steadily along the line of
    // sight.
    const Projection view = camera->View();
    const Vec2 shift = (kScreenRect.At(viewport) - view.Point(Object().Position())) / view.screenUnitsPerWorldUnit;
    Object().SetPosition(Object().Position() + view.right * shift.x + view.up * shift.y);
}

}  // namespace sb
