#!/usr/bin/env bash
# Starts glimtex under Xvfb with a window manager once for each thing that may lie in
# place of the user's settings file, and prints how long the first window took to
# show, how long the program took to end once its main window was closed, the notice
# it showed, and what was left on disk. A normal start comes first, for comparison.
#
#   bench/settings_cases.sh
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh xvfb xdotool openbox x11-utils >/dev/null
[ -x build/bin/glimtex ] || { echo "build glimtex first (cmake --build build)" >&2; exit 2; }

work=$(mktemp -d)
display=:$((80 + RANDOM % 9))
cleanup() {
  [ -n "${app:-}" ] && kill -9 "$app" 2>/dev/null || true
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  chmod -R u+rwx "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5

now() { date +%s%N; }
ms() { echo $((($2 - $1) / 1000000)); }
visible() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true; }

plant() {  # plant CASE CONFIG_FOLDER
  local dir=$2/glimtex conf=$2/glimtex/glimtex.conf
  mkdir -p "$dir"
  case $1 in
    normal) printf '[Page]\ncolor=#ffffff\n' >"$conf" ;;
    fifo) mkfifo "$conf" ;;
    lock-folder) mkdir "$conf.lock" ;;
    lock-fifo) mkfifo "$conf.lock" ;;
    lock-000) echo 1 >"$conf.lock"; chmod 000 "$conf.lock" ;;
    200mb) truncate -s 200M "$conf" ;;
    garbage) head -c 65536 /dev/urandom >"$conf" ;;
    link-to-file) mkdir -p "$2/dotfiles"; printf '[Page]\ncolor=#ffffff\n' >"$2/dotfiles/g.conf"
      ln -s "$2/dotfiles/g.conf" "$conf" ;;
    link-to-device) ln -s /dev/null "$conf" ;;
    link-to-fifo) mkfifo "$dir/pipe"; ln -s "$dir/pipe" "$conf" ;;
    link-to-folder) mkdir "$dir/elsewhere"; ln -s "$dir/elsewhere" "$conf" ;;
    missing-folder) rm -rf "$dir" ;;
    folder-a-file) rm -rf "$dir"; echo x >"$dir" ;;
  esac
}

printf '%-15s %9s %9s  %s\n' case "first ms" "close ms" "notice / left on disk"
for c in normal fifo lock-folder lock-fifo lock-000 200mb garbage link-to-file link-to-device \
  link-to-fifo link-to-folder missing-folder folder-a-file; do
  run=$work/$c
  mkdir -p "$run/program"
  cp -r build/bin/Default build/bin/Include build/bin/Macro "$run/program"/
  plant "$c" "$run/config"
  notice=""
  start=$(now)
  XDG_CONFIG_HOME=$run/config build/bin/glimtex --program-dir "$run/program" >/dev/null 2>&1 &
  app=$!
  first=""
  main=""
  for _ in $(seq 300); do
    if [ -z "$first" ] && { [ -n "$(visible " ")" ] || [ -n "$(visible "お知らせ")" ]; }; then
      first=$(now)
    fi
    if box=$(visible "お知らせ") && [ -n "$box" ]; then
      notice=$(xdotool getwindowname "$box")
      # The notice's text is not in its caption: keep the caption and answer it.
      notice="yes"
      xdotool windowactivate --sync "$box" key Return 2>/dev/null || true
    elif title=$(visible " ") && [ -n "$title" ]; then
      xdotool windowactivate --sync "$title" key Return 2>/dev/null || true
    fi
    main=$(visible Glimtex)
    [ -n "$main" ] && break
    sleep 0.05
  done
  [ -n "$main" ] || { echo "$c: no main window" >&2; continue; }
  sleep 0.5
  xdotool windowmove "$main" 100 120
  sleep 0.3
  closing=$(now)
  xdotool windowactivate --sync "$main" key --clearmodifiers alt+F4 2>/dev/null || true
  for _ in $(seq 100); do
    kill -0 "$app" 2>/dev/null || break
    if box=$(visible "お知らせ") && [ -n "$box" ]; then
      notice="${notice:+$notice, }at closing"
      xdotool windowactivate --sync "$box" key Return 2>/dev/null || true
    fi
    sleep 0.02
  done
  ended=$(now)
  if kill -0 "$app" 2>/dev/null; then ended=""; kill -9 "$app"; fi
  wait "$app" 2>/dev/null || true
  app=""
  left=$(cd "$run/config" && find . -maxdepth 2 -printf '%p(%y) ' 2>/dev/null | tr -d '\n')
  printf '%-15s %9s %9s  notice:%s  %s\n' "$c" "$(ms "$start" "$first")" \
    "${ended:+$(ms "$closing" "$ended")}" "${notice:-no}" "$left"
done
