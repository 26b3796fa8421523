/*
 * Hands each Referable a slot in one table of counters and raises the counter when the object
 * expires. A Ref compares its stored number with the slot's, so it never touches a dead target,
 * and a reused slot keeps its raised counter.
 */
#include "engine/core/ref.h"

#include <stdexcept>

#include "engine/core/type_name.h"

namespace sb {
namespace {

struct SlotTable {
    std::vector<std::uint32_t> generations;
    std::vector<std::uint32_t> free;
};

SlotTable& Slots() {
    static auto* table = new SlotTable;
    return *table;
}

}  // namespace

Referable::Referable() {
    SlotTable& slots = Slots();
    if (slots.free.empty()) {
        slot_ = static_cast<std::uint32_t>(slots.generations.size());
        slots.generations.push_back(0);
        // Growing the vector may move its storage, so the pointer that Refs read through is taken
        // again.
        generations_ = slots.generations.data();
    } else {
        slot_ = slots.free.back();
        slots.free.pop_back();
    }
    generation_ = generations_[slot_];
}

Referable::~Referable() {
    ExpireRefs();
    Slots().free.push_back(slot_);
}

void Referable::ExpireRefs() {
    // Set from the object's own number, not incremented, so an early call and then the destructor
    // both turn 4 into 5.
    generations_[slot_] = generation_ + 1;
}

void Referable::ThrowEmpty(const std::type_info& refType) {
    throw std::logic_error("empty " + TypeName(refType));
}

}  // namespace sb
