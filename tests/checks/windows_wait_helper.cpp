// A process for the process check to find: it only waits, until the test ends it.
#include <windows.h>

int main() {
    Sleep(120000);
    return 0;
}
