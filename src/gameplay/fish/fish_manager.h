#pragma once

#include <iterator>
#include <map>
#include <set>
#include <vector>

#include "engine/render/camera.h"
#include "engine/scene/pool.h"
#include "framework/singleton.h"
#include "gameplay/fish/fish.h"

namespace sb {

// The live fish, walked in the order of their slots: a newcomer takes the slot freed last, or else a new last one. That
// order decides which fish a bullet meets first. Fish may come and go during a walk.
class FishSet {
public:
    class Iterator {
    public:
        using value_type = KyFish;
        using difference_type = std::ptrdiff_t;

        explicit Iterator(const FishSet& set) : slots_(&set.slots_) { SkipFreeSlots(); }

        KyFish& operator*() const { return *(*slots_)[index_]; }
        Iterator& operator++() {
            ++index_;
            SkipFreeSlots();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return index_ >= slots_->size(); }

    private:
        void SkipFreeSlots() {
            while (index_ < slots_->size() && !(*slots_)[index_]) ++index_;
        }

        const std::vector<Ref<KyFish>>* slots_;
        std::size_t index_ = 0;
    };

    void Add(KyFish& fish);
    void Remove(const KyFish& fish);
    bool Contains(const KyFish& fish) const;
    int Count() const { return static_cast<int>(slots_.size() - freeSlots_.size()); }
    bool IsEmpty() const { return Count() == 0; }

    Iterator begin() const { return Iterator(*this); }
    std::default_sentinel_t end() const { return {}; }

private:
    std::vector<Ref<KyFish>> slots_;
    std::vector<std::size_t> freeSlots_;
};

// Hands out fish from the pool "fishes" and knows which are alive, the dying included.
class KyFishManager final : public SingletonMono<KyFishManager> {
public:
    // Alive from now on, so set it up at once. Null for a kind without a template.
    KyFish* SpawnFish(int fishID);
    void CollectFish(KyFish& fish);
    const FishSet& GetActiveFishes() const { return activeFishes_; }

    // The direction that the player sees as right: -X for one who sits across the table.
    Vec3 ScreenRight() const { return camera_ ? camera_->Object().Right() : kRight; }

    void Awake() override;

    std::map<int, const Template*> fishPrefabs;
    Ref<Pool> fishPool;

private:
    FishSet activeFishes_;
    Ref<Camera> camera_;
    // The kinds asked for in vain, which the log has told of.
    std::set<int> unknownIDs_;
};

// Lends out formations from the pool "fishgroups", for as long as their members are being spawned.
class KyFishGroupManager final : public SingletonMono<KyFishGroupManager> {
public:
    // Null for a formation without a template.
    GameObject* SpawnFishGroup(int groupID);
    void CollectFishGroup(GameObject& fishGroup);

    void Awake() override;

    std::map<int, const Template*> fishGroupPrefabs;
    Ref<Pool> fishGroupPool;

private:
    std::set<int> unknownIDs_;
};

}  // namespace sb
