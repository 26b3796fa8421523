/*
 * Instantiates the picked template at its own object and draws the formation through the viewer's
 * projection. OnGUI draws the panel first, so a pick or a toggle made there already counts for the
 * drawing that follows. Pick replaces the shown instance, and the viewer has to be set before a
 * formation is drawn.
 */
#include "devconsole/formation_designer.h"

#include <fmt/core.h>

#include <utility>

#include "engine/resources.h"
#include "framework/toolkit/layout.h"
#include "gameplay/fish/formation_preview.h"

namespace sb {
namespace {

namespace Layout = DUvavaveza::Layout;

constexpr GRect kPanel{5, 40, 280, 675};

}  // namespace

void FormationDesigner::Pick(int index) {
    // Also covers an empty list, for which Start still asks for index 0.
    if (index < 0 || std::cmp_greater_equal(index, formations.size())) return;
    if (shown_) shown_->Object().DestroyImmediate();
    // Set even when the template is missing, so the list marks the picked name and does not ask
    // for it again at each draw.
    picked_ = index;
    const Template* source = Resources::Get().LoadTemplate("Prefabs/FishGroup/" + formations[index]);
    if (source) shown_ = source->Instantiate(&Object()).Get<FGCustomInfo>();
}

void FormationDesigner::OnGUI() {
    DrawPanel();
    if (!shown_) return;
    shown_->isSimulation = isSimulation_;
    DrawFormation();
}

void FormationDesigner::DrawPanel() {
    Gui& gui = Gui::Get();
    const Layout::Area area(kPanel);
    const Layout::Vertical panel(gui.skin.box, {.expandWidth = true, .expandHeight = true});
    {
        const Layout::Horizontal row;
        isSimulation_ = gui.Toggle(isSimulation_, "Weaves");
        isSelected_ = gui.Toggle(isSelected_, "Selected");
        gui.FlexibleSpace();
        gui.Label(fmt::format("{} fish", shown_ ? shown_->GetNodes().size() : 0));
    }
    const auto list = Layout::Scroll::ScrollView(scrollPosition_);
    if (const int picked = gui.SelectionGrid(picked_, formations, 1); picked != picked_) Pick(picked);
}

void FormationDesigner::DrawFormation() const {
    const FormationPreview preview = FormationPreview::Of(*shown_, *viewer, isSelected_);
    const Projection view = viewer->View();
    const auto project = [&](Vec3 point) { return Gui::ScreenToGuiPoint(view.Point(point)); };
    for (const FormationPreview::Polyline& line : preview.lines) {
        std::vector<Vec2> points;
        for (const Vec3 point : line.points) points.push_back(project(point));
        Gui::Get().DrawLines(points, line.color);
    }
    for (const FormationPreview::Sphere& sphere : preview.spheres) {
        // The radius is in world units and is scaled to the screen: 0.5 at 100 units gives 50.
        Gui::Get().DrawDisc(project(sphere.center), sphere.radius * view.screenUnitsPerWorldUnit, sphere.color);
    }
}

}  // namespace sb
