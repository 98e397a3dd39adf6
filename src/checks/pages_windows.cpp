/*
 * Gets the buffer from VirtualAlloc, reserved and committed at once, and releases the whole region
 * again with MEM_RELEASE.
 */
#include <windows.h>

#include <new>

#include "checks/pages.h"

namespace vudizoda {

Pages::Pages(std::size_t bytes) : m_size(bytes) {
    void* p = VirtualAlloc(nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!p) throw std::bad_alloc();
    m_data = static_cast<unsigned char*>(p);
    m_mapped = bytes;
}

Pages::~Pages() { VirtualFree(m_data, 0, MEM_RELEASE); }

}  // namespace vudizoda
