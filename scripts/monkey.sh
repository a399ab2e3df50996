#!/usr/bin/env bash
# Random input for glimtex: starts the real program under Xvfb (with openbox, so the
# windows are managed as on a desktop) and sends it random clicks, drags, wheel turns,
# keys and typed text, Japanese and ASCII, to whichever of its windows are showing,
# message boxes and menus included, and now and then the window manager's Alt+F4.
# Each seed gets a fresh display and a fresh program folder, and its run is
# repeatable: the same seed sends the same sequence of events (which windows they
# reach can differ where the program's timing does).
#
#   scripts/monkey.sh [SEEDS] [EVENTS]         (defaults: 10 seeds, 1500 events each)
#
# SEEDS is a count (seeds 1 to SEEDS) or a range FIRST..LAST, so that one seed can be
# run again on its own: scripts/monkey.sh 7..7 1500. GLIMTEX=path chooses the program;
# by default build-asan/bin/glimtex (address and undefined-behaviour sanitizers) when it
# has been built, else build/bin/glimtex. Default, Include/ and Macro/ are copied from
# the program's own folder.
#
# MONKEY_KEEP=1 keeps the files of every seed, not only of the failed ones.
#
# Some events (12 in 100) aim at the commands that write files or the clipboard, which
# random input alone seldom reaches: "マクロとして保存…" and "起動時の装飾にする" /
# "起動時の装飾を元に戻す" in the main window's menu, "保存…", "名前の変更…" and "削除" on a
# macro of the user's own in "マクロ入力", "画像として保存…" in the output window and the
# preview, "画像をコピー", and the dialogs and questions these open. A file dialog never
# gets random input: the monkey always answers it, with a file in the seed's own
# folders or with Esc. Each seed's line says what was reached: the windows that
# showed, and what the files and the clipboard show was done (macros saved, renamed
# and removed, the start-up decoration written and taken out, pictures saved, and a
# picture on the clipboard); the summary adds them up and names what no seed reached.
#
# A seed fails when the program
#   - crashes: it ends by a signal, or its standard error shows a sanitizer report;
#   - ends with a status other than 0;
#   - hangs: none of its windows answers a ping within 5 s (see scripts/monkey_x11.py);
#   - keeps running without any window: 3 s after its last visible window went, it
#     must have ended.
# A window that the window manager iconified (a click landed on its frame's button
# where it overlapped the window aimed at) counts as still there and is shown again
# when no other is left, as from a desktop's task bar.
# When the program ends normally (the random input closed its last window, with Esc,
# "キャンセル", "完了" or Alt+F4), that is how it is meant to work: it is started again
# for the rest of the seed's events, and the restart is counted. A seed also fails when
# openbox stops answering for 20 s or the seed runs over its time limit (2 minutes
# plus 0.4 s per event); then the run, not the program, is in doubt. After the seed,
# it also fails when
#   - a picture it saved is not whole (a PNG without its IEND chunk, an SVG that does
#     not end with </svg>);
#   - a process it started is still running (anything run from the seed's folder);
#   - a file changed outside the seed's folders: the program folder it was copied
#     from, the program's own Default, Include/ and Macro/, the glimtex folders and
#     Pictures of the real HOME, and the top of the real HOME, of the repository and
#     of the run's temporary folder (names only there).
#
# The program runs with HOME, the XDG folders, TMPDIR and its working directory in
# the seed's folder, and with a D-Bus session bus of its own, so that whatever it
# writes lands there.
#
# Prints one line per seed and a summary; exits with 1 when any seed failed. The files
# of a failed seed (the program's standard error, the events sent with the windows
# showing at each, a diagnosis with the program's stacks for a hang or a program left
# without windows, the program folder) are kept in build-monkey/seed-N/. Ctrl+C stops
# the seed that runs and everything it started.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
# The home of whoever runs this, watched for changes; the program gets its own.
real_home=${HOME:-}
self="$root/scripts/monkey.sh"

# How long the program may stay silent before it counts as hung, and how long it may
# keep running after its last window went.
hang_seconds=5
windowless_seconds=3
# A short pause after each event; with the ping after each event (below) the program
# has always handled one event before it gets the next, so nothing piles up.
pause=0.005

# The texts typed into the fields, a piece or a few at a time: Japanese in every form the
# program meets (kanji, kana, half-width katakana, full-width letters), the characters
# Linux input methods type with their JIS code points, characters code page 932 cannot
# hold (emoji, a joined emoji, a character outside the BMP, a decomposed kana, Arabic),
# and ASCII that looks like HTML, macro statements or format strings.
texts=(
  "日本語テキスト" "ｶﾀｶﾅ" "〜" "😀🎉" "こんにちは、世界" "全角ＡＢＣ１２３"
  "—−∥¢£¬" "𠮷野家" "が" "👨‍👩‍👧" "مرحبا" "①②③" "ｱｲｳｴｵ～" "漢字かなカナ"
  "Hello" "Glimtex sample" "12345" "-1" "0" "<b>&amp;</b>" "\"quoted\"" "'single'"
  "Set.MainString = \"x\"" "#DEFINE A 1" "#INCLUDE x" "%s%n%d" "\\" "a b  c"
  "#FF0000" "255,0,0" "https://example.com/?a=1&b=2"
  "長い行長い行長い行長い行長い行長い行長い行長い行長い行長い行長い行長い行長い行長い行"
  "Tab	in" "二行
目"
)
# The keys sent on their own. Down is there twice, as it opens and walks the menus.
keys=(
  Return Escape Tab shift+Tab Up Down Down Left Right space
  alt+f alt+t alt+r alt+s ctrl+c ctrl+v ctrl+a BackSpace Delete Home End
)
# How many events in 100 aim at the commands that write files or the clipboard.
aim_percent=12
# The titles an aimed event gives a macro it saves or renames, with a number after
# them so that most are new: Japanese and ASCII, and one time in five one the program
# refuses (a comma, a double quote, an emoji outside code page 932, a second space).
macro_titles=("私の見出し" "虹の帯" "Banner" "お知らせ帯" "ｶﾀｶﾅの題" "Sale 50%" "〜波〜" "空白 一つ")
refused_titles=("a,b" "引用\"符\"" "絵文字😀" "空白  二つ")

# ---------------------------------------------------------------------------------
# One seed, run by the loop at the bottom under `timeout`:
#   monkey.sh --seed SEED EVENTS DIR PROGRAM
# Works in DIR and writes the outcome into DIR/result as one line:
#   ok|fail <tab> events sent <tab> restarts <tab> what failed
# ---------------------------------------------------------------------------------
run_seed() {
  # dir, app, xvfb and wm stay global: stop_seed needs them after this returns.
  local seed=$1 events=$2 program=$4
  local bindir folder log
  dir=$3
  bindir=$(dirname "$program")
  folder="$dir/program"
  log="$dir/glimtex.log"
  sent=0 restarts=0 app="" xvfb="" wm=""
  # The program's own home, pictures, cache and temporary folder, so that what it
  # saves (and where a file dialog starts) is inside the seed's folder.
  mkdir -p "$folder" "$dir/config" "$dir/data/applications" "$dir/runtime" \
    "$dir/home/Pictures" "$dir/cache" "$dir/tmp"
  chmod 700 "$dir/runtime"
  declare -gA reached=() seen_windows=() registered=() bundled_macros=()
  start_block="" dialog_answers=0
  : >"$dir/stamp"
  : >"$dir/events.log"
  : >"$log"
  cp -r "$bindir/Default" "$bindir/Include" "$bindir/Macro" "$folder"/
  local bundled
  for bundled in "$folder"/Macro/*; do bundled_macros[${bundled##*/}]=1; done

  # "Notepadの起動" starts the desktop's text editor. Here that editor is `true`, which
  # ends at once, so the random input never leaves an editor of its own running.
  local editor=/usr/bin/true
  [ -x "$editor" ] || editor=/bin/true
  printf '[Default Applications]\ntext/plain=monkey-editor.desktop\n' \
    >"$dir/config/mimeapps.list"
  printf '[Desktop Entry]\nType=Application\nName=editor\nExec=%s %%f\n' "$editor" \
    >"$dir/data/applications/monkey-editor.desktop"

  trap 'stop_seed; exit 143' TERM INT
  trap 'stop_seed' EXIT

  # A display of its own: Xvfb picks a free number and writes it when it is ready.
  Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp -noreset 3>"$dir/display" \
    >"$dir/xvfb.log" 2>&1 &
  xvfb=$!
  echo "$xvfb Xvfb" >>"$dir/pids"
  local n
  for _ in $(seq 100); do
    n=$(head -n 1 "$dir/display" 2>/dev/null)
    [ -n "$n" ] && break
    sleep 0.1
  done
  if [ -z "$n" ]; then
    finish fail "Xvfb did not start (see xvfb.log)"
    return
  fi
  export DISPLAY=":$n"
  # A session bus of its own, as a desktop gives its programs. Without one the
  # program's D-Bus library starts one through the display (dbus-launch), which
  # outlives the program and writes into HOME.
  bus="unix:path=$dir/runtime/no-bus" bus_pid=""
  if command -v dbus-daemon >/dev/null 2>&1; then
    { read -r bus && read -r bus_pid; } < <(XDG_RUNTIME_DIR="$dir/runtime" dbus-daemon \
      --session --fork --nopidfile --print-address=1 --print-pid=1 2>"$dir/dbus.log")
    [ -n "$bus_pid" ] && echo "$bus_pid dbus-daemon" >>"$dir/pids"
  fi
  openbox --sm-disable >"$dir/openbox.log" 2>&1 &
  wm=$!
  echo "$wm openbox" >>"$dir/pids"
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done

  # The helper that prepares the keyboard map, lists the program's windows, pings them
  # and waits for openbox keeps one connection to the display for the whole seed.
  coproc X11 { exec python3 "$root/scripts/monkey_x11.py" 2>"$dir/x11.log"; }
  echo "$X11_PID monkey_x11.py" >>"$dir/pids"
  x11_in=${X11[1]}
  x11_out=${X11[0]}
  # Every character the texts hold gets a key of its own before the program starts.
  # Otherwise xdotool changes the keyboard map for each character it types and back,
  # and the window manager answers every change by grabbing its keys anew: a long
  # Japanese text kept openbox busy for seconds, and windows the program showed in
  # that time stayed unmapped, which looked like a program without windows.
  printf '%s\n' "${texts[@]}" "${macro_titles[@]}" "${refused_titles[@]}" >"$dir/texts"
  ask "bind $dir/texts" || return
  echo "== keyboard: $answer missing characters got keys of their own" >>"$dir/events.log"
  # The pause between events waits on a pipe nobody writes to: a wait without
  # starting a process.
  mkfifo "$dir/pause"
  exec {pause_fd}<>"$dir/pause"

  # The same seed gives the same events: every event draws the same count of numbers.
  RANDOM=$seed
  start_program || return
  while [ "$sent" -lt "$events" ]; do
    if ! running; then
      ended || return
      restarts=$((restarts + 1))
      start_program || return
      continue
    fi
    list_windows || return
    if [ ${#shown[@]} -eq 0 ]; then
      restore_iconified && continue
      windowless || return
      continue
    fi
    note_windows
    send_event || return
    read -r -t "$pause" -u "$pause_fd" _
    check_answers || return
    note_files
  done
  # The last events may have closed the last window: then the program must end as
  # always. Whatever still runs after that is stopped here.
  if running; then
    list_windows || return
    if [ ${#shown[@]} -eq 0 ] && ! restore_iconified; then windowless || return; fi
  fi
  if [ -n "$app" ] && ! running; then
    ended || return
  fi
  if running; then
    kill -TERM "$app" 2>/dev/null
    wait "$app" 2>/dev/null
    app=""
  fi
  if sanitizer_report; then
    finish fail "sanitizer report (see glimtex.log)"
    return
  fi
  note_files
  check_pictures
  if [ -n "$broken" ]; then
    finish fail "pictures not whole: $broken"
    return
  fi
  finish ok ""
}

# Records the outcome of the seed, and what it reached (as NAME=COUNT words).
finish() {
  local name summary=""
  printf '%s\t%s\t%s\t%s\n' "$1" "$sent" "$restarts" "$2" >"$dir/result"
  for name in $(printf '%s\n' "${!reached[@]}" | LC_ALL=C sort); do
    summary+="$name=${reached[$name]} "
  done
  echo "${summary% }" >"$dir/reached"
}

# Stops what this seed started, whatever state it is in.
stop_seed() {
  trap - EXIT TERM INT
  [ -n "${app:-}" ] && kill -KILL "$app" 2>/dev/null
  [ -n "${X11_PID:-}" ] && kill "$X11_PID" 2>/dev/null
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null
  [ -n "${bus_pid:-}" ] && kill "$bus_pid" 2>/dev/null
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -f "$dir/pause"
}

# Starts glimtex on the seed's folder and dismisses its title window with Enter.
start_program() {
  echo "== started after $sent events" >>"$log"
  echo "== started after $sent events" >>"$dir/events.log"
  # Qt's own file dialog, whatever desktop the machine has, so that every run meets
  # the same one.
  (
    cd "$dir/home" || exit 2
    exec env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORMTHEME -u XDG_CURRENT_DESKTOP \
      QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 HOME="$dir/home" TMPDIR="$dir/tmp" \
      XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" XDG_CACHE_HOME="$dir/cache" \
      XDG_RUNTIME_DIR="$dir/runtime" DBUS_SESSION_BUS_ADDRESS="$bus" \
      ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
      UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "$program" --program-dir "$folder"
  ) >/dev/null 2>>"$log" {pause_fd}>&- &
  app=$!
  echo "$app $program" >>"$dir/pids"
  # The title window is the one whose title is a single space.
  local title="" i deadline=$((SECONDS + 30))
  while [ "$SECONDS" -le "$deadline" ]; do
    running || break
    wm_sync || return
    list_windows || return
    for i in "${!titles[@]}"; do
      [ "${titles[i]}" = " " ] && title=${shown[i * 3]}
    done
    [ -n "$title" ] && break
    sleep 0.1
  done
  if ! running; then
    ended || return 1
    finish fail "ended by itself before its title window showed (after $sent events)"
    return 1
  fi
  if [ -z "$title" ]; then
    finish fail "the title window did not show within 30 s (after $sent events)"
    return 1
  fi
  timeout 10 xdotool windowactivate --sync "$title" key Return >/dev/null 2>&1
  return 0
}

# Whether the program is still running (a process that has ended but not yet been
# waited for is a zombie, which counts as ended).
running() {
  local pid comm state rest
  [ -n "$app" ] || return 1
  read -r pid comm state rest 2>/dev/null <"/proc/$app/stat" || return 1
  [ "$state" != Z ]
}

# The program has ended: a normal end (status 0, no sanitizer report) is fine and
# returns 0; anything else records the failure and returns 1.
ended() {
  local status
  wait "$app" 2>/dev/null
  status=$?
  app=""
  if sanitizer_report; then
    finish fail "sanitizer report at event $sent (see glimtex.log)"
    return 1
  fi
  if [ "$status" -gt 128 ]; then
    finish fail "crashed with SIG$(kill -l $((status - 128)) 2>/dev/null || echo $((status - 128))) at event $sent"
    return 1
  fi
  if [ "$status" -ne 0 ]; then
    finish fail "exited with status $status at event $sent"
    return 1
  fi
  return 0
}

sanitizer_report() {
  grep -qE 'ERROR: AddressSanitizer|runtime error:' "$log"
}

# Asks the X helper one question and sets $answer; a helper that stopped answering
# fails the seed.
ask() {
  if ! echo "$1" >&"$x11_in" 2>/dev/null ||
     ! IFS= read -r -t $((hang_seconds + 10)) answer <&"$x11_out"; then
    finish fail "the X helper stopped (see x11.log)"
    return 1
  fi
}

# The program's windows that are showing, in $shown as window id, width and height
# of each, by window id, and their titles in $titles.
list_windows() {
  ask "windows $app" || return
  local sizes=${answer%%$'\t'*}
  read -r -a shown <<<"$sizes"
  titles=()
  [ "$sizes" = "$answer" ] || IFS=$'\t' read -r -a titles <<<"${answer#*$'\t'}"
}

# No window of the program is showing, but the window manager holds one iconified:
# a click on a window can land on the frame of another that overlaps it and press its
# iconify button. It is shown again, as from a desktop's task bar, and counted. False
# when there is none, or when the same window was shown again three times in a row
# and is iconified still.
restore_iconified() {
  ask "iconic $app" || return 1
  [ -n "$answer" ] || return 1
  local w=${answer%% *}
  if [ "$w" = "${restored_window:-}" ]; then
    restored_times=$((restored_times + 1))
    [ "$restored_times" -le 3 ] || return 1
  else
    restored_window=$w restored_times=1
  fi
  echo "== restored the iconified window $w after $sent events" >>"$dir/events.log"
  reach iconified-restored
  xdotool windowactivate "$w" >/dev/null 2>&1
  wm_sync || return 1
}

# No window of the program is showing. Windows come and go in turns (the board gives
# way to the output window), so the program gets 3 s to show one again or to end.
windowless() {
  local deadline=$((SECONDS + windowless_seconds))
  while :; do
    running || return 0
    wm_sync || return
    list_windows || return
    [ ${#shown[@]} -gt 0 ] && return 0
    if [ "$SECONDS" -gt "$deadline" ]; then
      # SECONDS counts whole seconds; the loop above waited at least 3 s.
      diagnose
      # Whether the program is only slow or has lost its windows for good.
      local waited
      for waited in $(seq 10); do
        sleep 1
        running || { echo "== it ended $waited s later" >>"$dir/diagnosis.log"; break; }
        wm_sync || return
        list_windows || return
        if [ ${#shown[@]} -gt 0 ]; then
          echo "== a window showed again $waited s later: ${titles[*]}" >>"$dir/diagnosis.log"
          break
        fi
      done
      ask "windows $app all" || return
      echo "== its windows then: ${answer//$'\t'/ | }" >>"$dir/diagnosis.log"
      finish fail "still running ${windowless_seconds} s after its last window went, at event $sent"
      return 1
    fi
    sleep 0.1
  done
}

# After every event the program's windows are pinged. Only the program can answer a
# ping, from its main thread, after it has handled the events sent before it, so an
# answer shows both that it is not stuck and that it has caught up with the input.
# (This runs after every event rather than every hundred: it costs a millisecond and
# keeps the input from running ahead of the program.) "none" (the event closed every
# window) and "silent" from a program that has ended are dealt with by the next turn
# of the loop. Then the window manager is waited for too, so that the windows listed
# for the next event are those the program has asked for.
check_answers() {
  ask "probe $app $hang_seconds" || return
  case $answer in
    alive*|none) ;;
    *)
      running || return 0
      diagnose
      finish fail "hung: no window answered for ${hang_seconds} s after event $sent"
      return 1
      ;;
  esac
  wm_sync
}

# Waits until openbox has handled everything sent before (it maps the windows the
# program shows). When it does not within 20 s the run is no test of the program any
# more, and the seed fails saying so.
wm_sync() {
  ask "wmsync 20" || return
  [ "$answer" = synced ] && return 0
  finish fail "openbox did not answer for 20 s after event $sent"
  return 1
}

# Notes what the program was doing, for a hang or a program left without windows:
# its state, its CPU time over a second (a busy loop or a wait), and its threads'
# stacks when gdb is there.
diagnose() {
  running || return 0
  {
    echo "== program $app after event $sent"
    grep -E '^(State|Threads):' "/proc/$app/status"
    echo "wchan: $(cat "/proc/$app/wchan" 2>/dev/null)"
    local before after
    before=$(awk '{print $14 + $15}' "/proc/$app/stat")
    sleep 1
    after=$(awk '{print $14 + $15}' "/proc/$app/stat")
    echo "CPU ticks in 1 s: $((after - before))"
    echo "current desktop: $(xprop -root _NET_CURRENT_DESKTOP 2>/dev/null)"
    echo "windows of the program:"
    local w
    for w in $(xdotool search --pid "$app" 2>/dev/null); do
      echo "  $w '$(xdotool getwindowname "$w" 2>/dev/null)'" \
        "$(xwininfo -id "$w" 2>/dev/null | grep -E 'Map State|geometry' | tr -s ' \n' ' ')"
      xprop -id "$w" WM_STATE _NET_WM_STATE _NET_WM_DESKTOP WM_TRANSIENT_FOR 2>/dev/null |
        grep -v 'window state:' | sed 's/^/      /'
    done
    if command -v gdb >/dev/null; then
      timeout 120 gdb -p "$app" -batch -nx -ex 'thread apply all bt' 2>&1
    fi
  } >"$dir/diagnosis.log" 2>&1
}

# Sends one random event to one of the windows in $shown and logs it in events.log.
send_event() {
  # Seven numbers for every event, used or not, so the events stay in step.
  local pick=$RANDOM kind=$((RANDOM % 100)) a=$RANDOM b=$RANDOM c=$RANDOM d=$RANDOM e=$RANDOM
  local at=$((pick % (${#shown[@]} / 3) * 3))
  local w=${shown[at]} width=${shown[at + 1]} height=${shown[at + 2]}
  local title=${titles[at / 3]:-}
  # Each line of events.log: the event's number, the time, the window and its title,
  # what was sent, and the titles of all the windows showing.
  local showing
  printf -v showing '%s|' "${titles[@]}"
  local what i
  sent=$((sent + 1))
  # A file dialog is always answered, never given random input: a click or a key
  # there could go to any folder of the machine.
  if file_dialog; then
    echo "$sent $EPOCHREALTIME ${shown[dialog_at]} file dialog  [${showing%|}]" >>"$dir/events.log"
    answer_file_dialog "$a"
    return
  fi
  if [ "$kind" -lt "$aim_percent" ] && aimed_window "$pick"; then
    echo "$sent $EPOCHREALTIME ${shown[aim_at]} ${titles[aim_at / 3]@Q} aimed  [${showing%|}]" \
      >>"$dir/events.log"
    aim "$a" "$b" "$c"
    return
  fi
  if [ "$kind" -lt 45 ]; then
    # Mouse: a point inside the window's client area (never its frame, whose buttons
    # would shade or iconify it), as a fraction of its size.
    local x=$((a * width / 32768)) y=$((b * height / 32768))
    local x2=$((c * width / 32768)) y2=$((d * height / 32768))
    local move=(mousemove --window "$w" "$x" "$y")
    # xdotool waits 100 ms after each click unless told otherwise.
    if [ "$kind" -lt 28 ]; then
      what=(click --delay 1 1)
    elif [ "$kind" -lt 33 ]; then
      what=(click --repeat 2 --delay 40 1)
    elif [ "$kind" -lt 36 ]; then
      what=(click --delay 1 3)
    elif [ "$kind" -lt 37 ]; then
      what=(click --delay 1 2)
    elif [ "$kind" -lt 41 ]; then
      what=(click --repeat $((1 + e % 3)) --delay 10 $((4 + e % 2)))
    else
      what=(mousedown 1 mousemove --window "$w" "$x2" "$y2" mouseup 1)
    fi
    echo "$sent $EPOCHREALTIME $w ${width}x$height ${title@Q} ${move[*]:3} ${what[*]}  [${showing%|}]" \
      >>"$dir/events.log"
    xdotool "${move[@]}" "${what[@]}" >/dev/null 2>&1
    return 0
  fi
  # Keys and text go to the focused window, so the window is activated first, through
  # the window manager as a click on it would.
  if [ "$kind" -lt 78 ]; then
    what=(key --delay 5 "${keys[a % ${#keys[@]}]}")
  elif [ "$kind" -lt 99 ]; then
    local count=$((1 + b % 3)) text=""
    local pieces=("${texts[c % ${#texts[@]}]}" "${texts[d % ${#texts[@]}]}" "${texts[e % ${#texts[@]}]}")
    for ((i = 0; i < count; i++)); do text+=${pieces[i]}; done
    what=(type --delay 8 -- "$text")
  else
    # Now and then the window manager's close, as a user closes a window.
    what=(key alt+F4)
  fi
  echo "$sent $EPOCHREALTIME $w ${width}x$height ${title@Q} ${what[*]@Q}  [${showing%|}]" \
    >>"$dir/events.log"
  # A menu that has popped up cannot be activated (xdotool says so and goes on); the
  # keys then go where the focus is. xdotool reads the text in the locale's encoding.
  LC_ALL=C.UTF-8 xdotool windowactivate "$w" sleep 0.02 "${what[@]}" >/dev/null 2>&1
  return 0
}

# ---------------------------------------------------------------------------------
# Aimed events, and what the seed reached.
# ---------------------------------------------------------------------------------

# Counts one more of what the seed reached.
reach() { reached[$1]=$((${reached[$1]:-0} + 1)); }

# The windows of the newer commands that showed since the last event, each counted
# once by its window id (a question with the same title as a window counts too).
note_windows() {
  local i id name
  for i in "${!titles[@]}"; do
    id=${shown[i * 3]}
    [ -n "${seen_windows[$id]:-}" ] && continue
    seen_windows[$id]=1
    case ${titles[i]} in
      マクロとして保存) name=save-window ;;
      マクロの名前の変更) name=rename-window ;;
      マクロの削除) name=remove-question ;;
      起動時の装飾) name=start-question ;;
      画像として保存) name=picture-window ;;
      *) continue ;;
    esac
    reach "$name"
  done
}

# What the files show was done since the last look: the user's own macros in Macro/
# (those that were not there when the seed began), with the #HEAD line of each (a new
# one was saved, one gone was removed, a changed #HEAD was renamed); the marked block
# of Default (written or changed, or taken out); the pictures written since in the
# seed's home or its Pictures folder. Only shell builtins, as it runs after every
# event. (The registry names its files in code page 932, Macro/ in UTF-8: the folder
# is what is read.)
note_files() {
  local LC_ALL=C line file head block="" inside=""
  local -A now=()
  for file in "$folder"/Macro/*; do
    [ -f "$file" ] && [ -z "${bundled_macros[${file##*/}]:-}" ] || continue
    head=""
    while IFS= read -r head || [ -n "$head" ]; do
      [[ $head == *"#HEAD"* ]] && break
    done <"$file"
    now[${file##*/}]=$head
  done
  for file in "${!now[@]}"; do
    if [ -z "${registered[$file]+set}" ]; then
      reach macro-saved
    elif [ "${registered[$file]}" != "${now[$file]}" ]; then
      reach macro-renamed
    fi
  done
  for file in "${!registered[@]}"; do
    [ -n "${now[$file]+set}" ] || reach macro-removed
  done
  registered=()
  for file in "${!now[@]}"; do registered[$file]=${now[$file]}; done

  if [ -f "$folder/Default" ]; then
    while IFS= read -r line || [ -n "$line" ]; do
      case $line in
        "//>>> Glimtex"*) inside=1 block="begin" ;;
        "//<<< Glimtex"*) inside="" block+="end" ;;
        *) [ -n "$inside" ] && block+=$line$'\n' ;;
      esac
    done <"$folder/Default"
  fi
  if [ "$block" != "$start_block" ]; then
    if [ -n "$block" ]; then reach start-written; else reach start-undone; fi
    start_block=$block
  fi

  for file in "$dir"/home/Pictures/* "$dir"/home/*; do
    case $file in *.png | *.svg | *.PNG | *.SVG) ;; *) continue ;; esac
    [ "$file" -nt "$dir/stamp" ] && reach picture-saved
  done
  # Written, not only opened, so that its time is now.
  echo "$sent" >"$dir/stamp"
}

# The pictures in the seed's home, found by what they hold: counted by kind into
# reached, and named in $broken when one is not whole (a PNG must end with its IEND
# chunk, an SVG with </svg>).
check_pictures() {
  local counts
  broken=""
  counts=$(python3 - "$dir/home" <<'PY'
import os, sys
home, png, svg, bad = sys.argv[1], 0, 0, []
for top, _, names in os.walk(home):
    for name in names:
        path = os.path.join(top, name)
        if not os.path.isfile(path) or os.path.islink(path):
            continue
        with open(path, "rb") as picture:
            data = picture.read()
        if data.startswith(b"\x89PNG\r\n\x1a\n"):
            png += 1
            whole = data.endswith(b"\0\0\0\0IEND\xaeB`\x82")
        elif b"<svg" in data[:512]:
            svg += 1
            whole = data.rstrip().endswith(b"</svg>")
        else:
            continue
        if not whole:
            bad.append(os.path.relpath(path, home))
print(png, svg, *bad)
PY
) || { broken="(the pictures could not be read)"; return; }
  local -a words
  read -r -a words <<<"$counts"
  reached[png-files]=${words[0]}
  reached[svg-files]=${words[1]}
  broken=${words[*]:2}
}

# One step of an aimed event: xdotool with these arguments, then, as after every
# event, the program and the window manager are waited for and the windows listed.
step() {
  echo "    ${*@Q}" >>"$dir/events.log"
  LC_ALL=C.UTF-8 xdotool "$@" >/dev/null 2>&1
  check_answers || return
  running || return 0
  list_windows || return
  note_windows
}

# A click in window $1 (client area $2 x $3 pixels, laid out by the program as $4 x $5
# twips) at the place ($6, $7) in twips.
click_at() {
  step mousemove --window "$1" $(($6 * $2 / $4)) $(($7 * $3 / $5)) click --delay 1 1
}

# How many windows with title $1 are showing.
count_titled() {
  local title n=0
  for title in "${titles[@]}"; do [ "$title" = "$1" ] && n=$((n + 1)); done
  echo "$n"
}

# Whether a file dialog is showing: Qt's own, which has the title of the window that
# opened it and, unlike the program's windows and message boxes, can be resized. Its
# place in $shown goes into dialog_at.
file_dialog() {
  local i
  for i in "${!titles[@]}"; do
    [ "${titles[i]}" = 画像として保存 ] || continue
    ask "fixed ${shown[i * 3]}" || return 1
    if [ "$answer" = sizable ]; then
      dialog_at=$((i * 3))
      return 0
    fi
  done
  return 1
}

# Answers the file dialog in dialog_at: a picture in the seed's Pictures folder (PNG
# or SVG, three names, so that some are replaced), or, one time in five and whenever
# the same dialog is still there after two answers, Esc.
answer_file_dialog() {
  local w=${shown[dialog_at]} choice=$1
  if [ "$w" = "${dialog_window:-}" ]; then
    dialog_answers=$((dialog_answers + 1))
  else
    dialog_window=$w dialog_answers=1
  fi
  reach file-dialog-answered
  if [ $((choice % 5)) -eq 0 ] || [ "$dialog_answers" -gt 2 ]; then
    step windowactivate "$w" sleep 0.02 key Escape
    return
  fi
  local kinds=(png svg png)
  local name="chosen-$((choice % 3)).${kinds[choice / 3 % 3]}"
  step windowactivate "$w" sleep 0.02 key ctrl+a || return
  step type --delay 8 -- "$dir/home/Pictures/$name" || return
  step key Return
}

# The window an aimed event goes to, chosen by `pick` among the showing windows that
# lead to the commands aimed at; its place in $shown goes into aim_at. A question or
# a notice comes first, as it blocks the windows under it.
aimed_window() {
  local pick=$1 i
  local -a boxes=() windows=()
  for i in "${!titles[@]}"; do
    case ${titles[i]} in
      お知らせ | マクロの削除 | 起動時の装飾 | マクロ適用) boxes+=("$i") ;;
      Glimtex | マクロとして保存 | マクロの名前の変更 | マクロ入力 | 画像として保存 | HTMLソース | \
        プレビュー | 情報結果) windows+=("$i") ;;
    esac
  done
  [ ${#boxes[@]} -gt 0 ] && windows=("${boxes[@]}")
  [ ${#windows[@]} -gt 0 ] || return 1
  aim_at=$((windows[pick % ${#windows[@]}] * 3))
}

# After an aimed command, goes on as a user does: closes the notices, answers the
# questions (Yes four times in five) and confirms the board, a few rounds at most.
then_answer() {
  local how=$1 round i box
  for round in 1 2 3; do
    box=""
    for i in "${!titles[@]}"; do
      case ${titles[i]} in
        お知らせ | 情報結果 | マクロの削除 | 起動時の装飾 | マクロ適用) box=$i ;;
      esac
    done
    [ -n "$box" ] || return 0
    case ${titles[box]} in
      お知らせ | 情報結果) step windowactivate "${shown[box * 3]}" sleep 0.02 key Return ;;
      *) answer_question "${shown[box * 3]}" "$how" ;;
    esac || return
  done
}

# Yes (Return, the default button) four times in five, else No (Esc).
answer_question() {
  if [ $(($2 % 5)) -eq 4 ]; then
    step windowactivate "$1" sleep 0.02 key Escape
  else
    step windowactivate "$1" sleep 0.02 key Return
  fi
}

# One aimed event at the window in aim_at: `how` (0-99) chooses the command, `count` a
# number and `text` a title.
aim() {
  local how=$(($1 % 100)) count=$2 text=$3
  local w=${shown[aim_at]} width=${shown[aim_at + 1]} height=${shown[aim_at + 2]}
  case ${titles[aim_at / 3]} in
    お知らせ | 情報結果 | マクロの削除 | 起動時の装飾 | マクロ適用) then_answer "$how" ;;
    Glimtex) aim_main "$w" "$how" "$count" "$text" ;;
    マクロとして保存 | マクロの名前の変更) aim_save_macro "$w" "$width" "$height" "$how" "$count" "$text" ;;
    マクロ入力) aim_picker "$w" "$width" "$height" "$how" "$count" ;;
    画像として保存) aim_save_picture "$w" "$width" "$height" "$how" "$count" ;;
    HTMLソース) aim_output "$w" "$width" "$height" "$how" ;;
    プレビュー)
      # "画像として保存…" stands in the preview's lower right corner.
      step mousemove --window "$w" $((width - 30)) $((height - 20)) click --delay 1 1
      ;;
  esac
}

# The main window's menu, from the keyboard: the menu opens with its first item, and
# Up goes round to the last. "ファイル(&F)": 新規作成, 元に戻す, マクロとして保存…,
# 起動時の装飾にする, 起動時の装飾を元に戻す, 終了; "ツール(&T)": マクロ入力, プレビュー;
# "実行(&R)": ソースの作成 first.
# Every other time, the window the command opened ("マクロとして保存", "マクロ入力",
# "HTMLソース") is then used at once, as the next aimed event would.
aim_main() {
  local w=$1 how=$2 count=$3 text=$4 menu opens=""
  local -a items
  if [ "$how" -lt 25 ]; then
    menu=alt+f items=(Up Up Up Up Return) opens=マクロとして保存
  elif [ "$how" -lt 40 ]; then
    menu=alt+f items=(Up Up Up Return)
  elif [ "$how" -lt 50 ]; then
    menu=alt+f items=(Up Up Return)
  elif [ "$how" -lt 70 ]; then
    menu=alt+t items=(Return) opens=マクロ入力
  elif [ "$how" -lt 78 ]; then
    menu=alt+t items=(Down Return)
  else
    menu=alt+r items=(Return) opens=HTMLソース
  fi
  # The menu must have opened (and taken the keyboard) before the items are walked.
  step windowactivate "$w" sleep 0.02 key "$menu" || return
  step key --delay 20 "${items[@]}" || return
  then_answer "$how" || return
  [ -n "$opens" ] && [ $((count % 2)) -eq 0 ] || return 0
  follow "$opens" $((count * 7 + text)) $((count / 2)) "$text"
}

# Goes on with an aimed event at the window titled $1 when it is showing (the one a
# command just opened), with the numbers $2 to $4 as `aim` takes them.
follow() {
  local i
  for i in "${!titles[@]}"; do
    if [ "${titles[i]}" = "$1" ]; then
      aim_at=$((i * 3))
      echo "    then at ${titles[i]@Q}" >>"$dir/events.log"
      aim "$2" "$3" "$4"
      return
    fi
  done
}

# "マクロとして保存" or "マクロの名前の変更" (5400 x 2760 twips): a title in the title box,
# now and then "対象の文字列も保存する", then "保存" or "変更", or "キャンセル".
# The question whether to save without the characters a macro cannot carry has the
# window's title: it is answered Yes.
aim_save_macro() {
  local w=$1 width=$2 height=$3 how=$4 count=$5 text=$6 before
  local title="${macro_titles[text % ${#macro_titles[@]}]}$((count % 20))"
  if [ $((text % 5)) -eq 0 ]; then title=${refused_titles[count % ${#refused_titles[@]}]}; fi
  if [ "$how" -ge 90 ]; then
    click_at "$w" "$width" "$height" 5400 2760 4732 2407
    return
  fi
  click_at "$w" "$width" "$height" 5400 2760 3180 277 || return
  step key ctrl+a || return
  step type --delay 8 -- "$title" || return
  if [ $((how % 4)) -eq 0 ]; then
    click_at "$w" "$width" "$height" 5400 2760 1300 1890 || return
  fi
  before=$(count_titled マクロとして保存)
  click_at "$w" "$width" "$height" 5400 2760 3532 2407 || return
  if [ "$(count_titled マクロとして保存)" -gt "$before" ]; then
    step key Return || return
  fi
  then_answer "$how"
}

# "マクロ入力" (4335 x 2550 twips as it opens). When the user has macros of their own
# (listed last), half the time one of them is picked and renamed or removed; else
# "保存…", "名前の変更…", "削除" or "確定" on whatever is picked.
aim_picker() {
  local w=$1 width=$2 height=$3 how=$4 count=$5 up own=${#registered[@]}
  local size=("$w" "$width" "$height" 4335 2550)
  if [ "$own" -gt 0 ] && [ "$how" -lt 50 ]; then
    click_at "${size[@]}" 1400 277 || return
    step key alt+Down || return
    local -a keys=(End)
    for ((up = 0; up < count % own && up < 3; up++)); do keys+=(Up); done
    step key --delay 20 "${keys[@]}" Return || return
    if [ "$how" -lt 30 ]; then
      # "名前の変更…", and a new title in the window it opens at once.
      click_at "${size[@]}" 3607 1747 || return
      follow マクロの名前の変更 $((count * 7 + how)) "$count" "$how"
      return
    else
      click_at "${size[@]}" 3607 2227 || return
    fi
  elif [ "$how" -lt 65 ]; then
    click_at "${size[@]}" 3607 1267 || return
  elif [ "$how" -lt 75 ]; then
    click_at "${size[@]}" 3607 1747 || return
  elif [ "$how" -lt 85 ]; then
    click_at "${size[@]}" 3607 2227 || return
  else
    click_at "${size[@]}" 3607 307 || return
  fi
  then_answer "$how"
}

# "画像として保存" (6135 x 3135 twips): the kind, now and then 2x or a white page, then
# "保存", "参照…" (a file dialog, which the next event answers) or "キャンセル". A
# question whether to replace the file has the window's title: it is answered Yes.
aim_save_picture() {
  local w=$1 width=$2 height=$3 how=$4 count=$5 before
  local size=("$w" "$width" "$height" 6135 3135)
  if [ $((how % 3)) -eq 0 ]; then
    click_at "${size[@]}" 3060 277 || return
  elif [ $((how % 3)) -eq 1 ]; then
    click_at "${size[@]}" 1740 277 || return
  fi
  if [ $((count % 4)) -eq 0 ]; then click_at "${size[@]}" 3060 697 || return; fi
  if [ $((count % 3)) -eq 1 ]; then click_at "${size[@]}" 4860 1117 || return; fi
  if [ "$how" -lt 15 ]; then
    click_at "${size[@]}" 5475 1957
  elif [ "$how" -ge 92 ]; then
    click_at "${size[@]}" 5467 2827
  else
    before=$(count_titled 画像として保存)
    click_at "${size[@]}" 4267 2827 || return
    if [ "$(count_titled 画像として保存)" -gt "$before" ]; then
      step key Return || return
    fi
    then_answer "$how"
  fi
}

# "HTMLソース" (6855 x 3390 twips): "画像をコピー", after which the clipboard must offer a
# PNG (it is emptied first, so an earlier copy does not count), or "画像として保存…".
aim_output() {
  local w=$1 width=$2 height=$3 how=$4
  if [ "$how" -lt 50 ]; then
    ask "clipboard clear" || return
    click_at "$w" "$width" "$height" 6855 3390 2647 3127 || return
    running || return 0
    ask "clipboard targets 5" || return
    echo "    clipboard: $answer" >>"$dir/events.log"
    [[ " $answer " == *" image/png "* ]] && reach picture-copied
    then_answer "$how"
  else
    click_at "$w" "$width" "$height" 6855 3390 967 3127
  fi
}

if [ "${1:-}" = "--seed" ]; then
  run_seed "$2" "$3" "$4" "$5"
  exit 0
fi

# ---------------------------------------------------------------------------------
# The seeds, one after another.
# ---------------------------------------------------------------------------------
seeds=${1:-10}
events=${2:-1500}
if [[ $seeds =~ ^([0-9]+)\.\.([0-9]+)$ ]]; then
  first=${BASH_REMATCH[1]} last=${BASH_REMATCH[2]}
elif [[ $seeds =~ ^[0-9]+$ ]]; then
  first=1 last=$seeds
else
  echo "usage: scripts/monkey.sh [SEEDS|FIRST..LAST] [EVENTS]" >&2
  exit 2
fi
if ! [[ $events =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/monkey.sh [SEEDS|FIRST..LAST] [EVENTS]" >&2
  exit 2
fi

# GLIMTEX may be given relative to where the script was started from.
if [ -n "${GLIMTEX:-}" ]; then
  program=$(realpath -- "$GLIMTEX" 2>/dev/null) || program=$GLIMTEX
elif [ -x "$root/build-asan/bin/glimtex" ]; then
  program="$root/build-asan/bin/glimtex"
else
  program="$root/build/bin/glimtex"
fi
if [ ! -x "$program" ]; then
  echo "monkey: no program at $program (build it, or give GLIMTEX=path)" >&2
  exit 2
fi
bindir=$(dirname "$program")
for f in Default Include Macro; do
  if [ ! -e "$bindir/$f" ]; then
    echo "monkey: $bindir has no $f to copy into the program folder" >&2
    exit 2
  fi
done

cd "$root"
./scripts/install-deps.sh xvfb xdotool openbox x11-utils >/dev/null || exit 2

work=$(mktemp -d "${TMPDIR:-/tmp}/glimtex-monkey.XXXXXX")
trap 'rm -rf "$work"' EXIT
kept="$root/build-monkey"
# The seeds run a copy of the program, so that a build during the run does not
# replace it under them.
mkdir "$work/bin"
cp -r "$program" "$bindir/Default" "$bindir/Include" "$bindir/Macro" "$work/bin/"
program="$work/bin/$(basename "$program")"
# A generous bound per seed: start-up plus 0.4 s per event, far above a normal run.
limit=$((120 + events * 2 / 5))

runner="" interrupted=""
# Ctrl+C or a TERM stops the seed that runs (timeout passes the signal on to it, and
# the seed stops its program, window manager and display) and then the whole run.
trap 'interrupted=1; [ -n "$runner" ] && kill -TERM "$runner" 2>/dev/null' INT TERM
# Anything a seed started that is somehow still there is ended by its recorded id,
# after checking that the id still runs the same command.
sweep() {
  local pid command
  [ -f "$1/pids" ] || return 0
  while read -r pid command; do
    if tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline" | grep -qF -- "$command"; then
      kill -KILL "$pid" 2>/dev/null
    fi
  done <"$1/pids"
}

# The processes still running from a finished seed: any whose working directory or
# command line is in the seed's folder (the program runs in its home there, and what
# it starts begins there too; D-Bus, which would start a daemon of its own, has a bus
# of the seed's), and those the seed recorded that still run their command. One
# "PID NAME" each, on one line.
ghosts() {
  python3 - "$1" <<'PY'
import os, sys
seed = sys.argv[1].rstrip("/") + "/"
found = {}
for pid in filter(str.isdigit, os.listdir("/proc")):
    if int(pid) == os.getpid():
        continue
    try:
        with open("/proc/%s/stat" % pid) as stat:
            state = stat.read().rsplit(")", 1)[1].split()[0]
        if state == "Z":
            continue
        mine = (os.readlink("/proc/%s/cwd" % pid) + "/").startswith(seed)
        with open("/proc/%s/cmdline" % pid, "rb") as text:
            mine = mine or seed.encode() in text.read()
        with open("/proc/%s/comm" % pid) as comm:
            name = comm.read().strip()
    except OSError:
        continue  # ended meanwhile
    if mine:
        found[pid] = name
try:
    with open(seed + "pids") as recorded:
        for line in recorded:
            pid, command = line.rstrip("\n").split(" ", 1)
            try:
                with open("/proc/%s/cmdline" % pid, "rb") as text:
                    running = command.encode() in text.read().replace(b"\0", b" ")
            except OSError:
                continue
            if running:
                found[pid] = os.path.basename(command)
except OSError:
    pass
print(" ".join("%s %s" % item for item in sorted(found.items())))
PY
}

# What no seed may change, outside its own folders: the program folder the seeds'
# folders are copied from and the program's own Default, Include/ and Macro/ (with
# checksums); the glimtex folders and Pictures of the real home (with checksums);
# the names at the top of the real home, of the repository and of the run's
# temporary folder (the seed's own folder left out).
watched_snapshot() {
  local home=${real_home:-/nonexistent}
  {
    find "$work/bin" "$bindir/Default" "$bindir/Include" "$bindir/Macro" \
      "$home/.config/glimtex" "$home/.local/share/glimtex" "$home/Pictures" \
      -printf '%y %m %p %l\n' 2>/dev/null
    find "$work/bin" "$bindir/Default" "$bindir/Include" "$bindir/Macro" \
      "$home/.config/glimtex" "$home/.local/share/glimtex" "$home/Pictures" \
      -type f -print0 2>/dev/null | xargs -0r sha256sum
    find "$home" "$root" "$work" -mindepth 1 -maxdepth 1 ! -path "$work/seed-*" \
      -printf '%y %p\n' 2>/dev/null
  } | LC_ALL=C sort
}

# What the seeds reached, added up, and the commands every seed is meant to reach.
declare -A reached_total=()
wanted=(macro-saved macro-renamed macro-removed start-written start-undone picture-saved
  picture-copied)

echo "monkey: $bindir/$(basename "$program"), seeds $first..$last, $events events each"
total=0 failures=0 done_seeds=0
for ((seed = first; seed <= last; seed++)); do
  [ -n "$interrupted" ] && break
  dir="$work/seed-$seed"
  mkdir -p "$dir"
  watched_before=$(watched_snapshot)
  timeout --kill-after=10 "$limit" "$self" --seed "$seed" "$events" "$dir" "$program" &
  runner=$!
  # wait returns early when a trapped signal comes in; the seed is waited for again.
  # (Its stderr would only say "Terminated" after Ctrl+C.)
  while :; do
    wait "$runner" 2>/dev/null
    status=$?
    kill -0 "$runner" 2>/dev/null || break
  done
  runner=""
  left=$(ghosts "$dir")
  sweep "$dir"
  for pid in $left; do
    [[ $pid =~ ^[0-9]+$ ]] && kill -KILL "$pid" 2>/dev/null
  done
  if [ -n "$interrupted" ]; then
    echo "seed $seed: interrupted"
    break
  fi
  what=""
  [ -f "$dir/reached" ] && read -r what <"$dir/reached"
  if [ -f "$dir/result" ]; then
    IFS=$'\t' read -r outcome n r why <"$dir/result"
  else
    outcome=fail
    n=$(grep -c '^[0-9]' "$dir/events.log" 2>/dev/null)
    r=$(($(grep -c '^== started' "$dir/events.log" 2>/dev/null) - 1))
    [ "$r" -lt 0 ] && r=0
    if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
      why="the seed did not finish within $limit s"
    else
      why="the seed's run stopped with status $status"
    fi
  fi
  if [ "$outcome" = ok ] && [ -n "$left" ]; then
    outcome=fail why="processes left running: $left"
  fi
  watched_after=$(watched_snapshot)
  if [ "$outcome" = ok ] && [ "$watched_after" != "$watched_before" ]; then
    outcome=fail
    why="a file changed outside the seed's folders: $(diff <(echo "$watched_before") \
      <(echo "$watched_after") | grep '^[<>]' | head -n 3 | tr '\n' ' ')"
  fi
  for item in $what; do
    reached_total[${item%=*}]=$((${reached_total[${item%=*}]:-0} + ${item#*=}))
  done
  total=$((total + ${n:-0}))
  done_seeds=$((done_seeds + 1))
  if [ "$outcome" != ok ] || [ -n "${MONKEY_KEEP:-}" ]; then
    rm -rf "$kept/seed-$seed"
    mkdir -p "$kept"
    cp -r "$dir" "$kept/seed-$seed"
  fi
  if [ "$outcome" = ok ]; then
    echo "seed $seed: $n events, $r restarts, ok"
  else
    failures=$((failures + 1))
    echo "seed $seed: $n events, $r restarts, FAILED: $why; log: build-monkey/seed-$seed/glimtex.log"
  fi
  echo "  reached: ${what:-nothing}"
  rm -rf "$dir"
done

echo "monkey: $done_seeds seeds, $total events, $failures failures"
summary="" missing=""
for item in $(printf '%s\n' "${!reached_total[@]}" | LC_ALL=C sort); do
  summary+=" $item=${reached_total[$item]}"
done
for item in "${wanted[@]}"; do
  [ "${reached_total[$item]:-0}" -gt 0 ] || missing+=" $item"
done
echo "monkey: reached in all:${summary:- nothing}"
# Not a failure: a short run may miss one by chance. Said, so that a change that makes
# a command unreachable shows.
[ -z "$missing" ] || echo "monkey: not reached:$missing"
if [ -n "$interrupted" ]; then
  exit 130
fi
[ "$failures" -eq 0 ]
