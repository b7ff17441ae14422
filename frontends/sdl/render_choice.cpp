// Renderer choice: the facts behind "is OpenGL software here", gathered without touching OpenGL.
#include "sdl/render_choice.h"

#include <SDL_syswm.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(SORTIE_HAS_X11)
#include <X11/Xlib.h>
#endif

#if defined(__linux__) && !defined(__ANDROID__)
#define SORTIE_LOOKS_AT_LINUX_GL 1
#endif

namespace sortie {
namespace {

#ifdef SORTIE_LOOKS_AT_LINUX_GL
bool truthy(const char* v) { return v && *v && std::strcmp(v, "0") != 0 && std::strcmp(v, "false") != 0; }

// Mesa renders on a GPU through a DRM node; NVIDIA's own driver through /dev/nvidia*.
bool has_gpu_device() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return std::filesystem::exists("/dev/nvidia0", ec) || std::filesystem::exists("/dev/nvidiactl", ec);
}
#endif

}  // namespace

const char* why_opengl_is_software(const GlFacts& facts) {
    if (facts.forced_software) return "LIBGL_ALWAYS_SOFTWARE is set";
    if (!facts.gpu_device) return "no GPU device";
    // Without direct rendering an X client's OpenGL falls back to Mesa's rasteriser.
    if (facts.on_x11 && !facts.x11_direct_rendering) return "the X server offers no direct rendering";
    return nullptr;
}

GlFacts look_at_opengl([[maybe_unused]] SDL_Window* window) {
    GlFacts facts;
#ifdef SORTIE_LOOKS_AT_LINUX_GL
    facts.forced_software = truthy(std::getenv("LIBGL_ALWAYS_SOFTWARE"));
    facts.gpu_device = has_gpu_device();
#if defined(SDL_VIDEO_DRIVER_X11) && defined(SORTIE_HAS_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        facts.on_x11 = true;
        int opcode = 0, event = 0, error = 0;
        Display* display = info.info.x11.display;
        facts.x11_direct_rendering = XQueryExtension(display, "DRI3", &opcode, &event, &error) ||
                                     XQueryExtension(display, "DRI2", &opcode, &event, &error) ||
                                     XQueryExtension(display, "NV-GLX", &opcode, &event, &error);
    }
#endif
#endif
    return facts;
}

RendererChoice create_renderer(SDL_Window* window) {
    RendererChoice choice;
    if (const char* own = SDL_GetHint(SDL_HINT_RENDER_DRIVER); own && *own) {
        choice.why = std::string("SDL_RENDER_DRIVER=") + own;
    } else if (const char* why = why_opengl_is_software(look_at_opengl(window))) {
        // The software renderer would itself present through OpenGL unless told not to; a
        // player's own SDL_FRAMEBUFFER_ACCELERATION still wins over this.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        choice.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        choice.why = std::string("OpenGL would draw on the CPU: ") + why;
    }
    if (!choice.renderer) {
        choice.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (!choice.renderer) {
        choice.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        choice.why += choice.why.empty() ? "no accelerated renderer" : "; no accelerated renderer";
    }
    if (choice.why.empty()) choice.why = "SDL's first choice";
    return choice;
}

}  // namespace sortie
