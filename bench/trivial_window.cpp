// The reference of the window's peak memory (bench/window_memory.sh): a plain SDL window
// of the game's size with a window surface, filled and pushed once, then an event loop
// until the given number of seconds is up or the window is closed.
//
//     trivial_window [SECONDS]   (default 10)
#include <SDL.h>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    // The same hint the game's window sets: a software frame in a plain surface.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "Cannot start SDL: %s\n", SDL_GetError());
        return 2;
    }
    SDL_Window* window =
        SDL_CreateWindow("Trivial window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Surface* screen = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!screen) {
        std::fprintf(stderr, "Cannot open the window: %s\n", SDL_GetError());
        SDL_Quit();
        return 2;
    }
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0x1F, 0x2A, 0x4D));
    SDL_UpdateWindowSurface(window);
    Uint64 end = SDL_GetTicks64() + Uint64(seconds * 1000);
    bool running = true;
    while (running && SDL_GetTicks64() < end) {
        SDL_Event e;
        if (!SDL_WaitEventTimeout(&e, 100)) continue;
        if (e.type == SDL_QUIT) running = false;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED &&
            (screen = SDL_GetWindowSurface(window)) != nullptr) {
            SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0x1F, 0x2A, 0x4D));
            SDL_UpdateWindowSurface(window);
        }
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
