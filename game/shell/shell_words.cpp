// ShellWords: each key of the words table the shell shows, with the placeholders it fills in.
#include "shell/shell_words.h"

#include "survival/survival_run.h"

namespace sortie {

// Ties each phrase the shell shows to its key in the words table and to the names of the values
// filled in; callers pass those values without names, so a flight's account takes attempts, time
// and phases.
ShellWords::ShellWords(const WordTable& t)
    : title(t, "title.name"),
      tagline(t, "title.tagline"),
      start(t, "title.start"),
      version(t, "title.version", {"version"}),
      missions(t, "menu.missions"),
      survival(t, "menu.survival"),
      high_score(t, "menu.high_score", {"score"}),
      missions_heading(t, "missions.heading"),
      missions_hint(t, "missions.hint"),
      retry(t, "missions.retry", {"mission"}),
      phase(t, "missions.phase", {"phase", "phases"}),
      paused(t, "pause.title"),
      tap_to_go_on(t, "pause.tap_to_go_on"),
      come_back_and_tap(t, "pause.come_back_and_tap"),
      come_back(t, "pause.come_back"),
      get_ready(t, "pause.get_ready"),
      go_on(t, "pause.go_on"),
      quit(t, "pause.quit"),
      passed(t, "card.passed"),
      game_over(t, "card.game_over"),
      flight_one_attempt(t, "card.flight_one_attempt", {"attempts", "time", "phases"}),
      flight_attempts(t, "card.flight_attempts", {"attempts", "time", "phases"}),
      altitude(t, "hud.altitude", {"altitude"}) {}

// Building a ShellWords and dropping it runs every lookup above, so a phrase added to the
// constructor is checked too.
void check_game_words(const WordTable& table) {
    (void)ShellWords{table};
    // The run's phrases are a private struct of SurvivalRun, so only its own static check can
    // build them.
    SurvivalRun::check_words(table);
}

}  // namespace sortie
