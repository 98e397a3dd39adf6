#include "checks/wmi_windows.h"

// clang-format off
#include <winsock2.h>
#include <windows.h>
// clang-format on
#include <oleauto.h>
#include <wbemidl.h>

#include "base/wide_text_windows.h"

namespace vudizoda {
namespace {

// Releases a COM interface at the end of a scope.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() {
        if (m_p) m_p->Release();
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    T* operator->() const { return m_p; }
    T* get() const { return m_p; }
    T** put() { return &m_p; }
    void** put_void() { return reinterpret_cast<void**>(&m_p); }

private:
    T* m_p = nullptr;
};

class Bstr {
public:
    explicit Bstr(const std::wstring& text)
        : m_b(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
    ~Bstr() { SysFreeString(m_b); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    operator BSTR() const { return m_b; }

private:
    BSTR m_b;
};

// COM for this thread, for the length of one query. A thread that already has COM in another
// apartment model (a Qt GUI thread has it single-threaded) keeps it; that is no failure.
class ComScope {
public:
    ComScope() : m_hr(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope() {
        if (SUCCEEDED(m_hr)) CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;
    bool usable() const { return SUCCEEDED(m_hr) || m_hr == RPC_E_CHANGED_MODE; }

private:
    HRESULT m_hr;
};

std::string value_text(const VARIANT& value) {
    switch (value.vt) {
        case VT_BSTR:
            return narrow(std::wstring_view(value.bstrVal, SysStringLen(value.bstrVal)));
        case VT_I4:
            return std::to_string(value.lVal);
        case VT_UI4:
            return std::to_string(value.ulVal);
        case VT_I2:
            return std::to_string(value.iVal);
        case VT_UI1:
            return std::to_string(value.bVal);
        case VT_BOOL:
            return value.boolVal ? "1" : "0";
        default:
            return {};
    }
}

std::optional<WmiRow> read_row(IWbemClassObject* object,
                               const std::vector<std::wstring>& properties) {
    WmiRow row;
    for (const std::wstring& property : properties) {
        VARIANT value;
        VariantInit(&value);
        if (FAILED(object->Get(property.c_str(), 0, &value, nullptr, nullptr))) return std::nullopt;
        row.push_back(value_text(value));
        VariantClear(&value);
    }
    return row;
}

}  // namespace

std::optional<std::vector<WmiRow>> wmi_query(const std::wstring& wql,
                                             const std::vector<std::wstring>& properties) {
    ComScope com;
    if (!com.usable()) return std::nullopt;

    ComPtr<IWbemLocator> locator;
    if (FAILED(CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator,
                                locator.put_void()))) {
        return std::nullopt;
    }
    ComPtr<IWbemServices> services;
    if (FAILED(locator->ConnectServer(Bstr(L"ROOT\\CIMV2"), nullptr, nullptr, nullptr, 0, nullptr,
                                      nullptr, services.put()))) {
        return std::nullopt;
    }
    // Impersonation, as the scripting moniker asks for; the process-wide defaults may not.
    // Where the service is no proxy (an in-process provider) there is nothing to set.
    CoSetProxyBlanket(services.get(), RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr,
                      RPC_C_AUTHN_LEVEL_CALL, RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE);
    ComPtr<IEnumWbemClassObject> result;
    if (FAILED(services->ExecQuery(Bstr(L"WQL"), Bstr(wql),
                                   WBEM_FLAG_FORWARD_ONLY | WBEM_FLAG_RETURN_IMMEDIATELY, nullptr,
                                   result.put()))) {
        return std::nullopt;
    }
    std::vector<WmiRow> rows;
    for (;;) {
        ComPtr<IWbemClassObject> object;
        ULONG returned = 0;
        // The end of the result is S_FALSE with nothing returned, not an error.
        const HRESULT hr =
            result->Next(static_cast<LONG>(WBEM_INFINITE), 1, object.put(), &returned);
        if (FAILED(hr)) return std::nullopt;
        if (returned == 0) break;
        auto row = read_row(object.get(), properties);
        if (!row) return std::nullopt;
        rows.push_back(std::move(*row));
    }
    return rows;
}

}  // namespace vudizoda
