#include <sys/mman.h>

#include <cstdint>
#include <new>

#include "checks/pages.h"

namespace vudizoda {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t round_up(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

}  // namespace

// The buffer sits in huge-page aligned room the kernel may back with one 2 MiB page: a fresh
// megabyte of small pages costs 256 page faults and as much again to give back, several
// times what the test's own passes cost, once a minute for months. Where the system has no
// huge page to spare (or none at all) the same room simply gets small pages.
Pages::Pages(std::size_t bytes) : m_size(bytes) {
    const std::size_t room = round_up(bytes == 0 ? 1 : bytes, kHugePage);
    const std::size_t asked = room + kHugePage;  // slack to align the start
    void* p = mmap(nullptr, asked, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t aligned = round_up(start, kHugePage);
    const std::size_t head = aligned - start;
    if (head != 0) munmap(p, head);
    if (const std::size_t tail = asked - head - room; tail != 0)
        munmap(reinterpret_cast<void*>(aligned + room), tail);
    m_data = reinterpret_cast<unsigned char*>(aligned);
    m_mapped = room;
    madvise(m_data, m_mapped, MADV_HUGEPAGE);  // a hint: refused, small pages serve as well
}

Pages::~Pages() { munmap(m_data, m_mapped); }

}  // namespace vudizoda
