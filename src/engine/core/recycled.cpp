#include "engine/core/recycled.h"

#include <memory_resource>

namespace sb {
namespace {

std::pmr::memory_resource& Store() {
#ifdef __SANITIZE_ADDRESS__
    // Memory that is handed round would hide a use after free from the sanitizer.
    return *std::pmr::new_delete_resource();
#else
    static std::pmr::unsynchronized_pool_resource pool;
    return pool;
#endif
}

}  // namespace

void* Recycled::operator new(std::size_t size) {
    return Store().allocate(size);
}

void Recycled::operator delete(void* memory, std::size_t size) {
    Store().deallocate(memory, size);
}

}  // namespace sb
