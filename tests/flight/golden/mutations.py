#!/usr/bin/python3
"""Which wrong pulls the golden paths catch.

Each mutation below is a way of getting the pull subtly wrong: another order of the 64-bit operations, a
fused multiply-add, a constant at another width. This applies each in turn to a copy of the sources,
builds the golden-path tests there and runs them against the model's paths, and says which mutations made
them fail (caught) and which did not (survived):

    mutations.py [--arm64] [FOLDER]

FOLDER (build/mutations by default) holds the copy and its build; the first run takes a minute or two,
each mutation then a few seconds. With --arm64 the copy is built with the cross compiler and the tests run
under qemu, which tries the NEON path's mutations too. The sources themselves are never touched.

A mutation marked equivalent gives the same bits as the pull as written for every input (the exact product
of three numbers rounded once is the same whichever two are multiplied first, and so on): no test can
catch it, and it is listed to show that it was thought of.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parents[2]

PORTABLE = "flight/PullPortable.cpp"
X86 = "flight/PullX86.cpp"
NEON = "flight/PullNeon.cpp"
CMAKE = "CMakeLists.txt"

# name, file, [(text, replacement)], equivalent[, the one processor it is for]. Every text must occur in
# the file; each occurrence is replaced.
MUTATIONS = [
    # The logic built to fuse products into sums wherever the compiler likes: with the instructions of
    # AVX2 machines on x86-64, and by default on arm64.
    ("x86-64: built to fuse", CMAKE,
     [("lumiva_core PRIVATE -ffp-contract=off", "lumiva_core PRIVATE -march=x86-64-v3")], False, "x86-64"),
    ("arm64: built to fuse", CMAKE, [("lumiva_core PRIVATE -ffp-contract=off", "lumiva_core PRIVATE")], False,
     "arm64"),

    # The portable path.
    ("d from a fused multiply-add, dx² fused", PORTABLE,
     [("std::sqrt(dx * dx + dy * dy)", "std::sqrt(std::fma(dx, dx, dy * dy))")], False),
    ("d from a fused multiply-add, dy² fused", PORTABLE,
     [("std::sqrt(dx * dx + dy * dy)", "std::sqrt(std::fma(dy, dy, dx * dx))")], False),
    ("d by hypot", PORTABLE, [("std::sqrt(dx * dx + dy * dy)", "std::hypot(dx, dy)")], False),
    ("d² as the sum of the squares", PORTABLE, [("/ (d * d)", "/ (dx * dx + dy * dy)")], False),
    ("k divided by d twice", PORTABLE, [("/ (d * d)", "/ d / d")], False),
    ("W cancelled out", PORTABLE, [("* Wd) / (d * d)", ") / (d * d)"), ("* k) / Wd", "* k)")], False),
    ("k divided by W before the unit vector", PORTABLE,
     [("((dx / d) * k) / Wd", "(dx / d) * (k / Wd)"), ("((dy / d) * k) / Wd", "(dy / d) * (k / Wd)")], False),
    ("unit vector divided by W before k", PORTABLE,
     [("((dx / d) * k) / Wd", "((dx / d) / Wd) * k"), ("((dy / d) * k) / Wd", "((dy / d) / Wd) * k")], False),
    ("unit vector folded into k", PORTABLE,
     [("((dx / d) * k) / Wd", "((dx * k) / d) / Wd"), ("((dy / d) * k) / Wd", "((dy * k) / d) / Wd")], False),
    ("unit vector by the reciprocal of d", PORTABLE,
     [("(dx / d)", "(dx * (1 / d))"), ("(dy / d)", "(dy * (1 / d))")], False),
    ("nudge by the 32-bit 0.01", PORTABLE,
     [("+ 0.01 ", "+ static_cast<double>(0.01f) "), ("- 0.01;", "- static_cast<double>(0.01f);")], False),
    ("change added by a fused multiply-add", PORTABLE,
     [("static_cast<float>(v.x + ((dx / d) * k) / Wd)", "static_cast<float>(std::fma(dx / d, k / Wd, v.x))"),
      ("static_cast<float>(v.y + ((dy / d) * k) / Wd)", "static_cast<float>(std::fma(dy / d, k / Wd, v.y))")],
     False),
    ("the nudge in 32 bits", PORTABLE,
     [("dx32 + 0.01 : dx32 - 0.01", "static_cast<float>(dx32 + 0.01f) : static_cast<float>(dx32 - 0.01f)"),
      ("dy32 + 0.01 : dy32 - 0.01", "static_cast<float>(dy32 + 0.01f) : static_cast<float>(dy32 - 0.01f)")],
     False),
    ("size times W first", PORTABLE,
     [("((static_cast<double>(size) * 100) * Wd)", "((static_cast<double>(size) * Wd) * 100)")], True),
    ("100 times W first", PORTABLE,
     [("((static_cast<double>(size) * 100) * Wd)", "(static_cast<double>(size) * (100 * Wd))")], True),
    ("dy² before dx²", PORTABLE, [("std::sqrt(dx * dx + dy * dy)", "std::sqrt(dy * dy + dx * dx)")], True),

    # The x86-64 vector paths, baseline and AVX2 at once.
    ("x86-64: d from a fused multiply-add", X86,
     [("const Doubles d = root(dx * dx + dy * dy);",
       "Doubles squares;\n"
       "    for (int l = 0; l < lanes; ++l) squares[l] = __builtin_fma(dx[l], dx[l], dy[l] * dy[l]);\n"
       "    const Doubles d = root(squares);")], False),
    ("x86-64: d² as the sum of the squares", X86, [("/ (d * d)", "/ (dx * dx + dy * dy)")], False),
    ("x86-64: k divided by d twice", X86, [("/ (d * d)", "/ d / d")], False),
    ("x86-64: W cancelled out", X86,
     [("((size * 100.0) * Wd) / (d * d)", "(size * 100.0) / (d * d)"), ("* k) / Wd)", "* k))")], False),
    ("x86-64: k divided by W before the unit vector", X86,
     [("((ux * k) / Wd)", "(ux * (k / Wd))"), ("((uy * k) / Wd)", "(uy * (k / Wd))")], False),
    ("x86-64: unit vector by the reciprocal of d", X86,
     [("const Doubles ux = dx / d;", "const Doubles r = 1.0 / d;\n    const Doubles ux = dx * r;"),
      ("const Doubles uy = dy / d;", "const Doubles uy = dy * r;")], False),
    ("x86-64: nudge by the 32-bit 0.01", X86,
     [("std::bit_cast<long long>(0.01)", "std::bit_cast<long long>(static_cast<double>(0.01f))")], False),

    # The NEON path.
    ("NEON: d from a fused multiply-add", NEON,
     [("vsqrtq_f64(vaddq_f64(vmulq_f64(dx, dx), vmulq_f64(dy, dy)))",
       "vsqrtq_f64(vfmaq_f64(vmulq_f64(dy, dy), dx, dx))")], False),
    ("NEON: d² as the sum of the squares", NEON,
     [("vmulq_f64(d, d)", "vaddq_f64(vmulq_f64(dx, dx), vmulq_f64(dy, dy))")], False),
    ("NEON: W cancelled out", NEON,
     [("vmulq_f64(vmulq_f64(size, vdupq_n_f64(100)), W)", "vmulq_f64(size, vdupq_n_f64(100))"),
      ("vdivq_f64(vmulq_f64(ux, k), W)", "vmulq_f64(ux, k)"),
      ("vdivq_f64(vmulq_f64(uy, k), W)", "vmulq_f64(uy, k)")], False),
    ("NEON: k divided by W before the unit vector", NEON,
     [("vdivq_f64(vmulq_f64(ux, k), W)", "vmulq_f64(ux, vdivq_f64(k, W))"),
      ("vdivq_f64(vmulq_f64(uy, k), W)", "vmulq_f64(uy, vdivq_f64(k, W))")], False),
    ("NEON: nudge by the 32-bit 0.01", NEON, [("vdupq_n_f64(0.01)", "vdupq_n_f64(0.01f)")], False),
]


def run(command, **kwargs):
    return subprocess.run(command, check=True, **kwargs)


def copy_sources(target):
    """The working tree's files that git knows, as they are now."""
    files = subprocess.run(["git", "ls-files", "-z"], cwd=ROOT, check=True, capture_output=True).stdout
    for name in files.decode().split("\0"):
        if not name or not (ROOT / name).is_file():
            continue
        (target / name).parent.mkdir(parents=True, exist_ok=True)
        shutil.copy2(ROOT / name, target / name)


def golden_test(build, paths, emulator):
    """Whether the golden-path tests pass, and when they do not, which scenes and paths part from the
    model's."""
    command = emulator + [str(build / "tests/flight/golden_path_tests")]
    result = subprocess.run(command, env=dict(os.environ, LUMIVA_GOLDEN_PATHS=str(paths)),
                            capture_output=True, text=True)
    if result.returncode == 0:
        return True, ""
    parted = re.findall(r"^(.*), scene (\S+), frame (\d+):", result.stdout, re.M)
    if not parted:
        return False, result.stdout[-300:]
    first = {}
    for _, scene, frame in parted:
        first[scene] = min(first.get(scene, int(frame)), int(frame))
    return False, "%s; on %s" % (", ".join("%s (frame %d)" % item for item in sorted(first.items())),
                                 ", ".join(sorted({what for what, _, _ in parted})))


def main():
    parser = argparse.ArgumentParser(description="Which wrong pulls the golden paths catch.")
    parser.add_argument("--arm64", action="store_true", help="build for arm64 and run under qemu")
    parser.add_argument("folder", nargs="?", type=Path, default=ROOT / "build/mutations")
    args = parser.parse_args()
    folder = args.folder.resolve()
    sources = folder / "src"
    build = folder / ("build-arm64" if args.arm64 else "build")
    paths = folder / "golden"
    if sources.exists():
        shutil.rmtree(sources)
    sources.mkdir(parents=True)
    copy_sources(sources)

    # Some mutations leave a variable unused: warnings are no failures here.
    configure = ["cmake", "-S", str(sources), "-B", str(build), "-DLUMIVA_GUI=OFF",
                 "-DCMAKE_BUILD_TYPE=Release", "-DLUMIVA_WERROR=OFF"]
    emulator = []
    if args.arm64:
        configure += ["-DCMAKE_TOOLCHAIN_FILE=%s/cmake/aarch64-linux-gnu.cmake" % sources,
                      "-DLUMIVA_GTEST_SOURCE=/usr/src/googletest"]
        emulator = ["qemu-aarch64-static", "-L", "/usr/aarch64-linux-gnu"]
    run(configure, stdout=subprocess.DEVNULL)
    jobs = str(min(4, os.cpu_count() or 1))
    build_tests = ["cmake", "--build", str(build), "-j", jobs, "--target", "golden_path_tests"]
    run(build_tests, stdout=subprocess.DEVNULL)
    run(["bash", str(sources / "tests/flight/golden/make.sh"), sys.executable, str(paths)])
    passed, words = golden_test(build, paths, emulator)
    if not passed:
        sys.exit("mutations.py: the golden paths fail without any mutation: " + words)

    processor, skipped = ("arm64", X86) if args.arm64 else ("x86-64", NEON)
    results = []
    for name, file, replacements, equivalent, *only in MUTATIONS:
        if file == skipped or only and only[0] != processor:
            continue
        source = sources / file
        original = source.read_text()
        text = original
        for old, new in replacements:
            if old not in text:
                sys.exit("mutations.py: \"%s\" is not in %s any more, for \"%s\"" % (old, file, name))
            text = text.replace(old, new)
        source.write_text(text)
        try:
            built = subprocess.run(build_tests, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            if built.returncode != 0:
                sys.exit("mutations.py: \"%s\" does not build:\n%s" % (name, built.stderr[-2000:]))
            passed, words = golden_test(build, paths, emulator)
        finally:
            source.write_text(original)
        verdict = "survived" if passed else "caught"
        if equivalent:
            verdict += " (equivalent)"
        results.append((name, verdict, words))
        print("%s: %s%s" % (name, verdict, ", by " + words if words else ""), flush=True)
    run(build_tests, stdout=subprocess.DEVNULL)

    missed = [name for name, verdict, _ in results if verdict == "survived"]
    wrongly = [name for name, verdict, _ in results if verdict == "caught (equivalent)"]
    if wrongly:
        print("marked equivalent but caught: " + ", ".join(wrongly))
    caught = sum(verdict == "caught" for _, verdict, _ in results)
    changing = sum("equivalent" not in verdict for _, verdict, _ in results)
    print("%d of %d mutations that change the path caught" % (caught, changing))
    sys.exit(1 if missed or wrongly else 0)


if __name__ == "__main__":
    main()
