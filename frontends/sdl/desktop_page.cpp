// The page hooks on the desktop: there is no page, so the loop is the front end's own, the save
// is a plain folder, and every sound is there from the start.
#include "hooks/page_hooks.h"

namespace sortie::page {

std::unique_ptr<Storage> storage(const std::string& folder) { return std::make_unique<FolderStorage>(folder); }

void then(const std::function<void()>& rest) { rest(); }

void run_passes(Game&, const GameView&, const bool&, const std::function<bool()>& pass) {
    while (pass()) {
    }
}

bool paces_passes() { return false; }
void note_pass(double) {}
bool window_is_a_tab() { return false; }
bool held() { return false; }
bool back_asked() { return false; }
void note_flight(bool) {}
bool prefers_reduced_motion() { return false; }
void vibrate(int) {}
bool arrives_late(const std::string&) { return false; }
bool late_files_mounted() { return true; }

}  // namespace sortie::page
