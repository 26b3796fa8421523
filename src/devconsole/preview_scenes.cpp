#include "devconsole/preview_scenes.h"

#include <algorithm>
#include <cmath>

#include "data/config_manager.h"
#include "devconsole/fish_sprite_setup.h"
#include "devconsole/formation_designer.h"
#include "engine/engine.h"
#include "engine/render/animated_sprite.h"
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

void AddCreature(const ConfigFishRecord& fish, const Rect& cell, GameObject& captions) {
    const Template* source = Resources::Get().LoadTemplate("Prefabs/Fish/" + fish.name);
    if (!source) return;
    GameObject& creature = source->Instantiate();
    const SpriteSheet* sheet = creature.Get<AnimatedSprite>()->Sheet();
    if (!sheet) return;
    const Vec2 place = (cell.Centre() + sheet->pivot - sheet->size / 2.0f) / AnimatedSprite::kPixelsPerUnit;
    creature.SetLocalPosition({place.x, 0, place.y});
    theme::Caption(captions, fish.name, fish.name,
                   {.at = {cell.Centre().x, cell.min.y + kCaptionSize / 2}, .size = kCaptionSize});
}

void BuildSpritePreview() {
    ConfigManager::Init1();
    AddTableCamera("Main Camera").backgroundColor = kPlainBackground;
    AddUiCamera();
    GameObject& captions = AddUiRoot("Captions");

    const auto& kinds = ConfigManager::configFish->Records();
    const int side = static_cast<int>(std::ceil(std::sqrt(kinds.size())));
    for (int i = 0; const ConfigFishRecord& fish : kinds) {
        const Vec2 cell(i % side, side - 1 - i / side);
        const auto cells = static_cast<float>(side);
        AddCreature(fish, {kGallery.At(cell / cells), kGallery.At((cell + 1.0f) / cells)}, captions);
        ++i;
    }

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
