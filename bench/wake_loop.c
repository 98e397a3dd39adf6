/* The floor: a C program that does nothing but wake once a second. */
#include <time.h>

int main(void) {
    const struct timespec second = {1, 0};
    for (;;) nanosleep(&second, 0);
}
