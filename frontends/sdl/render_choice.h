// Which SDL renderer the window gets. SDL's first choice on a Linux desktop is OpenGL; where that
// OpenGL can only be a software rasteriser (no GPU, or an X server without direct rendering:
// Xvfb, VNC, ssh -X), it draws the very same frame as SDL's own software renderer at several
// times the CPU, three times the memory and a dozen threads. So the game picks the software
// renderer there, and leaves everything as it was wherever a GPU may be behind OpenGL.
#pragma once

#include <SDL.h>

#include <string>

namespace sortie {

// What a cheap look at the machine says about its OpenGL. Asking OpenGL itself would mean
// creating a context, which is the very cost to avoid (on the software rasteriser about 100 ms
// and tens of megabytes); these take a few file checks and one round trip to the X server.
struct GlFacts {
    bool forced_software = false;      // LIBGL_ALWAYS_SOFTWARE asks Mesa for its rasteriser
    bool gpu_device = true;            // a GPU's device node: /dev/dri/renderD*, card*, /dev/nvidia*
    bool on_x11 = false;               // the window is on an X server
    bool x11_direct_rendering = true;  // that server offers DRI3, DRI2 or NVIDIA's own GLX
};

// Why OpenGL here can only draw on the CPU, or null when a GPU may be behind it.
const char* why_opengl_is_software(const GlFacts& facts);

// The facts for `window` on this machine. Only Linux desktops are looked at; elsewhere the facts
// say a GPU may be there, and SDL's own choice stands.
GlFacts look_at_opengl(SDL_Window* window);

struct RendererChoice {
    SDL_Renderer* renderer = nullptr;  // null when none could be made
    std::string why;                   // one line for the start-up timings
};

// The player's SDL_RENDER_DRIVER (or SDL's hint) wins; else the software renderer where OpenGL
// is software, and SDL's first accelerated renderer otherwise, falling back to software.
RendererChoice create_renderer(SDL_Window* window);

}  // namespace sortie
