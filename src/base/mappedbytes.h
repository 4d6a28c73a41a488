#pragma once

// Bytes of an input that is read whole without knowing its size (a pipe), kept in memory mapped
// for them alone and grown in place: the kernel gives a larger mapping the same pages, moving
// them when it must without copying a byte. Holding N bytes so takes about N bytes of memory and
// address space at every moment, where a growing string holds its old and its new buffer at once
// and blocks joined at the end are held twice while they are joined.

#include <cstddef>
#include <string_view>

namespace kelvo {

class MappedBytes {
public:
    MappedBytes() = default;
    ~MappedBytes();
    MappedBytes(const MappedBytes &) = delete;
    MappedBytes &operator=(const MappedBytes &) = delete;

    std::string_view View() const { return {m_data, m_size}; }
    std::size_t Size() const { return m_size; }

    // Reads from the descriptor until it ends (ended) or `count` bytes have been appended; the
    // room grows by a quarter at a time and never beyond the `count` bytes asked for. False when
    // a read fails (what was read stays); std::bad_alloc when no memory can be mapped.
    bool ReadFrom(int fd, std::size_t count, bool &ended);

    // Gives back the memory and holds nothing.
    void Clear();

private:
    // Room for `capacity` bytes in all (at least; whole pages).
    void Reserve(std::size_t capacity);

    char *m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

} // namespace kelvo
