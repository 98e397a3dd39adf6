// A program with one visible window that answers messages until the named event given as its
// argument is set, and then never again. Exits 3 when it cannot make a window (no display).
#include <windows.h>

namespace {

LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM w, LPARAM l) {
    return DefWindowProcW(window, message, w, l);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    HANDLE stop = OpenEventW(SYNCHRONIZE, FALSE, argv[1]);
    if (!stop) return 2;

    WNDCLASSW window_class{};
    window_class.lpfnWndProc = window_proc;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = L"vdz_hung_window";
    RegisterClassW(&window_class);
    HWND window = CreateWindowExW(0, L"vdz_hung_window", L"vdz hung window", WS_OVERLAPPEDWINDOW, 0,
                                  0, 200, 100, nullptr, nullptr, window_class.hInstance, nullptr);
    if (!window) return 3;
    ShowWindow(window, SW_SHOW);

    for (;;) {
        const DWORD woke = MsgWaitForMultipleObjects(1, &stop, FALSE, INFINITE, QS_ALLINPUT);
        if (woke == WAIT_OBJECT_0) break;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    // Stops answering: messages queue up and nobody takes them.
    Sleep(INFINITE);
    return 0;
}
