#include <sys/mman.h>

#include <new>

#include "checks/pages.h"

namespace vudizoda {

Pages::Pages(std::size_t bytes) : m_size(bytes) {
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    m_data = static_cast<unsigned char*>(p);
}

Pages::~Pages() { munmap(m_data, m_size); }

}  // namespace vudizoda
