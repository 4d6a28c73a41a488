#include "base/mappedbytes.h"

#include "base/fileutils.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace kelvo {

MappedBytes::~MappedBytes()
{
    Clear();
}

void MappedBytes::Clear()
{
    if (m_data != nullptr) {
        ::munmap(m_data, m_capacity);
    }
    m_data = nullptr;
    m_size = 0;
    m_capacity = 0;
}

void MappedBytes::Reserve(std::size_t capacity)
{
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    if (capacity > SIZE_MAX - page) {
        throw std::bad_alloc();
    }
    capacity = (capacity + page - 1) / page * page;
    if (capacity <= m_capacity) {
        return;
    }
    void *grown = m_data == nullptr ? ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE,
                                             MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                                    : ::mremap(m_data, m_capacity, capacity, MREMAP_MAYMOVE);
    if (grown == MAP_FAILED) {
        throw std::bad_alloc();
    }
    m_data = static_cast<char *>(grown);
    m_capacity = capacity;
}

bool MappedBytes::ReadFrom(int fd, std::size_t count, bool &ended)
{
    ended = false;
    constexpr std::size_t FirstRoom = std::size_t{1} << 16;
    const std::size_t wanted = count > SIZE_MAX - m_size ? SIZE_MAX : m_size + count;
    std::size_t got = 0;
    while (got < count) {
        if (m_size == m_capacity) {
            const std::size_t grown = std::max(FirstRoom, m_capacity + m_capacity / 4);
            Reserve(std::min(grown, wanted));
        }
        const std::size_t room = std::min(m_capacity - m_size, count - got);
        std::size_t filled = 0;
        const bool ok = ReadUpTo(fd, m_data + m_size, room, filled, ended);
        m_size += filled;
        got += filled;
        if (!ok) {
            return false;
        }
        if (ended) {
            return true;
        }
    }
    return true;
}

} // namespace kelvo
