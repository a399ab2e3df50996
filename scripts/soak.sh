#!/usr/bin/env bash
# Soak and fault-injection run of glimtex-render on one shared program folder.
#   scripts/soak.sh [RUNS] [KILLS]   (defaults 1000 and 100)
#
# Makes a fresh program folder (copies of the renderer's own Default, Include/ and
# Macro/, or of build/bin's) in a temporary directory and starts RUNS glimtex-render
# processes on it, a few at a time. Most run a macro picked at random from the fuzz
# seeds in tests/fuzz/corpus/Preprocess and tests/fuzz/corpus/Interpreter or from the
# bundled Macro/ files; the others change the user's files as the windows do: save the
# decoration as a macro (--save-macro, with a description and the line now and then),
# rename (--rename-macro) and remove (--remove-macro) one, write and take out the
# start-up decoration (--start-decoration, --undo-start-decoration), or save a
# picture (--image, PNG or SVG, into a few shared names in pictures/). The titles come
# from a short list, so that runs meet each other's macros. KILLS of the runs, picked
# at random, get SIGKILL: 0-40 ms after they start, or, for half of them when strace
# is installed, at a call that puts a file in place or takes one away, which a kill in
# time alone seldom meets: for the runs that save or remove a macro or save a picture,
# their first or second link (a new macro file, a picture that replaces one), their
# first unlink (the new macro file's temporary name, the file of a removed macro) or
# their Nth rename; for the others, their Nth rename (N from 1 to 30: the working
# files of the start-up, then the registry, Default or a renamed macro).
#
# After every batch the working files, Default and the registry Include/UserMacros
# must still be whole, every macro the registry names must be there and whole, and
# every picture must be whole (a PNG ends with its IEND chunk, an SVG with </svg>).
# After every batch with a kill, and at the end, a plain run must still work and leave
# no temporary files behind in the program folder. At the end, also: Default is the
# bundled one plus at most the line that includes the registry and one marked block;
# the bundled Include/ and Macro/ files are unchanged; --list-macros lists every
# registered macro, MacroList.df holds it, and --apply of each title works; no two
# registered macros share a title; and nothing outside the program folder and
# pictures/ changed. Two things only a kill leaves, by design, and never more of them
# than there were such kills: a macro file that no registry line names (a save or a
# removal killed between its two writes), and in pictures/ a picture under a
# temporary name of Qt's (a picture run killed between its link and its rename).
#
# Prints one summary line and exits 0 when nothing failed, 1 when something did,
# 2 on a usage error. Settings from the environment:
#   SOAK_SEED=N          seed of the random choices (default 1), so a run can be repeated
#   SOAK_JOBS=N          runs started together in one batch (default 4)
#   SOAK_KILL_MS=N       longest wait before a kill, in milliseconds (default 40)
#   SOAK_KEEP=1          keep the temporary directory and say where it is
#   SOAK_VERBOSE=1       print how the runs ended, how many of each kind ran, and what
#                        the kills left behind
#   GLIMTEX_RENDER=PATH  the renderer to test (default build/bin/glimtex-render), e.g.
#                        build-asan/bin/glimtex-render for the sanitizer build
set -euo pipefail
shopt -s inherit_errexit
start_dir=$PWD
cd "$(dirname "$0")/.."
repo=$PWD

usage() {
  echo "usage: scripts/soak.sh [RUNS] [KILLS]   (KILLS <= RUNS; defaults 1000 100)" >&2
  exit 2
}
is_count() { [[ $1 =~ ^[0-9]+$ ]] && [ "${#1}" -le 9 ]; }

[ $# -le 2 ] || usage
runs=${1:-1000}
kills=${2:-100}
seed=${SOAK_SEED:-1}
jobs=${SOAK_JOBS:-4}
kill_ms=${SOAK_KILL_MS:-40}
for n in "$runs" "$kills" "$seed" "$jobs" "$kill_ms"; do is_count "$n" || usage; done
runs=$((10#$runs)) kills=$((10#$kills)) jobs=$((10#$jobs)) kill_ms=$((10#$kill_ms))
if [ "$kills" -gt "$runs" ] || [ "$jobs" -lt 1 ]; then usage; fi

# The renderer: a relative GLIMTEX_RENDER is taken from where the script was started
# when it names a file there, else from the top of the repository.
render=${GLIMTEX_RENDER:-build/bin/glimtex-render}
if [[ $render != /* ]]; then
  if [ -e "$start_dir/$render" ]; then render=$start_dir/$render; else render=$repo/$render; fi
fi
if [ ! -x "$render" ]; then
  echo "soak: no renderer at $render (cmake --build build --target glimtex-render)" >&2
  exit 2
fi
# The bundled files beside the renderer, as a build folder has them; else build/bin's.
bundled=$(dirname "$render")
if [ ! -e "$bundled/Default" ]; then bundled=$repo/build/bin; fi
for d in Default Include Macro; do
  if [ ! -e "$bundled/$d" ]; then
    echo "soak: $bundled/$d is missing; build the project first" >&2
    exit 2
  fi
done

# The macros to pick from: the fuzz seeds (raw bytes, code page 932) and, now and
# then, one of the bundled macros.
shopt -s nullglob
seeds=("$repo"/tests/fuzz/corpus/Preprocess/* "$repo"/tests/fuzz/corpus/Interpreter/*)
macros=("$bundled"/Macro/*)
if [ ${#seeds[@]} -eq 0 ] && [ ${#macros[@]} -eq 0 ]; then
  echo "soak: no macros to run" >&2
  exit 2
fi

# A sanitizer build stops at its first report, so the run counts as a crash.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# Everything lives in one temporary directory:
#   program/  the program folder all runs share
#   runs/N/   the macro file of run N, if it has one (removed after its batch is checked)
#   pictures/ the pictures the runs save
#   logs/     exit status, output and errors of each run of the current batch
#   home/ tmp/ runtime/ the runs' home, temporary and runtime directory, so that
#             whatever a run writes outside the program folder shows up in the
#             before/after comparison (a login session has a runtime directory; without
#             one, Qt makes runtime-$USER in TMPDIR for the runs that draw pictures)
#   kept/     copies of torn files, with SOAK_KEEP=1
work=$(mktemp -d "${TMPDIR:-/tmp}/glimtex-soak.XXXXXX")
cleanup() {
  local status=$? pid
  # The runs of an interrupted batch are in process groups of their own: end them.
  if [ -f "$work/logs/pids" ]; then
    while read -r pid; do kill -KILL -- "-$pid" 2>/dev/null || true; done <"$work/logs/pids"
  fi
  if [ "${SOAK_KEEP:-0}" = 1 ]; then
    echo "soak: kept $work" >&2
  else
    rm -rf "$work"
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

program=$work/program
pictures=$work/pictures
mkdir -p "$program" "$work/runs" "$work/logs" "$work/home" "$work/tmp" "$work/runtime" "$pictures"
chmod 700 "$work/runtime"
cp -R "$bundled/Default" "$bundled/Include" "$bundled/Macro" "$program/"
# The files of the bundled Include/ and Macro/, which no run may change.
mapfile -t bundled_files < <(cd "$program" && find Include Macro -type f | LC_ALL=C sort)
export HOME=$work/home TMPDIR=$work/tmp
export XDG_DATA_HOME=$HOME/.local/share XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache
export XDG_RUNTIME_DIR=$work/runtime

# The plain run at the end: UTF-8 from standard input, CR LF like the other macros.
# It starts from the reset and names its format, whatever start-up decoration the
# runs left in Default.
health_macro=$work/health-macro
printf '#INCLUDE "Reset"\r\nSet.OutputFormat = "HTML"\r\nSet.MainString = "ok"\r\nObject.CreateData\r\n' \
  >"$health_macro"
health_expected='<Font Color=#000000>ok</Font>'

# The checks of the registry, the macros it names, Default's block and the pictures.
checker=$work/check.py
cat >"$checker" <<'PY'
# The soak's checks of the user's files, in code page 932 as the program writes them.
#   check.py batch PROGRAM PICTURES
#   check.py final PROGRAM PICTURES BUNDLED_DEFAULT LISTED BUNDLED_FILES
# Prints one line "fail: WHAT" for each fault; "final" also prints "title: TITLE" for
# each registered macro (UTF-8), "orphans: N NAMES" and "picture-temps: N NAMES".
import os
import re
import sys

ENCODING = "cp932"
BLOCK_BEGIN = "//>>> Glimtex: 起動時の装飾 ここから".encode(ENCODING)
BLOCK_END = "//<<< Glimtex: 起動時の装飾 ここまで".encode(ENCODING)
INCLUDE_LINE = '#INCLUDE "UserMacros"  // Glimtex: 保存した装飾の登録'.encode(ENCODING)
ADDITEM = re.compile(rb'^#ADDITEM "([^"]*)"$')
HEAD = re.compile(rb'^#HEAD "([^"]*)","([^"]*)"')
ENTRY = re.compile(rb'^"([^"]*)","([^"]*)","([^"]*)"$')

mode, program, pictures = sys.argv[1:4]
faults = []


def fail(what):
    faults.append(what)


def read(path):
    with open(path, "rb") as handle:
        return handle.read()


def lines_of(data):
    """The CR LF lines of a whole file; None when it is not whole."""
    if not data:
        return []
    if not data.endswith(b"\r\n"):
        return None
    lines = data[:-2].split(b"\r\n")
    return None if any(b"\r" in line or b"\n" in line for line in lines) else lines


def text(raw):
    return raw.decode(ENCODING, "replace")


# The registry and the macros it names: each named file is there, whole, with a #HEAD.
registered = []  # (file, title)
registry = os.path.join(program, "Include", "UserMacros")
if os.path.lexists(registry):
    lines = lines_of(read(registry))
    if lines is None:
        fail("Include/UserMacros is not whole")
        lines = []
    for number, line in enumerate(lines):
        if number == 0 and line.startswith(b"//"):
            continue
        match = ADDITEM.match(line)
        if not match:
            fail("Include/UserMacros has a line that is no #ADDITEM: %r" % text(line))
            continue
        name = match.group(1)
        path = os.path.join(program, "Macro", text(name))
        if name in [file for file, _ in registered]:
            fail("Include/UserMacros names %s twice" % text(name))
        if not os.path.isfile(path) or os.path.islink(path):
            fail("Include/UserMacros names %s, which is not in Macro/" % text(name))
            registered.append((name, None))
            continue
        macro = lines_of(read(path))
        heads = [HEAD.match(line) for line in macro or []]
        heads = [head for head in heads if head]
        if macro is None:
            fail("Macro/%s is not whole" % text(name))
        elif not heads:
            fail("Macro/%s has no #HEAD line" % text(name))
        registered.append((name, heads[0].group(1) if heads else None))

# Default: whole (checked by the shell), with one marked block or none.
default = read(os.path.join(program, "Default"))
default_lines = lines_of(default) or []
begins = [i for i, line in enumerate(default_lines) if line.startswith(BLOCK_BEGIN)]
ends = [i for i, line in enumerate(default_lines) if line == BLOCK_END]
if len(begins) > 1 or len(begins) != len(ends) or (begins and begins[0] > ends[0]):
    fail("Default's block is broken: its first markers at %s, its last at %s" % (begins, ends))

# The pictures: only the names the runs give, each whole. Qt writes a picture into a
# nameless file and, when one is there already, links it in under the picture's name
# and six more characters first: a run killed between that and the rename leaves it.
temps = []
for name in sorted(os.listdir(pictures)):
    path = os.path.join(pictures, name)
    if re.fullmatch(r"pic-[0-9]+\.(png|svg)\.[A-Za-z0-9]{6}", name):
        temps.append(name)
        continue
    if not re.fullmatch(r"pic-[0-9]+\.(png|svg)", name):
        fail("pictures/ holds %s, which no run names" % name)
        continue
    data = read(path)
    if name.endswith(".png"):
        whole = data.startswith(b"\x89PNG\r\n\x1a\n") and data.endswith(b"\0\0\0\0IEND\xaeB`\x82")
    else:
        whole = b"<svg" in data[:1024] and data.rstrip().endswith(b"</svg>")
    if not whole:
        fail("pictures/%s is not whole (%d bytes)" % (name, len(data)))

if mode == "final":
    bundled_default, listed_path, bundled_files_path = sys.argv[4:7]
    # Default is the bundled one with at most the include line and the block added.
    kept = list(default_lines)
    if begins and ends:
        kept[begins[0]:ends[0] + 1] = []
    kept = [line for line in kept if line != INCLUDE_LINE]
    if lines_of(read(bundled_default)) != kept:
        fail("Default lost or changed bytes of the bundled Default")
    if registered and INCLUDE_LINE not in default_lines:
        fail("Default does not include UserMacros: the saved macros are not listed")
    titles = [title for _, title in registered if title is not None]
    for title in set(titles):
        if titles.count(title) > 1:
            fail("%d registered macros are titled %s" % (titles.count(title), text(title)))
    # Every registered macro is listed, and MacroList.df holds it with its title.
    with open(listed_path, encoding="utf-8", errors="replace") as listed:
        shown = [line.rstrip("\n").split("\t", 1)[0] for line in listed]
    entries = {}
    for line in lines_of(read(os.path.join(program, "MacroList.df"))) or []:
        match = ENTRY.match(line)
        if match:
            entries.setdefault(match.group(1), match.group(2))
    for name, title in registered:
        if title is None:
            continue
        if text(title) not in shown:
            fail("--list-macros does not list %s (Macro/%s)" % (text(title), text(name)))
        if entries.get(name) != title:
            fail("MacroList.df does not hold Macro/%s as %s" % (text(name), text(title)))
        print("title: " + text(title))
    # A macro file that the registry does not name: left by a killed save or removal.
    with open(bundled_files_path, encoding="utf-8") as listing:
        bundled_files = {line.rstrip("\n") for line in listing}
    names = {text(name) for name, _ in registered}
    orphans = [name for name in os.listdir(os.path.join(program, "Macro"))
               if "Macro/" + name not in bundled_files and name not in names]
    print("orphans: %d %s" % (len(orphans), " ".join(sorted(orphans))))
    print("picture-temps: %d %s" % (len(temps), " ".join(temps)))

for what in faults:
    print("fail: " + what)
PY

# The working files, and the two files the user's macros and the start-up decoration
# are kept in: each is replaced whole, so each must always be whole.
working_files=(Buf.df Define.df MacroList.df Include.df Default Include/UserMacros)
max_bytes=$((2 * 1024 * 1024 + 2))

# Buf.df and Include.df can also be byte copies of a macro or an included file,
# whatever line ends those have: the checksums of every file a run could copy.
declare -A copies=()
while read -r sum _; do copies[$sum]=1; done < <(
  sha256sum "${seeds[@]}" "${macros[@]}" "$health_macro" "$program/Default" "$program"/Include/*
)

checks=0 torn=0 failures=0 shown=0 killed_sent=0 killed_hit=0 leftovers_seen=0
killed_two_step=0 killed_pictures=0
declare -A exits=() ran=() left_told=() told=()

# Counts a failure and prints it, up to 20 of them, so a bad run stays readable.
fail() {
  failures=$((failures + 1))
  if [ "$shown" -lt 20 ]; then
    printf 'soak: %s\n' "$@" >&2
  elif [ "$shown" -eq 20 ]; then
    echo "soak: more failures follow; not shown" >&2
  fi
  shown=$((shown + 1))
}

# A listing with checksums of the file or tree NAME in the directory BASE, with
# types and permissions; what the find expressions after them match is left out.
snapshot() {
  local base=$1 name=$2
  shift 2
  (
    cd "$base" || exit 1
    find "$name" \( "$@" \) -prune -o -printf '%y %m %p %l\n' | LC_ALL=C sort
    find "$name" \( "$@" \) -prune -o -type f -print0 | LC_ALL=C sort -z | xargs -0r sha256sum
  )
}
outside_snapshot() {
  snapshot "$work" . -path ./program -o -path ./kept -o -path ./pictures
  local d
  for d in Default Include Macro; do snapshot "$bundled" "$d" -false; done
}
# The bundled files of Include/ and Macro/ (Default is checked on its own).
folder_snapshot() {
  (cd "$program" && sha256sum -- "${bundled_files[@]}" 2>&1) || true
}

# Every random choice comes from bash's generator with a fixed seed, made here in
# order before any run starts, so the same seed gives the same runs, macros and kills.
RANDOM=$seed

# Which runs get killed, and when: a partial shuffle picks exactly KILLS of them.
declare -a order=() kill_at=()
for ((i = 0; i < runs; i++)); do order[i]=$i; done
for ((i = 0; i < kills; i++)); do
  j=$((i + (((RANDOM << 15) | RANDOM) % (runs - i))))
  t=${order[i]} order[i]=${order[j]} order[j]=$t
  kill_at[order[i]]=$((RANDOM % (kill_ms + 1)))
done

# The macro of each run.
declare -a source=()
for ((i = 0; i < runs; i++)); do
  if [ ${#macros[@]} -gt 0 ] && { [ ${#seeds[@]} -eq 0 ] || [ $((RANDOM % 4)) -eq 0 ]; }; then
    source[i]=${macros[RANDOM % ${#macros[@]}]}
  else
    source[i]=${seeds[RANDOM % ${#seeds[@]}]}
  fi
done

# What else each run does, as options before its macro (one string, the options cut
# by the unit separator), and its kind for the report. Six in ten runs only run their
# macro; the others save, rename or remove a macro, write or take out the start-up
# decoration, or save a picture. A run that saves a macro, writes the start-up
# decoration or saves a picture runs a bundled macro first, for a decoration worth
# keeping, or none; renames, removals and undos run none.
titles=("見出し甲" "見出し乙" "Banner" "虹の帯" "ｶﾀｶﾅの題" "お知らせ" "Sale 50%" "二つ の空白")
picture_kinds=(png svg)
pages=(transparent white 202124)
sep=$'\x1f'
declare -a options=() kind=()
pick_title() { title=${titles[RANDOM % ${#titles[@]}]}; }
decorating_macro() {
  if [ ${#macros[@]} -gt 0 ] && [ $((RANDOM % 3)) -ne 0 ]; then
    source[i]=${macros[RANDOM % ${#macros[@]}]}
  else
    source[i]=""
  fi
}
for ((i = 0; i < runs; i++)); do
  r=$((RANDOM % 100))
  if [ "$r" -lt 60 ]; then
    kind[i]=macro options[i]=""
  elif [ "$r" -lt 72 ]; then
    kind[i]=save
    pick_title
    options[i]="--save-macro$sep$title"
    if [ $((RANDOM % 2)) -eq 0 ]; then options[i]+="$sep--description${sep}説明 $i"; fi
    if [ $((RANDOM % 3)) -eq 0 ]; then options[i]+="$sep--save-text"; fi
    decorating_macro
  elif [ "$r" -lt 79 ]; then
    kind[i]=rename
    pick_title
    options[i]="--rename-macro$sep$title"
    pick_title
    options[i]+="$sep--new-title$sep$title"
    if [ $((RANDOM % 2)) -eq 0 ]; then options[i]+="$sep--description${sep}新しい説明 $i"; fi
    source[i]=""
  elif [ "$r" -lt 84 ]; then
    kind[i]=remove
    pick_title
    options[i]="--remove-macro$sep$title" source[i]=""
  elif [ "$r" -lt 88 ]; then
    kind[i]=start options[i]="--start-decoration"
    decorating_macro
  elif [ "$r" -lt 91 ]; then
    kind[i]=undo options[i]="--undo-start-decoration" source[i]=""
  else
    kind[i]=image
    options[i]="--image$sep$pictures/pic-$((RANDOM % 4)).${picture_kinds[RANDOM % 2]}"
    if [ $((RANDOM % 3)) -eq 0 ]; then options[i]+="$sep--scale${sep}2"; fi
    if [ $((RANDOM % 2)) -eq 0 ]; then options[i]+="$sep--page$sep${pages[RANDOM % 3]}"; fi
    decorating_macro
  fi
done

# Half the kills come at a call that puts a file in place, when strace can deliver
# them: it follows the renderer and sends SIGKILL at the entry of the chosen call,
# counted among the calls of its kind ("CALLS N").
declare -a kill_call=()
strace=$(command -v strace || true)
call_kinds=("link,linkat" "unlink,unlinkat" "rename,renameat,renameat2")
for ((k = 0; k < kills; k++)); do
  i=${order[k]} c=$((RANDOM % 3)) n=$((1 + RANDOM % 30)) half=$((RANDOM % 2))
  case ${kind[i]} in save | remove | image) ;; *) c=2 ;; esac
  case $c in
    0) n=$((1 + n % 2)) ;;
    1) n=1 ;;
  esac
  if [ "$half" -eq 0 ] && [ -n "$strace" ]; then kill_call[i]="${call_kinds[c]} $n"; fi
done
unset order

describe_run() {
  local i=$1 what="run $1 (${kind[$1]}${options[$1]:+ ${options[$1]//$sep/ }}"
  if [ -n "${source[i]}" ]; then what+=" ${source[i]#"$repo"/}"; fi
  if [ -n "${kill_call[i]:-}" ]; then
    what+=", killed at its ${kill_call[i]%% *} call ${kill_call[i]##* }"
  elif [ -n "${kill_at[i]:-}" ]; then
    what+=", killed after ${kill_at[i]} ms"
  fi
  echo "$what)"
}

# True when a run's standard error holds a sanitizer report.
sanitizer_report() { grep -aqE 'ERROR: [A-Za-z]*Sanitizer|runtime error:' "$1"; }

# Starts the runs of one batch together and waits for them; the runs to kill get
# SIGKILL after their delay. Each run and its timeout are one process group (job
# control), so the kill reaches the renderer, not only the timeout around it.
# Writes each exit status to logs/N.rc. Runs in a subshell of its own, whose
# standard error takes the shell's notes about killed jobs.
run_batch() {
  set -m
  local i pid ms calls
  local -a pids=() killers=()
  local -a argv tracer
  for i in "$@"; do
    argv=() tracer=()
    if [ -n "${options[i]}" ]; then IFS=$sep read -r -a argv <<<"${options[i]}"; fi
    if [ -n "${source[i]}" ]; then argv+=("$work/runs/$i/${source[i]##*/}"); fi
    if [ -n "${kill_call[i]:-}" ]; then
      calls=${kill_call[i]% *}
      tracer=("$strace" -f -qq -o /dev/null -e "trace=$calls"
        -e "inject=$calls:signal=KILL:when=${kill_call[i]##* }")
    fi
    timeout -k 5 60 "${tracer[@]}" "$render" --program-dir "$program" "${argv[@]}" \
      </dev/null >"$work/logs/$i.out" 2>"$work/logs/$i.err" &
    pid=$!
    pids+=("$pid")
    echo "$pid" >>"$work/logs/pids"
    if [ -n "${kill_at[i]:-}" ] && [ -z "${kill_call[i]:-}" ]; then
      ms=${kill_at[i]}
      (
        sleep "$((ms / 1000)).$(printf '%03d' $((ms % 1000)))"
        kill -KILL -- "-$pid" 2>/dev/null || true
      ) &
      killers+=("$!")
    fi
  done
  for pid in "${killers[@]}"; do wait "$pid" || true; done
  local n=0 rc
  for i in "$@"; do
    rc=0
    wait "${pids[n]}" || rc=$?
    echo "$rc" >"$work/logs/$i.rc"
    n=$((n + 1))
  done
}

# True when the file is a byte copy of one a run could have copied.
is_copy() {
  local sum
  sum=$(sha256sum <"$1")
  [ -n "${copies[${sum%% *}]:-}" ]
}

# Checks that each working file is absent or whole: a plain file with one name, at
# most 2 MiB (+ 2 bytes), and made of CR LF lines only. Every writer ends each line
# with CR LF and replaces a file by renaming a complete temporary copy over it, so a
# lone LF, a line cut short or a missing last line end means the file is torn,
# unless it is Buf.df or Include.df holding an exact copy of a file a run read.
# All four files are read by the same few commands, to keep each batch quick.
check_working_files() {
  local context=$1 name path line count links size
  local -a present=()
  local -A bad=() cr=() lf=()
  for name in "${working_files[@]}"; do
    path=$program/$name
    checks=$((checks + 1))
    if [ -L "$path" ]; then
      fail "$name is a symbolic link $context"
    elif [ -e "$path" ] && [ ! -f "$path" ]; then
      fail "$name is not a plain file $context"
    elif [ -e "$path" ]; then
      present+=("$path")
    fi
  done
  [ ${#present[@]} -gt 0 ] || return 0
  # Per file: lines that do not end with CR, lines that do, and LF bytes. A whole
  # file has no line of the first kind, and as many of the second as LF bytes (else
  # its last line has no LF).
  while IFS= read -r line; do
    count=${line##*:} bad[${line%:*}]=$count
  done < <(LC_ALL=C grep -a -c -H -v $'\r$' "${present[@]}" || true)
  while IFS= read -r line; do
    count=${line##*:} cr[${line%:*}]=$count
  done < <(LC_ALL=C grep -a -c -H $'\r$' "${present[@]}" || true)
  while read -r count path; do
    lf[$path]=$count
  done < <(wc -l "${present[@]}")
  while read -r links size path; do
    name=${path##*/}
    if [ "$links" -ne 1 ]; then fail "$name has $links names $context"; fi
    if [ "$size" -gt "$max_bytes" ]; then fail "$name has $size bytes, more than $max_bytes $context"; fi
    if { [ "${bad[$path]:-x}" != 0 ] || [ "${cr[$path]:-x}" != "${lf[$path]:-y}" ]; } &&
      ! { { [ "$name" = Buf.df ] || [ "$name" = Include.df ]; } && is_copy "$path"; }; then
      torn=$((torn + 1))
      fail "$name is torn ($size bytes, ends with:$(tail -c 16 "$path" | od -An -c | tr -s ' \n' ' ')) $context"
      if [ "${SOAK_KEEP:-0}" = 1 ]; then
        mkdir -p "$work/kept"
        cp "$path" "$work/kept/$name.$checks"
      fi
    fi
  done < <(stat -c '%h %s %n' "${present[@]}")
}

# The checks after each batch: how each run ended, that it left its macro file
# alone, and that the working files are whole.
check_batch() {
  local i rc err context dir
  local -a entries
  context="after runs $1-${!#}"
  for i in "$@"; do
    checks=$((checks + 1))
    rc=missing
    if [ -f "$work/logs/$i.rc" ]; then read -r rc <"$work/logs/$i.rc"; fi
    err=$work/logs/$i.err
    exits[$rc]=$((${exits[$rc]:-0} + 1))
    case $rc in
      0 | 1 | 2) ;;
      137)
        if [ -z "${kill_at[i]:-}" ]; then fail "$(describe_run "$i") was killed (exit 137)"; fi
        ;;
      124) fail "$(describe_run "$i") did not finish within 60 s" ;;
      *)
        fail "$(describe_run "$i") ended with exit status $rc"
        if [ "$shown" -le 20 ]; then head -n 5 "$err" | sed 's/^/soak:   /' >&2; fi
        ;;
    esac
    if [ "$rc" = 137 ] && [ -n "${kill_at[i]:-}" ]; then
      killed_hit=$((killed_hit + 1))
      case ${kind[i]} in
        save | remove) killed_two_step=$((killed_two_step + 1)) ;;
        image) killed_pictures=$((killed_pictures + 1)) ;;
      esac
    fi
    ran[${kind[i]}]=$((${ran[${kind[i]}]:-0} + 1))
    checks=$((checks + 1))
    if [ -s "$err" ] && sanitizer_report "$err"; then
      fail "$(describe_run "$i") has a sanitizer report:"
      grep -aE -m 3 'ERROR: [A-Za-z]*Sanitizer|runtime error:' "$err" | sed 's/^/soak:   /' >&2
    fi
    # The run's scratch folder holds its macro, unchanged, and nothing else.
    checks=$((checks + 1))
    dir=$work/runs/$i
    entries=("$dir"/* "$dir"/.[!.]* "$dir"/..?*)
    if [ -z "${source[i]}" ]; then
      if [ ${#entries[@]} -ne 0 ]; then
        fail "$(describe_run "$i") wrote into its scratch folder: ${entries[*]##*/}"
      fi
    elif [ ${#entries[@]} -ne 1 ] || ! cmp -s "${source[i]}" "$dir/${source[i]##*/}"; then
      fail "$(describe_run "$i") changed its scratch folder: ${entries[*]##*/}"
    fi
  done
  check_working_files "$context"
  check_user_files batch "$context"
  if [ -n "$(find "$program" -name '*.tmp*' -print -quit)" ]; then
    leftovers_seen=$((leftovers_seen + 1))
  fi
}

# The registry, the macros it names, Default's block and the pictures (check.py);
# "final" also needs the listing of --list-macros in logs/listed, and sets the
# registered titles, the orphans and the pictures' temporary files. A fault is told
# once, when it is first seen.
check_user_files() {
  local mode=$1 context=$2 line
  local -a args=("$program" "$pictures")
  if [ "$mode" = final ]; then
    printf '%s\n' "${bundled_files[@]}" >"$work/logs/bundled-files"
    args+=("$bundled/Default" "$work/logs/listed" "$work/logs/bundled-files")
  fi
  registered_titles=() orphans="" picture_temps=""
  checks=$((checks + 1))
  while IFS= read -r line; do
    case $line in
      "fail: "*)
        if [ -z "${told[${line#fail: }]:-}" ]; then
          told[${line#fail: }]=1
          fail "${line#fail: } $context"
        fi
        ;;
      "title: "*) registered_titles+=("${line#title: }") ;;
      "orphans: "*) orphans=${line#orphans: } ;;
      "picture-temps: "*) picture_temps=${line#picture-temps: } ;;
    esac
  done < <(python3 "$checker" "$mode" "${args[@]}" 2>&1 || echo "fail: check.py stopped")
}

# A plain run on the folder: it must work, print the line it was given, and (owning
# the folder) remove the temporary files that killed runs left behind.
healthy_run() {
  local context=$1 rc=0 out=$work/logs/health.out err=$work/logs/health.err
  timeout -k 5 60 "$render" --program-dir "$program" --macro-encoding utf-8 - \
    <"$health_macro" >"$out" 2>"$err" || rc=$?
  checks=$((checks + 1))
  if [ "$rc" -ne 0 ] || [ "$(cat "$out")" != "$health_expected" ]; then
    fail "the plain run $context ended with exit status $rc and printed:" \
      "  $(head -c 200 "$out" | tr '\n' ' ')" "  errors: $(head -c 300 "$err" | tr '\n' ' ')"
  fi
  checks=$((checks + 1))
  if sanitizer_report "$err"; then fail "the plain run $context has a sanitizer report"; fi
  checks=$((checks + 1))
  # Each file left is told once, when it is first seen.
  local name left=""
  while IFS= read -r -d '' name; do
    if [ -z "${left_told[$name]:-}" ]; then left_told[$name]=1 left+="$name "; fi
  done < <(find "$program" -name '*.tmp*' -printf '%P\0')
  if [ -n "$left" ]; then fail "temporary files left $context: $left"; fi
  check_working_files "$context"
  check_user_files batch "$context"
}

outside_before=$(outside_snapshot)
folder_before=$(folder_snapshot)

for ((first = 0; first < runs; first += jobs)); do
  batch=()
  killing=0
  for ((i = first; i < first + jobs && i < runs; i++)); do
    batch+=("$i")
    mkdir "$work/runs/$i"
    if [ -n "${source[i]}" ]; then cp "${source[i]}" "$work/runs/$i/"; fi
    if [ -n "${kill_at[i]:-}" ]; then killing=1 killed_sent=$((killed_sent + 1)); fi
  done
  : >"$work/logs/pids"
  if ! (run_batch "${batch[@]}") 2>"$work/logs/batch.err"; then
    fail "the batch of runs ${batch[0]}-${batch[-1]} could not be run:"
    sed 's/^/soak:   /' "$work/logs/batch.err" >&2
  fi
  check_batch "${batch[@]}"
  # After a kill, check straight away that the folder still works.
  if [ "$killing" = 1 ]; then healthy_run "after the kill in runs ${batch[0]}-${batch[-1]}"; fi
  for i in "${batch[@]}"; do rm -rf "$work/runs/$i"; done
  rm -f "$work/logs/"*
done

# The final checks: a plain run works and cleans up; only the expected names are in
# the folder; its copies of the bundled files and everything outside it are unchanged;
# every registered macro is listed and applies.
healthy_run "after all runs"
checks=$((checks + 1))
rc=0
timeout -k 5 60 "$render" --program-dir "$program" --list-macros >"$work/logs/listed" \
  2>"$work/logs/listed.err" || rc=$?
if [ "$rc" -ne 0 ] || sanitizer_report "$work/logs/listed.err"; then
  fail "--list-macros after all runs ended with exit status $rc: $(head -c 300 "$work/logs/listed.err")"
fi
check_user_files final "after all runs"
for title in "${registered_titles[@]}"; do
  checks=$((checks + 1))
  rc=0
  timeout -k 5 60 "$render" --program-dir "$program" --apply "$title" >"$work/logs/apply.out" \
    2>"$work/logs/apply.err" || rc=$?
  if [ "$rc" -ne 0 ] || [ ! -s "$work/logs/apply.out" ] || sanitizer_report "$work/logs/apply.err"; then
    fail "--apply $title after all runs ended with exit status $rc: $(head -c 300 "$work/logs/apply.err")"
  fi
done
checks=$((checks + 1))
read -r orphan_count orphan_names <<<"${orphans:-0}"
if [ "$orphan_count" -gt "$killed_two_step" ]; then
  fail "$orphan_count macro files no registry line names ($orphan_names), more than the" \
    "$killed_two_step saves and removals that were killed"
fi
checks=$((checks + 1))
read -r temp_count temp_names <<<"${picture_temps:-0}"
if [ "$temp_count" -gt "$killed_pictures" ]; then
  fail "$temp_count temporary files in pictures/ ($temp_names), more than the" \
    "$killed_pictures picture runs that were killed"
fi
checks=$((checks + 1))
unexpected=$(find "$program" -mindepth 1 -maxdepth 1 ! -name Default ! -name Include ! -name Macro \
  ! -name Buf.df ! -name Define.df ! -name MacroList.df ! -name Include.df ! -name Run.lock \
  -printf '%f ')
if [ -n "$unexpected" ]; then fail "unexpected files in the program folder: $unexpected"; fi
checks=$((checks + 1))
if [ "$(folder_snapshot)" != "$folder_before" ]; then
  fail "the program folder's Default, Include or Macro changed:"
  diff <(echo "$folder_before") <(folder_snapshot) | head -n 10 | sed 's/^/soak:   /' >&2 || true
fi
checks=$((checks + 1))
rm -f "$work/logs/"*
outside_after=$(outside_snapshot)
if [ "$outside_after" != "$outside_before" ]; then
  fail "something outside the program folder changed:"
  diff <(echo "$outside_before") <(echo "$outside_after") | head -n 10 | sed 's/^/soak:   /' >&2 || true
fi

if [ "${SOAK_VERBOSE:-0}" = 1 ]; then
  endings=""
  for rc in $(printf '%s\n' "${!exits[@]}" | sort -n); do endings+=" exit $rc: ${exits[$rc]},"; done
  kinds=""
  for k in $(printf '%s\n' "${!ran[@]}" | sort); do kinds+=" $k ${ran[$k]},"; done
  echo "soak: seed $seed, $jobs at a time; kills that landed: $killed_hit of $killed_sent;" \
    "batches that left temporary files: $leftovers_seen;${endings%,}"
  echo "soak: runs:${kinds%,}; registered at the end: ${#registered_titles[@]};" \
    "macro files no registry line names: ${orphan_count:-0} ($killed_two_step saves and" \
    "removals killed); temporary pictures: ${temp_count:-0} ($killed_pictures picture runs" \
    "killed); kills at a file call: ${#kill_call[@]}"
fi
echo "soak: $runs runs, $killed_sent killed, $checks checks, $torn torn, $failures failures"
[ "$failures" -eq 0 ]
