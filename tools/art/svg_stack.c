/* Renders SVG sprites with SDL2_image and stacks them into one PNG, each scaled by the same factor
 * and placed at a given position, to preview a composed scene (sky, hills, trees, ground...).
 * Usage: svg_stack OUT.png WIDTH HEIGHT FILE.svg X Y SCALE [FILE.svg X Y SCALE ...]
 * X and Y are in output pixels; a sprite narrower than WIDTH is repeated sideways from X. */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char **argv) {
    if (argc < 8 || (argc - 4) % 4 != 0) {
        fprintf(stderr, "usage: %s OUT.png WIDTH HEIGHT FILE.svg X Y SCALE ...\n", argv[0]);
        return 2;
    }
    const int width = atoi(argv[2]), height = atoi(argv[3]);
    SDL_Surface *out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(out, NULL, SDL_MapRGBA(out->format, 40, 40, 48, 255));
    for (int i = 4; i + 3 < argc; i += 4) {
        const double scale = atof(argv[i + 3]);
        SDL_RWops *rw = SDL_RWFromFile(argv[i], "rb");
        SDL_Surface *probe = rw ? IMG_LoadSVG_RW(rw) : NULL;
        if (rw) SDL_RWclose(rw);
        if (!probe) { fprintf(stderr, "cannot render %s\n", argv[i]); return 1; }
        int w = (int)(probe->w * scale + 0.5), h = (int)(probe->h * scale + 0.5);
        SDL_FreeSurface(probe);
        rw = SDL_RWFromFile(argv[i], "rb");
        SDL_Surface *img = IMG_LoadSizedSVG_RW(rw, w, h);
        SDL_RWclose(rw);
        SDL_SetSurfaceBlendMode(img, SDL_BLENDMODE_BLEND);
        for (int x = atoi(argv[i + 1]); x < width; x += w) {
            SDL_Rect dst = {x, atoi(argv[i + 2]), w, h};
            SDL_BlitSurface(img, NULL, out, &dst);
        }
        SDL_FreeSurface(img);
    }
    IMG_SavePNG(out, argv[1]);
    SDL_FreeSurface(out);
    return 0;
}
