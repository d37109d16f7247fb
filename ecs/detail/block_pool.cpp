/*
 * Serves small blocks from one free list per size and leaves larger ones to the global operator
 * new. allocateBlock() prefers a freed block and otherwise carves the next one from the current
 * chunk of its size class. freeBlock() finds the same class from the size alone, so both calls
 * must be given the same size. One mutex guards all classes.
 */
#include "ecs/detail/block_pool.h"

#include <array>
#include <mutex>

namespace ecs::detail {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kOwnBlocks = false;
#else
constexpr bool kOwnBlocks = true;
#endif
#else
constexpr bool kOwnBlocks = true;
#endif

constexpr std::size_t kStep = 8;
constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr std::align_val_t kChunkAlignment{64};

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    char* next = nullptr;  // the unused rest of the current chunk
    char* end = nullptr;
};

struct Pool {
    std::mutex mutex;
    std::array<SizeClass, kLargestPooledBlock / kStep + 1> classes;
};

Pool& pool() {
    // Never destroyed: objects may be freed by other static destructors.
    static Pool* const instance = new Pool;
    return *instance;
}

// Rounds up to a multiple of 8, so 20 becomes 24 and uses class 3. Size 0 still gets a full step.
std::size_t stride(std::size_t size) {
    return size == 0 ? kStep : (size + kStep - 1) / kStep * kStep;
}

}  // namespace

void* allocateBlock(std::size_t size) {
    if (!kOwnBlocks || size > kLargestPooledBlock) {
        return ::operator new(size);
    }
    const std::size_t bytes = stride(size);
    Pool& p = pool();
    std::lock_guard lock(p.mutex);
    SizeClass& c = p.classes[bytes / kStep];
    if (FreeBlock* block = c.free) {
        c.free = block->next;
        return block;
    }
    if (c.next == nullptr || static_cast<std::size_t>(c.end - c.next) < bytes) {
        c.next = static_cast<char*>(::operator new(kChunkBytes, kChunkAlignment));
        // Only whole blocks count: 24-byte blocks end at 2730 * 24 = 65520 of 65536 bytes.
        c.end = c.next + kChunkBytes / bytes * bytes;
    }
    void* block = c.next;
    c.next += bytes;
    return block;
}

void freeBlock(void* p, std::size_t size) noexcept {
    if (p == nullptr) {
        return;
    }
    if (!kOwnBlocks || size > kLargestPooledBlock) {
        ::operator delete(p);
        return;
    }
    Pool& pl = pool();
    std::lock_guard lock(pl.mutex);
    SizeClass& c = pl.classes[stride(size) / kStep];
    // The link is stored in the freed block itself, so freeing allocates nothing.
    c.free = new (p) FreeBlock{c.free};
}

}  // namespace ecs::detail
