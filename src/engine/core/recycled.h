#pragma once

#include <cstddef>

namespace sb {

// Base of small things that come and go all through play, such as tweens and routines. Their memory is handed round
// instead of going back to the heap, so a steady frame allocates nothing. Main thread only.
struct Recycled {
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size);
};

}  // namespace sb
