#pragma once

// Counts every call of the global operator new in a benchmark program, so that a benchmark can
// report how many allocations one iteration makes. Include this header in exactly one source
// file of a program: it replaces the global allocation functions of that program.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace kelvo::bench {

inline std::atomic<std::uint64_t> allocationCount{0};

// Number of allocations made so far by the whole program.
inline std::uint64_t Allocations()
{
    return allocationCount.load(std::memory_order_relaxed);
}

} // namespace kelvo::bench

namespace kelvo::bench::detail {

inline void *CountedAlloc(std::size_t size)
{
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

inline void *CountedAlignedAlloc(std::size_t size, std::align_val_t align)
{
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    const auto alignment = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    if (void *p = std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded)) {
        return p;
    }
    throw std::bad_alloc();
}

} // namespace kelvo::bench::detail

void *operator new(std::size_t size)
{
    return kelvo::bench::detail::CountedAlloc(size);
}
void *operator new[](std::size_t size)
{
    return kelvo::bench::detail::CountedAlloc(size);
}
void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    try {
        return kelvo::bench::detail::CountedAlloc(size);
    } catch (...) {
        return nullptr;
    }
}
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    try {
        return kelvo::bench::detail::CountedAlloc(size);
    } catch (...) {
        return nullptr;
    }
}
void *operator new(std::size_t size, std::align_val_t align)
{
    return kelvo::bench::detail::CountedAlignedAlloc(size, align);
}
void *operator new[](std::size_t size, std::align_val_t align)
{
    return kelvo::bench::detail::CountedAlignedAlloc(size, align);
}

void operator delete(void *p) noexcept
{
    std::free(p);
}
void operator delete[](void *p) noexcept
{
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void *p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void *p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void *p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void *p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void *p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
