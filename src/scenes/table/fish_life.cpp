#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/json_number.h"
#include "engine/core/log.h"
#include "engine/render/animated_sprite.h"
#include "engine/resources.h"
#include "gameplay/fish/fish_manager.h"
#include "gameplay/seasons/season_manager.h"
#include "scenes/common/stage.h"
#include "scenes/table/sea.h"

namespace sb {
namespace {

using Json = nlohmann::json;

// Larger creatures swim above smaller ones: one step of depth for so many pixels of width.
constexpr float kPixelsPerDepth = 8;

// Some twelve times the largest formation of the game. Beyond it the members would crowd the table past what it can
// draw in a frame, and set out at once by the thousand.
constexpr std::size_t kMostMembers = 256;

// Room for a formation of the most members, each with a few events; the game's files are a hundredth of it. A table
// reads them all as it opens, and a larger one would stall that frame in the reading alone.
constexpr std::size_t kLargestFile = 256 * 1024;

template <class Enum>
using Names = std::initializer_list<std::pair<std::string_view, Enum>>;

const Names<FGType> kTypes{
    {"normal", FGType::GROUP_NORMAL}, {"loop", FGType::GROUP_LOOP}, {"action", FGType::GROUP_ACTION}};
const Names<FishSpeed> kSpeeds{{"parent", FishSpeed::PARENT},
                               {"slow", FishSpeed::MINIMUM},
                               {"normal", FishSpeed::NORMAL},
                               {"fast", FishSpeed::MAXIMUM}};
const Names<FGKindEvent> kEvents{{"velocity", FGKindEvent::VELOCITY},
                                 {"stop", FGKindEvent::STOP},
                                 {"start", FGKindEvent::START},
                                 {"lose", FGKindEvent::LOSE},
                                 {"curve", FGKindEvent::CURVE}};

template <class Enum>
Enum Named(Names<Enum> names, const std::string& name) {
    const auto found = std::ranges::find(names, name, &Names<Enum>::value_type::first);
    if (found == names.end()) throw std::invalid_argument("unknown word \"" + name + '"');
    return found->second;
}

Vec3 OnTable(const Json& point) {
    return {FloatOf(point.at(0)), 0, FloatOf(point.at(1))};
}

Template::Builder ReadFish(const Json& file) {
    std::vector<FastColliderNode> capsules;
    for (const Json& capsule : file.at("capsules")) {
        capsules.push_back({.name = capsule.at("name"),
                            .firstPt = OnTable(capsule.at("first")),
                            .lastPt = OnTable(capsule.at("last")),
                            .radius = FloatOf(capsule.at("radius"))});
        // Nothing could hit it, and every shot at it would be lost.
        if (!(capsules.back().radius >= 0)) {
            throw std::invalid_argument("the radius of its capsule \"" + capsules.back().name + "\" is below 0");
        }
    }
    if (capsules.empty()) throw std::invalid_argument("it has no capsules");
    const std::string spriteName = file.at("sprite");
    const float speed = FloatOf(file.at("speed"));
    if (speed <= 0) throw std::invalid_argument("a fish without speed would never leave");

    return [=](GameObject& root) {
        auto& sprite = root.Add<AnimatedSprite>(spriteName, TableDepth::kFish);
        if (sprite.Sheet()) sprite.depth += static_cast<int>(sprite.Sheet()->size.x / kPixelsPerDepth);
        for (FastColliderNode& capsule : root.Add<FastCollider>().colliderNodes = capsules) capsule.transform = root;
        root.Add<KyFish>().speed = speed;
    };
}

std::vector<FGCustomEvent> ReadEvents(const Json& owner) {
    std::vector<FGCustomEvent> events;
    for (const Json& event : owner.value("events", Json::array())) {
        events.push_back({.fGKindEvent = Named(kEvents, event.at("do")),
                          .velocityChange = FloatOf(event, "factor", 1),
                          .distanceEvent = FloatOf(event.at("at")),
                          .heightSin = FloatOf(event, "weave", 0),
                          .loopSin = IntOf(event, "cycles", 0)});
    }
    return events;
}

Template::Builder ReadFormation(const Json& file) {
    struct Slot {
        Vec3 place;
        float delay;
        float weave;
        int cycles;
        FishSpeed speed;
        std::vector<FGCustomEvent> events;
    };
    const Json& slotList = file.at("slots");
    if (slotList.size() > kMostMembers) {
        throw std::length_error(
            fmt::format("it has {} slots, more than the {} that a table can show", slotList.size(), kMostMembers));
    }
    std::vector<Slot> slots;
    for (const Json& slot : slotList) {
        slots.push_back({{FloatOf(slot, "ahead", 0), 0, FloatOf(slot, "right", 0)},
                         FloatOf(slot, "delay", 0),
                         FloatOf(slot, "weave", 0),
                         IntOf(slot, "cycles", 2),
                         Named(kSpeeds, slot.value("speed", "parent")),
                         ReadEvents(slot)});
    }
    if (slots.empty()) throw std::invalid_argument("it has no slots");
    const FGType type = Named(kTypes, file.value("type", "normal"));
    const FishSpeed speed = Named(kSpeeds, file.value("speed", "normal"));
    const std::vector<FGCustomEvent> events = ReadEvents(file);

    return [=](GameObject& root) {
        auto& info = root.Add<FGCustomInfo>();
        info.fgType = type;
        info.baseSpeed = speed;
        info.customEvent = events;
        for (const Slot& slot : slots) {
            auto& node = root.AddChild("Slot").SetLocalPosition(slot.place).Add<FGCustomNode>();
            node.timeAppear = slot.delay;
            node.heightSin = slot.weave;
            node.loopSin = slot.cycles;
            node.fishSpeed = slot.speed;
            node.customEvent = slot.events;
        }
    };
}

// A file is read and checked once, when its template is first asked for; a faulty one gives no template.
void RegisterFolder(Resources& resources, const std::string& folder, Template::Builder (*read)(const Json&)) {
    resources.RegisterTemplateFolder(folder, [&resources, folder, read](const std::string& name) -> Template::Builder {
        const std::optional<Json> file = resources.LoadJson(folder + name, kLargestFile);
        try {
            return file ? read(*file) : nullptr;
        } catch (const std::exception& error) {
            Log::Error("{}{}.json is left out: {}", folder, name, error.what());
            return nullptr;
        }
    });
}

}  // namespace

void RegisterFishTemplates(Resources& resources) {
    RegisterFolder(resources, "Prefabs/Fish/", ReadFish);
    RegisterFolder(resources, "Prefabs/FishGroup/", ReadFormation);
    resources.RegisterTemplate("Prefabs/Others/season", [](GameObject& root) { root.Add<KyFishSeason>(); });
}

void AddFishLife() {
    AddPool("fishes");
    AddPool("fishgroups");
    GameObject::Create("KyFishManager").Add<KyFishManager>();
    GameObject::Create("KyFishGroupManager").Add<KyFishGroupManager>();
    GameObject::Create("KyFishSeasonManager").Add<KyFishSeasonManager>();
}

}  // namespace sb
