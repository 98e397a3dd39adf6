// A named mutex per COM port: Windows drops it with the last handle, so a crash never leaves
// the board locked. "Local\" keeps it to this logon session, where the window runs.
#include <windows.h>

#include "link/port_lock.h"
#include "link/port_map.h"

namespace vudizoda {
namespace {

class MutexLock final : public FileLock {
public:
    explicit MutexLock(HANDLE mutex) : m_mutex(mutex) {}
    ~MutexLock() override { ::CloseHandle(m_mutex); }

private:
    HANDLE m_mutex;
};

class MutexLocks final : public PortLocks {
public:
    Result<PortClaim> claim(int number) override {
        const std::wstring name = L"Local\\vudizoda-COM" + std::to_wstring(number);
        HANDLE mutex = ::CreateMutexW(nullptr, FALSE, name.c_str());
        if (!mutex)
            return Result<PortClaim>::failure("cannot make the lock of COM" +
                                              std::to_string(number) + " (error " +
                                              std::to_string(::GetLastError()) + ")");
        PortClaim claim;
        if (::GetLastError() == ERROR_ALREADY_EXISTS) {
            ::CloseHandle(mutex);
            claim.held_elsewhere = true;
            return claim;
        }
        claim.lock = std::make_unique<MutexLock>(mutex);
        return claim;
    }
    std::string device(int number) const override { return windows_port_device(number); }
};

}  // namespace

std::unique_ptr<PortLocks> make_system_port_locks(const PortMap&) {
    return std::make_unique<MutexLocks>();
}

}  // namespace vudizoda
