// The renderer choice: which facts about a machine mean that its OpenGL can only draw on the CPU.
#include <gtest/gtest.h>

#include "sdl/render_choice.h"

namespace sortie {
namespace {

TEST(RenderChoice, OpenGlIsSoftwareOnlyWhereTheFactsSaySo) {
    const struct {
        const char* machine;
        GlFacts facts;
        bool software;
    } cases[] = {
        {"a desktop with a GPU, on X", {false, true, true, true}, false},
        {"a desktop with a GPU, on Wayland", {false, true, false, false}, false},
        {"NVIDIA's driver on X", {false, true, true, true}, false},
        {"no GPU at all", {false, false, true, true}, true},
        {"no GPU, Wayland", {false, false, false, false}, true},
        {"Xvfb or VNC on a machine with a GPU", {false, true, true, false}, true},
        {"LIBGL_ALWAYS_SOFTWARE on a GPU desktop", {true, true, true, true}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(why_opengl_is_software(c.facts) != nullptr, c.software) << c.machine;
    }
}

}  // namespace
}  // namespace sortie
