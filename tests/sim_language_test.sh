#!/usr/bin/env bash
# sortie-sim speaks the language the environment chooses: SORTIE_LANG=es, or a Spanish LANG,
# gives a trace with Spanish labels and narration; with none of the variables set it is English,
# byte for byte the trace SORTIE_LANG=en gives.
set -u
sim="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The main menu and the first seconds of mission 1; then those of a survival run.
runs=('wait 3; press start; wait 2; press missions; wait 2; press mission:1; wait 12'
      'wait 3; press start; wait 2; press survival; wait 8')
trace() {  # trace OUT VAR=VALUE...: the runs' traces in a clean locale but for the variables given
  : >"$1"
  for run in "${runs[@]}"; do
    env -u LANG -u LC_ALL -u LC_MESSAGES -u SORTIE_LANG "${@:2}" "$sim" -e "$run" >>"$1" || fail "sortie-sim ${*:2}"
  done
}
# says FILE LABEL TEXT: the trace shows TEXT on LABEL.
says() { grep -qF "\"label\":\"$2\",\"text\":\"$3\"" "$1"; }

trace "$work/es" SORTIE_LANG=es
for shown in "highscore|Récord de supervivencia: 0" "instructions|¡Toca para subir!" "instructions|¡Misiles! ¡Esquívalos!" \
             "instructions|Prepárate" "highscore|Récord: 0" "score|Puntos: 1" "level|Nivel: 1"; do
  says "$work/es" "${shown%%|*}" "${shown#*|}" || fail "SORTIE_LANG=es: no '${shown#*|}' on ${shown%%|*}"
done
says "$work/es" instructions "Tap to climb!" && fail "SORTIE_LANG=es: English narration"

trace "$work/lang" LANG=es_ES.UTF-8
cmp -s "$work/es" "$work/lang" || fail "LANG=es_ES.UTF-8 should give SORTIE_LANG=es's trace"

trace "$work/clean"
trace "$work/en" SORTIE_LANG=en
cmp -s "$work/clean" "$work/en" || fail "with no language set the trace should be SORTIE_LANG=en's"
for shown in "highscore|Survival Highscore: 0" "instructions|Tap to climb!" "score|Score: 1" "level|Level: 1"; do
  says "$work/clean" "${shown%%|*}" "${shown#*|}" || fail "no language set: no '${shown#*|}' on ${shown%%|*}"
done
echo "sortie-sim: Spanish and English as the environment says"
