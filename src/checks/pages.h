#pragma once

// Memory straight from the system, given back whole when it goes: the memory test's buffer
// must not linger in the heap between feed cycles, which a plain allocation of its size does
// once the allocator has seen it freed.

#include <cstddef>
#include <span>

namespace vudizoda {

class Pages {
public:
    // Throws std::bad_alloc when the system has no pages to give.
    explicit Pages(std::size_t bytes);
    ~Pages();
    Pages(const Pages&) = delete;
    Pages& operator=(const Pages&) = delete;

    std::span<unsigned char> bytes() { return {m_data, m_size}; }

private:
    unsigned char* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_mapped = 0;  // what the system gave, which may be more than m_size
};

}  // namespace vudizoda
