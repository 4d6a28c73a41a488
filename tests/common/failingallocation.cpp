#include "failingallocation.h"

#include <cstdint>
#include <cstdlib>
#include <new>

// Every form of operator new and delete that pairs with the plain ones is replaced, so that what
// one of them allocates the other frees (a sanitizer's own sized delete would report memory from
// malloc as freed by the wrong function). The aligned forms stay the library's, in pairs of their
// own.

namespace {

// The allocations on this thread to let through before the one that fails; none fails while
// it is the largest count.
constexpr std::uint64_t Never = UINT64_MAX;
thread_local std::uint64_t before = Never;

void *Allocate(std::size_t size)
{
    if (before != Never) {
        if (before == 0) {
            before = Never;
            throw std::bad_alloc();
        }
        --before;
    }
    if (void *p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

} // namespace

namespace kelvo::testalloc {

void FailNextAllocationOnThisThread()
{
    before = 0;
}

void FailAllocationAfterOnThisThread(std::uint64_t count)
{
    before = count;
}

bool AllocationFailed()
{
    return before == Never;
}

void FailNoAllocationOnThisThread()
{
    before = Never;
}

} // namespace kelvo::testalloc

void *operator new(std::size_t size)
{
    return Allocate(size);
}

void *operator new[](std::size_t size)
{
    return Allocate(size);
}

void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    try {
        return Allocate(size);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    try {
        return Allocate(size);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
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

void operator delete(void *p, const std::nothrow_t &) noexcept
{
    std::free(p);
}

void operator delete[](void *p, const std::nothrow_t &) noexcept
{
    std::free(p);
}
