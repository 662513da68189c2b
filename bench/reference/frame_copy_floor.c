/* The floor for touching a 1024x768 RGBA frame on this machine: one copy of a whole frame. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}
int main(void) {
    size_t n = 1024 * 768 * 4;
    char *a = malloc(n), *b = malloc(n);
    memset(a, 1, n);
    memset(b, 2, n);
    double best = 1e9;
    for (int r = 0; r < 200; r++) {
        double t0 = now();
        memcpy(b, a, n);
        a[r] = b[n - 1 - r];
        double d = now() - t0;
        if (d < best) best = d;
    }
    printf("one 1024x768x4 frame copy: %.3f ms (%.1f GB/s)\n", best * 1e3, n / best / 1e9);
    return 0;
}
