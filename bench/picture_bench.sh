#!/usr/bin/env bash
# Peak resident memory of glimtex-render writing a picture of a 1,000-character line
# with a gradation and the lens pattern: a PNG at 2x and an SVG. The time of the
# drawing alone is measured by glimtex_gui_bench --benchmark_filter=BM_Picture.
#
#   bench/picture_bench.sh [BUILD_DIR]
set -euo pipefail

build_dir=${1:-build}
runs=1
# shellcheck source=bench/render_setup.sh
. "$(dirname "$0")/render_setup.sh"

line=$(printf '新作のお知らせ Hello %.0s' $(seq 1 80) | python3 -c 'import sys; print(sys.stdin.read()[:1000], end="")')
{
  echo "Set.MainString = \"$line\""
  echo 'Select.MojiSize = 5'
  echo 'Set.ColorStyle = "グラデーション"'
  echo 'Set.ColorData = 0,255,0,0'
  echo 'Set.ColorData = 1,0,0,255'
  echo 'Set.StringShape = "レンズ"'
  echo 'Set.BackStyle = "単色"'
  echo 'Set.BackColorData = 255,250,205'
  echo 'Object.CreateData'
} | sed 's/$/\r/' | iconv -f UTF-8 -t CP932 > "$work/line.mac"

for picture in line.png line.svg; do
  scale=()
  [ "$picture" = line.png ] && scale=(--scale 2)
  /usr/bin/time -f "%e s, peak %M KiB" -o "$work/time" \
    "$render" --program-dir "$work/program" "$work/line.mac" --image "$work/$picture" "${scale[@]}" \
    >"$work/summary"
  echo "$picture ($(cut -f1 "$work/summary") pixels): $(cat "$work/time")"
done
