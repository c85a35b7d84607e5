/* Renders SVG sprites with SDL2_image (the same nanosvg rasteriser the game uses) into one PNG
 * contact sheet, so art can be checked by eye exactly as the game will draw it.
 * Usage: svg_sheet OUT.png CELL_PX COLUMNS FILE.svg...
 * Each sprite is fitted into a CELL_PX square, keeping its aspect ratio, over a light checkerboard. */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>

static void fill_checker(SDL_Surface *s, int x0, int y0, int w, int h) {
    for (int y = 0; y < h; ++y) {
        Uint32 *row = (Uint32 *)((Uint8 *)s->pixels + (y0 + y) * s->pitch) + x0;
        for (int x = 0; x < w; ++x) {
            int c = (((x / 16) + (y / 16)) & 1) ? 0xd8 : 0xb8;
            row[x] = SDL_MapRGBA(s->format, c, c, c + 8, 255);
        }
    }
}

int main(int argc, char **argv) {
    if (argc < 5) {
        fprintf(stderr, "usage: %s OUT.png CELL_PX COLUMNS FILE.svg...\n", argv[0]);
        return 2;
    }
    const int cell = atoi(argv[2]);
    const int cols = atoi(argv[3]);
    const int count = argc - 4;
    const int rows = (count + cols - 1) / cols;
    const int pad = 4;
    SDL_Surface *sheet = SDL_CreateRGBSurfaceWithFormat(0, cols * (cell + pad) + pad,
                                                        rows * (cell + pad) + pad, 32,
                                                        SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(sheet, NULL, SDL_MapRGBA(sheet->format, 60, 60, 70, 255));
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        const int cx = pad + (i % cols) * (cell + pad);
        const int cy = pad + (i / cols) * (cell + pad);
        fill_checker(sheet, cx, cy, cell, cell);
        SDL_RWops *rw = SDL_RWFromFile(argv[4 + i], "rb");
        SDL_Surface *probe = rw ? IMG_LoadSVG_RW(rw) : NULL;
        if (rw) SDL_RWclose(rw);
        if (!probe) {
            fprintf(stderr, "cannot render %s: %s\n", argv[4 + i], IMG_GetError());
            ++failures;
            continue;
        }
        int w = cell, h = cell;
        if (probe->w > probe->h) h = cell * probe->h / probe->w; else w = cell * probe->w / probe->h;
        SDL_FreeSurface(probe);
        rw = SDL_RWFromFile(argv[4 + i], "rb");
        SDL_Surface *img = IMG_LoadSizedSVG_RW(rw, w, h);
        SDL_RWclose(rw);
        if (!img) { ++failures; continue; }
        SDL_Rect dst = {cx + (cell - w) / 2, cy + (cell - h) / 2, w, h};
        SDL_SetSurfaceBlendMode(img, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(img, NULL, sheet, &dst);
        SDL_FreeSurface(img);
    }
    if (IMG_SavePNG(sheet, argv[1]) != 0) {
        fprintf(stderr, "cannot write %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    SDL_FreeSurface(sheet);
    return failures ? 1 : 0;
}
