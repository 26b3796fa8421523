/*
 * Works out where objects are on the screen, and whether a player could see or tap them. A path
 * picks active objects, a camera projects them to screen points, and PointerRouter tells what a
 * touch there would hit. TapPointOf is the one judge of what can be tapped; ExplainUnreachable
 * goes through similar checks one at a time to put a refusal into words. Nothing is kept between
 * calls, so an answer holds only until the world changes.
 */
#include "play/screen.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/ui/label.h"

namespace sb::play {
namespace {

// Of the cameras that see the object's layer, the frontmost.
const Camera* CameraOf(const GameObject& object) {
    // The last camera left is taken, which relies on the list running from back to front. An
    // object that no running camera shows gets null, so callers have to check.
    std::vector<Camera*> cameras;
    Camera::ListRunning(cameras);
    std::erase_if(cameras, [&](const Camera* camera) { return !(camera->cullingMask & MaskOf(object.Layer())); });
    return cameras.empty() ? nullptr : cameras.back();
}

// Takes in all four corners because the object may be turned. For a square of side 10 turned by 45
// degrees, two opposite corners can span a box of no width, while the four span one about 14 wide.
Rect OnScreen(const Rect& local, const GameObject& object, const Camera& camera) {
    const auto corner = [&](Vec2 fraction) {
        return camera.WorldToScreenPoint(object.WorldPose().TransformPoint(Vec3(local.At(fraction), 0)));
    };
    return Rect{corner({0, 0}), corner({0, 0})}
        .Including(corner({1, 0}))
        .Including(corner({0, 1}))
        .Including(corner({1, 1}));
}

// Not faded out, and neither off the screen nor clipped away.
bool IsSeen(const Widget& widget) {
    const Camera* camera = CameraOf(widget.Object());
    if (!camera || !widget.IsVisible()) return false;
    const Rect bounds = OnScreen(widget.LocalRect(), widget.Object(), *camera);
    // The widget's own object is checked as well as its ancestors, since a clipping panel at any
    // level can hide it. Each clip is in its panel's local space and so is projected with that
    // panel's object. Overlap is enough: a partly clipped widget is seen.
    for (const GameObject* at = &widget.Object(); at; at = at->Parent()) {
        const Panel* panel = at->Get<Panel>();
        if (panel && panel->clip && !bounds.Overlaps(OnScreen(*panel->clip, *at, *camera))) return false;
    }
    return bounds.Overlaps(kScreenRect);
}

std::string OneLine(const Label& label) {
    std::string line;
    // A line break becomes a backslash and an "n", so that a text of several lines can be printed
    // and compared as one.
    for (const char letter : label.Text()) line += letter == '\n' ? "\\n" : std::string(1, letter);
    return line;
}

std::string FullPath(const GameObject& object) {
    return object.Parent() ? FullPath(*object.Parent()) + '/' + object.Name() : object.Name();
}

}  // namespace

// Its own inverse: applied twice, it gives back the point.
Vec2 FlipY(Vec2 point) {
    return {point.x, kScreenSize.y - point.y};
}

// Matches from the end of the path, and levels may be left out. For "Menu/BtnPlay" and a button
// under Menu/Panel, the name and the slash are cut off, "Menu" fails against Panel and then
// matches the next ancestor.
bool MatchesPath(const GameObject& object, std::string_view path) {
    if (path == object.Name()) return true;
    if (!path.ends_with(object.Name())) return false;
    path.remove_suffix(object.Name().size());
    // Without the slash, "MyBtn" would match an object named "Btn".
    if (!path.ends_with('/')) return false;
    path.remove_suffix(1);
    for (const GameObject* ancestor = object.Parent(); ancestor; ancestor = ancestor->Parent()) {
        if (MatchesPath(*ancestor, path)) return true;
    }
    return false;
}

// Matches come in the order of the walk, which matters because several callers settle for the
// first that suits. The pointers are not owned.
std::vector<GameObject*> FindByPath(std::string_view path) {
    std::vector<GameObject*> found;
    World::Get().Walk(Inactive::Skip, [&](GameObject& object) {
        if (MatchesPath(object, path)) found.push_back(&object);
    });
    return found;
}

// The collider comes first because it is what a touch lands on; a widget's rectangle and the bare
// position are fallbacks. The point may lie off the screen, which callers check for themselves.
std::optional<Vec2> CentreOf(const GameObject& object) {
    const Camera* camera = CameraOf(object);
    if (!camera) return std::nullopt;
    if (const auto* collider = object.Get<Collider>()) return camera->WorldToScreenPoint(collider->WorldCenter());
    if (const auto* widget = object.Get<Widget>()) return OnScreen(widget->LocalRect(), object, *camera).Centre();
    return camera->WorldToScreenPoint(object.Position());
}

std::optional<Vec2> TapPointOf(const GameObject& object) {
    const std::optional<Vec2> centre = CentreOf(object);
    // Past this line the object is known to have a camera, as CentreOf gives no point without one;
    // the next step dereferences it unchecked.
    if (!centre || !kScreenRect.Contains(*centre)) return std::nullopt;
    // A thing on the table is touched wherever the UI does not cover it.
    if (!CameraOf(object)->receivesPointers) return PointerRouter::ObjectAt(*centre) ? std::nullopt : centre;
    const GameObject* hit = PointerRouter::ReachableAt(*centre);
    // A hit on a descendant counts too, so a path may name a parent whose collider sits on a
    // child.
    return hit && (hit == &object || hit->IsUnder(object)) ? centre : std::nullopt;
}

// A match that cannot be tapped does not end the search: of two buttons with one name, the first
// covered, the second is returned.
std::optional<Vec2> FindTapPoint(std::string_view path) {
    for (const GameObject* object : FindByPath(path)) {
        if (const std::optional<Vec2> point = TapPointOf(*object)) return point;
    }
    return std::nullopt;
}

// Meant for a path that FindTapPoint could not reach. Only the first match is explained, even if
// there are more.
std::string ExplainUnreachable(std::string_view path) {
    const std::vector<GameObject*> objects = FindByPath(path);
    if (objects.empty()) {
        return fmt::format("no such active object in {}, which shows: {}", World::Get().SceneName(), VisibleTexts());
    }
    const GameObject& object = *objects.front();
    const std::optional<Vec2> centre = CentreOf(object);
    if (!centre || !kScreenRect.Contains(*centre)) return FullPath(object) + " is off the screen";
    const GameObject* hit = PointerRouter::ObjectAt(*centre);
    if (!hit) return FullPath(object) + " has no collider at its centre";
    // ObjectAt does find the object here, so what kept ReachableAt from returning it is put down
    // to the panel.
    if (hit == &object || hit->IsUnder(object)) return FullPath(object) + " is in a panel that is not interactable";
    return fmt::format("{} is covered by {}", FullPath(object), FullPath(*hit));
}

std::vector<Vec2> AllTapPoints() {
    std::vector<Vec2> points;
    for (const Collider* collider : World::Get().FindAll<Collider>()) {
        if (const std::optional<Vec2> point = TapPointOf(collider->Object())) points.push_back(*point);
    }
    return points;
}

bool IsVisible(std::string_view path) {
    return std::ranges::any_of(FindByPath(path), [](GameObject* object) {
        // Inactive widgets are included so that an object whose widgets are all switched off is
        // not mistaken for one that has none, which counts as visible simply by being active.
        const std::vector<Widget*> widgets = object->GetAllInChildren<Widget>(Inactive::Include);
        return widgets.empty() || std::ranges::any_of(widgets, [](const Widget* widget) { return IsSeen(*widget); });
    });
}

// Matches without a label are skipped. The text need not be visible, and an empty result means
// either an empty label or none at all.
std::string TextAt(std::string_view path) {
    for (const GameObject* object : FindByPath(path)) {
        if (const auto* label = object->GetInChildren<Label>()) return OneLine(*label);
    }
    return {};
}

std::string VisibleTexts() {
    std::vector<std::string> texts;
    for (const Label* label : World::Get().FindAll<Label>()) {
        if (!label->Text().empty() && IsSeen(*label)) texts.push_back(OneLine(*label));
    }
    return fmt::format("{}", fmt::join(texts, " | "));
}

std::set<std::string> AllDialogs() {
    std::set<std::string> names;
    for (const std::string& path : Resources::Get().TemplatePaths()) {
        if (path.starts_with("Prefabs/GUI/") || path.starts_with("Prefabs/Services/")) {
            // Only the last part of the path is kept, the name that OpenDialogs looks for:
            // "Prefabs/GUI/UILuckyGold" gives "UILuckyGold".
            names.insert(path.substr(path.rfind('/') + 1));
        }
    }
    return names;
}

std::set<std::string> OpenDialogs() {
    const std::set<std::string> dialogs = AllDialogs();
    std::set<std::string> open;
    World::Get().Walk(Inactive::Skip, [&](GameObject& object) {
        // The first widget found stands for the whole dialog, so one that is active but faded out
        // or off the screen does not count as open.
        const Widget* face = dialogs.contains(object.Name()) ? object.GetInChildren<Widget>() : nullptr;
        if (face && IsSeen(*face)) open.insert(object.Name());
    });
    return open;
}

}  // namespace sb::play
