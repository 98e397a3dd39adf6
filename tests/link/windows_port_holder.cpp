// Holds a file open unshared, as another program holds a COM port, until it is ended. Once it
// holds the file it sets the named event given as its second argument and prints "held".
#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return 2;
    HANDLE file = CreateFileW(argv[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 3;
    HANDLE held = CreateEventW(nullptr, TRUE, FALSE, argv[2]);
    if (!held) return 4;
    SetEvent(held);
    std::puts("held");
    std::fflush(stdout);
    Sleep(120000);
    return 0;
}
