/* The reference frame composited by pixman, the optimized software compositor under cairo and X:
 * a 1024x768 opaque background, 40 rotated and scaled 150x150 sprites with a soft alpha edge, and
 * 150 additive 30x30 particles. Prints the median frame time. Usage: reference_frame_pixman [frames]
 * [nearest|bilinear] [square|tight]. Each sprite is composited over a box around it: by default the
 * square that holds it at any rotation; "tight" takes the bounds of the sprite as it is turned in
 * that frame, as a renderer that knows its quads would, plus a pixel for the filter's reach.
 * Build: cc -O2 reference_frame_pixman.c $(pkg-config --cflags --libs pixman-1) -lm */
#include <math.h>
#include <pixman.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

/* The monotonic clock is not moved by changes to the system time, so differences between two
   readings are true durations in seconds. */
static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}
/* Compares instead of subtracting, because a difference of a few milliseconds, held in seconds,
   would become 0 as an int and the sort would treat the times as equal. */
static int cmp(const void* a, const void* b) {
    double x = *(const double*)a, y = *(const double*)b;
    return x < y ? -1 : x > y;
}

/* pixman draws straight from px and does not free it, so the buffer has to last as long as the
   image. */
static pixman_image_t* make(int w, int h, int round, uint32_t rgb) {
    uint32_t* px = malloc((size_t)w * h * 4);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            double dx = (x + 0.5 - w / 2.0) / (w / 2.0), dy = (y + 0.5 - h / 2.0) / (h / 2.0);
            double a = round ? fmax(0.0, fmin(1.0, (1.0 - sqrt(dx * dx + dy * dy)) * 4)) : 1.0;
            /* Alpha is rounded, but the colour channels below are truncated. For 0xe0a040 at 0.8
               of the radius alpha is 204 and the channels are 179, 128 and 51, packed as
               0xccb38033. */
            uint32_t A = (uint32_t)(a * 255 + 0.5);
            uint32_t r = ((rgb >> 16) & 255) * A / 255, g = ((rgb >> 8) & 255) * A / 255,
                     b = (rgb & 255) * A / 255;
            px[y * w + x] = (A << 24) | (r << 16) | (g << 8) | b;
        }
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, px, w * 4);
}

int main(int argc, char** argv) {
    int frames = argc > 1 ? atoi(argv[1]) : 300;
    pixman_filter_t filt =
        (argc > 2 && !strcmp(argv[2], "bilinear")) ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST;
    int tight = argc > 3 && !strcmp(argv[3], "tight");
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, 1024, 768, NULL, 0);
    pixman_image_t* bg = make(1024, 768, 0, 0x3060a0);
    pixman_image_t* spr = make(150, 150, 1, 0xe0a040);
    pixman_image_t* par = make(30, 30, 1, 0xffffff);
    pixman_image_set_filter(spr, filt, NULL, 0);
    srand(7);
    double sx[40], sy[40], rot[40], sc[40], px[150], py[150];
    for (int i = 0; i < 40; i++) {
        sx[i] = rand() % 900 + 60;
        sy[i] = rand() % 650 + 60;
        rot[i] = (rand() % 360) * M_PI / 180;
        sc[i] = 0.6 + (rand() % 80) / 100.0;
    }
    for (int i = 0; i < 150; i++) {
        px[i] = rand() % 1000;
        py[i] = rand() % 740;
    }
    double* t = malloc(sizeof(double) * frames);
    for (int f = 0; f < frames; f++) {
        double t0 = now();
        pixman_image_composite32(PIXMAN_OP_SRC, bg, NULL, dst, 0, 0, 0, 0, 0, 0, 1024, 768);
        for (int i = 0; i < 40; i++) {
            double c = cos(rot[i] + f * 0.01), s = sin(rot[i] + f * 0.01), k = sc[i];
            /* destination -> source mapping: inverse of translate(sx,sy) * rotate * scale(k) *
             * translate(-75,-75) */
            pixman_f_transform_t ft;
            pixman_transform_t tr;
            pixman_f_transform_init_identity(&ft);
            pixman_f_transform_translate(&ft, NULL, -sx[i], -sy[i]);
            pixman_f_transform_rotate(&ft, NULL, c, -s);
            pixman_f_transform_scale(&ft, NULL, 1 / k, 1 / k);
            pixman_f_transform_translate(&ft, NULL, 75, 75);
            pixman_transform_from_pixman_f_transform(&tr, &ft);
            pixman_image_set_transform(spr, &tr);
            int x0, y0, w, h;
            if (tight) {
                double extent = 75 * k * (fabs(c) + fabs(s));
                x0 = (int)floor(sx[i] - extent) - 1;
                y0 = (int)floor(sy[i] - extent) - 1;
                w = (int)ceil(sx[i] + extent) + 1 - x0;
                h = (int)ceil(sy[i] + extent) + 1 - y0;
            } else {
                int half = (int)(75 * k * 1.4143) + 2;
                x0 = (int)sx[i] - half;
                y0 = (int)sy[i] - half;
                w = h = 2 * half;
            }
            pixman_image_composite32(PIXMAN_OP_OVER, spr, NULL, dst, x0, y0, 0, 0, x0, y0, w, h);
        }
        for (int i = 0; i < 150; i++)
            pixman_image_composite32(PIXMAN_OP_ADD, par, NULL, dst, 0, 0, 0, 0, (int)px[i], (int)py[i], 30,
                                     30);
        t[f] = now() - t0;
    }
    qsort(t, frames, sizeof(double), cmp);
    printf("pixman %s %s frame: median %.3f ms, min %.3f ms, p90 %.3f ms over %d frames\n",
           filt == PIXMAN_FILTER_NEAREST ? "nearest" : "bilinear", tight ? "tight" : "square",
           t[frames / 2] * 1e3, t[0] * 1e3, t[frames * 9 / 10] * 1e3, frames);
    return 0;
}
