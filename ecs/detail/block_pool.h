#pragma once

#include <cstddef>
#include <new>

namespace ecs::detail {

// The memory of entity objects and component instances: fixed-size blocks carved one after
// another from large chunks, one free list per size (in steps of 8 bytes, up to kLargest).
// Objects of one size made one after another lie side by side without allocator headers, so a
// group's members and their components of one kind fill whole cache lines. Chunks are kept for
// the life of the process; a freed block waits for the next object of its size. Sizes above
// kLargest, and sanitizer builds (which need every object to be its own allocation), use the
// global operator new. Thread-safe.
inline constexpr std::size_t kLargestPooledBlock = 512;
void* allocateBlock(std::size_t size);
void freeBlock(void* p, std::size_t size) noexcept;

// The allocation functions of a class whose objects live in the block pool; the class must be
// deleted through a virtual destructor or as its own type, so that the size is the object's.
// Over-aligned objects use the global aligned forms; their delete drops the size, since the
// sized aligned global form is not declared where sized deallocation is off (clang's default).
#define ECS_BLOCK_POOLED_ALLOCATION                                                            \
    static void* operator new(std::size_t size) { return ::ecs::detail::allocateBlock(size); } \
    static void operator delete(void* p, std::size_t size) noexcept {                         \
        ::ecs::detail::freeBlock(p, size);                                                     \
    }                                                                                          \
    static void* operator new(std::size_t size, std::align_val_t a) {                         \
        return ::operator new(size, a);                                                        \
    }                                                                                          \
    static void operator delete(void* p, std::size_t, std::align_val_t a) noexcept {          \
        ::operator delete(p, a);                                                               \
    }                                                                                          \
    static void* operator new(std::size_t, void* place) noexcept { return place; }            \
    static void operator delete(void*, void*) noexcept {}

}  // namespace ecs::detail
