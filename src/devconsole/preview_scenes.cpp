#include "devconsole/preview_scenes.h"

#include <algorithm>
#include <cmath>

#include "data/config_manager.h"
#include "devconsole/fish_sprite_setup.h"
#include "devconsole/formation_designer.h"
#include "engine/engine.h"
#include "engine/render/animated_sprite.h"
#include "engine/ui/label.h"
#include "framework/toolkit/gui.h"
#include "scenes/common/stage.h"
#include "scenes/common/theme.h"
#include "scenes/table/sea.h"

namespace sb {
namespace {

constexpr Color kPlainBackground = Color::Hex(0x18222D);
// Where the creatures are laid out, in pixels from the middle of the screen.
constexpr Rect kGallery{{-640, -356}, {640, 330}};
constexpr float kCaptionSize = 15;
// Far enough out, and to the left, for a whole weave.
constexpr float kFormationViewSize = 19;
constexpr Vec3 kFormationOrigin{-9, 0, 0};

class SceneButton final : public Component {
public:
    SceneButton(const GRect& rect, std::string text, std::string scene)
        : rect_(rect), text_(std::move(text)), scene_(std::move(scene)) {}

    void OnGUI() override {
        if (Gui::Get().Button(rect_, text_)) World::Get().LoadScene(scene_);
    }

private:
    GRect rect_;
    std::string text_;
    std::string scene_;
};

// Room round each creature, and below it for its name, in pixels.
constexpr float kGap = 16;
constexpr float kCaptionRoom = kCaptionSize + 8;
// Creatures are shown smaller, all by as much, only when they would not all fit at their size.
constexpr float kShrinkStep = 0.95f;
constexpr float kSmallest = 0.1f;

struct Creature {
    GameObject* object;
    const SpriteSheet* sheet;
    Label* caption;
};

// A row of creatures, and the room they take at some scale.
struct Shelf {
    std::vector<const Creature*> creatures;
    Vec2 size{0};
};

// A name that is wider than its picture widens its room.
Vec2 RoomOf(const Creature& creature, float scale) {
    const Vec2 picture = creature.sheet->size * scale;
    return Vec2(std::max(picture.x, creature.caption->Layout().Width() * creature.caption->FittedFontSize()),
                picture.y) +
           Vec2(kGap, kGap + kCaptionRoom);
}

// Rows in the table's order, each as long as the width allows.
std::vector<Shelf> Shelve(const std::vector<Creature>& creatures, float scale, float width) {
    std::vector<Shelf> shelves;
    for (const Creature& creature : creatures) {
        const Vec2 room = RoomOf(creature, scale);
        if (shelves.empty() || shelves.back().size.x + room.x > width) shelves.emplace_back();
        Shelf& shelf = shelves.back();
        shelf.creatures.push_back(&creature);
        shelf.size = {shelf.size.x + room.x, std::max(shelf.size.y, room.y)};
    }
    return shelves;
}

bool Fits(const std::vector<Shelf>& shelves, Vec2 size) {
    float height = 0;
    for (const Shelf& shelf : shelves) {
        if (shelf.size.x > size.x) return false;
        height += shelf.size.y;
    }
    return height <= size.y;
}

// Every creature whole within the gallery, clear of its neighbours and of their names, the spare room shared out.
void LayOut(const std::vector<Creature>& creatures, const Rect& gallery) {
    float scale = 1;
    std::vector<Shelf> shelves = Shelve(creatures, scale, gallery.Size().x);
    while (!Fits(shelves, gallery.Size()) && scale > kSmallest) {
        scale *= kShrinkStep;
        shelves = Shelve(creatures, scale, gallery.Size().x);
    }
    // As many rows, but of even lengths, so that the last is not left nearly empty.
    float length = 0;
    for (const Creature& creature : creatures) length += RoomOf(creature, scale).x;
    for (float width = length / static_cast<float>(shelves.size()); width < gallery.Size().x; width *= 1.02f) {
        std::vector<Shelf> even = Shelve(creatures, scale, width);
        if (even.size() > shelves.size()) continue;
        if (Fits(even, gallery.Size())) shelves = std::move(even);
        break;
    }
    float height = 0;
    for (const Shelf& shelf : shelves) height += shelf.size.y;
    const float rowSpare = std::max(0.0f, gallery.Size().y - height) / static_cast<float>(shelves.size());

    float top = gallery.max.y;
    for (const Shelf& shelf : shelves) {
        const float rowHeight = shelf.size.y + rowSpare;
        const float spare =
            std::max(0.0f, gallery.Size().x - shelf.size.x) / static_cast<float>(shelf.creatures.size());
        float left = gallery.min.x;
        for (const Creature* creature : shelf.creatures) {
            const Vec2 picture = creature->sheet->size * scale;
            const float width = RoomOf(*creature, scale).x + spare;
            const Vec2 centre{left + width / 2, top - (rowHeight - kCaptionRoom) / 2};
            const Vec2 place = (centre + (creature->sheet->pivot - creature->sheet->size / 2.0f) * scale) /
                               AnimatedSprite::kPixelsPerUnit;
            creature->object->SetLocalPosition({place.x, 0, place.y});
            creature->object->SetLocalScale(creature->object->LocalScale() * scale);
            const float captionAt = centre.y - picture.y / 2 - kCaptionRoom / 2;
            creature->caption->Object().SetLocalPosition({centre.x, captionAt, 0});
            left += width;
        }
        top -= rowHeight;
    }
}

void BuildSpritePreview() {
    ConfigManager::Init1();
    AddTableCamera("Main Camera").backgroundColor = kPlainBackground;
    AddUiCamera();
    GameObject& captions = AddUiRoot("Captions");

    std::vector<Creature> creatures;
    for (const ConfigFishRecord& fish : ConfigManager::configFish->Records()) {
        const Template* source = Resources::Get().LoadTemplate("Prefabs/Fish/" + fish.name);
        if (!source) continue;
        GameObject& creature = source->Instantiate();
        const AnimatedSprite* sprite = creature.Get<AnimatedSprite>();
        if (!sprite || !sprite->Sheet()) continue;
        creatures.push_back(
            {&creature, sprite->Sheet(), &theme::Caption(captions, fish.name, fish.name, {.size = kCaptionSize})});
    }
    LayOut(creatures, kGallery);

    GameObject& controls = GameObject::Create("Preview");
    controls.Add<FishSpriteSetup>().background = AddSea("sea_single");
    controls.Add<SceneButton>(GRect{185, 5, 105, 30}, "Formations", kFormationPreviewScene);
}

void BuildFormationPreview() {
    ConfigManager::Init1();
    Camera& camera = AddTableCamera("Main Camera");
    camera.backgroundColor = kPlainBackground;
    camera.orthographicSize = kFormationViewSize;

    GameObject& controls = GameObject::Create("Preview").SetLocalPosition(kFormationOrigin);
    controls.Add<SceneButton>(GRect{5, 5, 105, 30}, "Creatures", kSpritePreviewScene);
    auto& designer = controls.Add<FormationDesigner>();
    designer.viewer = camera;
    std::vector<std::string>& names = designer.formations;
    for (const ConfigFishGroupRecord& group : *ConfigManager::configFishGroup) names.push_back(group.name);
    std::ranges::sort(names);
    names.erase(std::unique(names.begin(), names.end()), names.end());
}

}  // namespace

void RegisterPreviewScenes(Engine& engine) {
    engine.world.RegisterScene(kSpritePreviewScene, BuildSpritePreview);
    engine.world.RegisterScene(kFormationPreviewScene, BuildFormationPreview);
}

}  // namespace sb
