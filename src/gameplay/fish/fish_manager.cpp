/*
 * Loads the templates of fish and formations by id and lends out pooled objects made from them.
 * Both managers share the lookup and its once-only warning. The fish manager also enters what it
 * lends in a slotted live set, which is what a gun walks to find its targets, and strikes it out
 * again when the fish is collected. Awake has to run before the first spawn, since it fills the
 * templates and finds the pool.
 */
#include "gameplay/fish/fish_manager.h"

#include <algorithm>

#include "data/config_manager.h"
#include "engine/core/log.h"
#include "engine/resources.h"

namespace sb {
namespace {

using Prefabs = std::map<int, const Template*>;

template <class Table>
void LoadPrefabs(Prefabs& prefabs, const Table* table, const std::string& folder) {
    if (!table) return;
    for (const auto& record : *table) {
        // An id that is already present keeps its entry.
        if (!prefabs.contains(record.id)) prefabs[record.id] = Resources::Get().LoadTemplate(folder + record.name);
    }
}

// Tells of each id without a template once, however often it is asked for.
GameObject* SpawnPrefab(Pool& pool, const Prefabs& prefabs, int id, std::set<int>& told) {
    const auto prefab = prefabs.find(id);
    if (prefab != prefabs.end() && prefab->second) return &pool.Spawn(*prefab->second);
    if (told.insert(id).second) Log::Warning("The pool \"{}\" has no template for id {}", pool.Name(), id);
    return nullptr;
}

}  // namespace

void FishSet::Add(KyFish& fish) {
    if (Contains(fish)) return;
    if (freeSlots_.empty()) {
        slots_.emplace_back(fish);
        // Room for one free entry per slot is set aside here, so Remove never has to allocate.
        freeSlots_.reserve(slots_.capacity());
    } else {
        // With slots 0, 1 and 2 taken, removing 0 and then 1 sends the next newcomer to 1 and the
        // one after it to 0.
        slots_[freeSlots_.back()] = fish;
        freeSlots_.pop_back();
    }
}

void FishSet::Remove(const KyFish& fish) {
    const auto slot = std::ranges::find(slots_, &fish, &Ref<KyFish>::Get);
    if (slot == slots_.end()) return;
    *slot = nullptr;
    // The slot is emptied but not erased, so the other fish keep their indices and a walk in
    // progress neither skips nor repeats them.
    freeSlots_.push_back(slot - slots_.begin());
}

bool FishSet::Contains(const KyFish& fish) const {
    return std::ranges::find(slots_, &fish, &Ref<KyFish>::Get) != slots_.end();
}

void KyFishManager::Awake() {
    LoadPrefabs(fishPrefabs, ConfigManager::configFish.get(), "Prefabs/Fish/");
    fishPool = Pool::Named("fishes");
    camera_ = Camera::Main();
}

KyFish* KyFishManager::SpawnFish(int fishID) {
    GameObject* object = SpawnPrefab(*fishPool, fishPrefabs, fishID, unknownIDs_);
    KyFish* fish = object ? object->Get<KyFish>() : nullptr;
    if (!fish) return nullptr;
    fish->manager = this;
    // A fish without a view is still handed out, but it never enters the live set, so bullets
    // cannot find it.
    if (fish->viewType != KyFishViewType::None) activeFishes_.Add(*fish);
    return fish;
}

void KyFishManager::CollectFish(KyFish& fish) {
    // Collecting a fish a second time does nothing, as its object is already inactive.
    if (!fish.Object().IsActiveSelf()) return;
    fishPool->Despawn(fish.Object());
    activeFishes_.Remove(fish);
}

void KyFishGroupManager::Awake() {
    LoadPrefabs(fishGroupPrefabs, ConfigManager::configFishGroup.get(), "Prefabs/FishGroup/");
    fishGroupPool = Pool::Named("fishgroups");
}

GameObject* KyFishGroupManager::SpawnFishGroup(int groupID) {
    return SpawnPrefab(*fishGroupPool, fishGroupPrefabs, groupID, unknownIDs_);
}

void KyFishGroupManager::CollectFishGroup(GameObject& fishGroup) {
    if (fishGroup.IsActiveSelf()) fishGroupPool->Despawn(fishGroup);
}

}  // namespace sb
