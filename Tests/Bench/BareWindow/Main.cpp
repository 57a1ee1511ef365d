#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstdio>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 1136;
constexpr Uint32 kFrameMs = 25;

}  // namespace

/// usage: voz-bare-window
///
/// A window with an OpenGL ES 2 context and nothing else, which clears itself every frame: the least that any game
/// costs in memory. It prints "window shown" after its first frame and runs until the window is closed.
int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "voz-bare-window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                                          kHeight, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "voz-bare-window: %s\n", SDL_GetError());
        return 1;
    }
    for (bool first = true;; first = false) {
        for (SDL_Event event; SDL_PollEvent(&event);) {
            if (event.type == SDL_QUIT) {
                SDL_GL_DeleteContext(context);
                SDL_DestroyWindow(window);
                SDL_Quit();
                return 0;
            }
        }
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        if (first) {
            std::puts("window shown");
            std::fflush(stdout);
        }
        SDL_Delay(kFrameMs);
    }
}
