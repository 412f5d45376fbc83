#!/usr/bin/env bash
# Lists the program's own functions that run from its start until its window sits idle, a first start and
# a start with a world restored, in toolkit/qt/start-order.txt, where the program's link finds them and lays
# them side by side (toolkit/qt/CMakeLists.txt). Each start runs under callgrind in Xvfb with openbox until a
# few seconds after its window has shown. Run after changing what start-up does, and commit the file: a
# stale list costs memory only, never a result.
#   scripts/start-order.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD
build=$source/build/start-order
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DLUMIVA_TESTS=OFF >/dev/null
cmake --build "$build" --target lumiva -j "$(nproc)" >/dev/null
export LUMIVA_BIN=$build/toolkit/qt/lumiva
source tests/e2e/lib.sh
e2e_setup
for start in first restored; do
  rm -f "$E2E_WORK/settinkit.dat"
  [ "$start" = restored ] && cp examples/worlds/1-kiertorata.dat "$E2E_WORK/settinkit.dat"
  (cd "$E2E_WORK" && exec valgrind --tool=callgrind --demangle=no --callgrind-out-file="$E2E_TMP/$start.out" \
    "$LUMIVA_BIN" >"$E2E_TMP/$start.log" 2>&1) &
  pid=$!
  until xdotool search --class lumiva >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || e2e_fail "the $start start ended under callgrind: $(tail -5 "$E2E_TMP/$start.log")"
    sleep 0.1
  done
  sleep 6
  kill "$pid"
  wait "$pid" || true
done
# callgrind names each function once with its number and then by the number alone; the program's are those
# that follow its own object. A constructor or destructor is emitted under its base object's name, which
# the complete object's is an alias of. Every other function comes after the listed ones.
python3 - "$LUMIVA_BIN" "$E2E_TMP/first.out" "$E2E_TMP/restored.out" > toolkit/qt/start-order.txt <<'PY'
import os, re, sys
program, outs = os.path.realpath(sys.argv[1]), sys.argv[2:]
ran = []
for out in outs:
    names, objects, current = {}, {}, None
    for line in open(out, errors='replace'):
        m = re.match(r"^(c?ob|c?fn)=\((\d+)\)(?: (.*))?$", line.rstrip('\n'))
        if not m:
            continue
        kind, number, name = m.groups()
        table = objects if kind.endswith('ob') else names
        if name is not None:
            table[number] = re.sub(r"'\d+$", '', name)
        if kind == 'ob':
            current = objects[number]
        elif kind == 'fn' and current and os.path.realpath(current) == program:
            ran.append(names[number])
if not any('SceneView10paintEvent' in name for name in ran):
    sys.exit('start-order.sh: no paint of the window under callgrind')
sections = []
for name in ran:
    if not re.match(r'^[A-Za-z_][\w.$]*$', name):
        continue
    for variant in (name, re.sub(r'([CD])1([EI])', r'\g<1>2\2', name)):
        for prefix in ('.text.', '.text.startup.'):
            sections.append(prefix + variant)
print('\n'.join(dict.fromkeys(sections)))
print('.text.startup')
print('.text*')
PY
echo "start-order.sh: $(grep -c '' toolkit/qt/start-order.txt) sections in toolkit/qt/start-order.txt"
