#!/usr/bin/env bash
# The browser's font, cut as its build cuts it (from every language's words and narration
# tables), draws every letter of those tables; and the cut refuses a table with a letter the
# font cannot draw, instead of shipping boxes.
set -u
python="$1" repo="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
tool="$repo/tools/font/subset_font.py"
tables=("$repo"/assets/words*.tsv "$repo"/assets/missions/narration*.tsv)
[ "${#tables[@]}" -ge 4 ] || fail "expected the English and Spanish tables, found ${tables[*]}"
"$python" "$tool" "$font" "$work/cut.ttf" "${tables[@]}" >/dev/null || fail "the cut failed"
"$python" "$tool" --check "$work/cut.ttf" "${tables[@]}" || fail "the cut font lacks letters of the tables"
# A letter no font of ours draws (a Devanagari one).
printf 'key\ttext\nmenu.go\tGO \xe0\xa4\x95\n' >"$work/words.xx.tsv"
"$python" "$tool" "$font" "$work/bad.ttf" "$work/words.xx.tsv" 2>"$work/err" && fail "the cut took a letter the font lacks"
grep -q "no glyph" "$work/err" || fail "the cut should name the letter: $(cat "$work/err")"
echo "web font: every letter of ${#tables[@]} tables kept"
