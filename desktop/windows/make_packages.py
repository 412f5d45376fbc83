#!/usr/bin/env python3
"""Makes the two Windows downloads from the program, its example worlds and its licence:

    lumiva-VERSION-windows-x64.zip        the program to unpack and start, nothing to install
    lumiva-VERSION-windows-x64-setup.exe  the installer, made with NSIS from lumiva.nsi

Every time inside them is SOURCE_DATE_EPOCH (the commit's, from the scripts), or the newest input's when
it is not set. The zip's entries come in a fixed order with fixed attributes, so the same inputs make the
same zip byte for byte, wherever and whenever it is made.
"""
import argparse
import os
import shutil
import subprocess
import sys
import time
import zipfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
# The zip's entries as a FAT file system records them: a plain file, and a folder.
ARCHIVE, DIRECTORY = 0x20, 0x10


def parse():
    parser = argparse.ArgumentParser(description="Makes Lumiva's Windows zip and installer.")
    parser.add_argument("--version", required=True)
    parser.add_argument("--exe", required=True, type=Path, help="lumiva.exe")
    parser.add_argument("--strip", required=True, help="MinGW's strip, which takes the program's symbols out")
    parser.add_argument("--examples", required=True, type=Path, help="the folder of the example worlds")
    parser.add_argument("--licence", required=True, type=Path)
    parser.add_argument("--icon", required=True, type=Path, help="the installer's icon (.ico)")
    parser.add_argument("--comment", required=True, help="the shortcut's description")
    parser.add_argument("--publisher", required=True)
    parser.add_argument("--homepage", required=True)
    parser.add_argument("--work", required=True, type=Path, help="a folder for the staged files")
    parser.add_argument("--out", required=True, type=Path, help="where the downloads go")
    return parser.parse_args()


def staged_files(args):
    """(name inside the program's folder, source) for each file, in the order they are packed."""
    examples = sorted(args.examples.glob("*.dat"))
    if not examples:
        sys.exit(f"make_packages: no example worlds in {args.examples}")
    return ([("lumiva.exe", args.exe), ("LICENSE.txt", args.licence)] +
            [(f"examples/{example.name}", example) for example in examples])


def stage(files, folder, epoch, strip):
    """Copies the files under folder with the time epoch, which NSIS keeps for each installed file. The
    program goes without its symbols and debugging sections, which no user's Windows reads: they would
    make it twice as large."""
    shutil.rmtree(folder, ignore_errors=True)
    for name, source in files:
        target = folder / name
        target.parent.mkdir(parents=True, exist_ok=True)
        if name.endswith(".exe"):
            # strip writes a time into the program's header, SOURCE_DATE_EPOCH's when it is given.
            subprocess.run([strip, "--strip-all", "-o", str(target), str(source)], check=True,
                           env=dict(os.environ, SOURCE_DATE_EPOCH=str(epoch)))
        else:
            shutil.copyfile(source, target)
        os.utime(target, (epoch, epoch))


def write_zip(files, folder, path, epoch):
    # A zip holds local times without a zone, and none before 1980: the time is taken as it is in UTC.
    stamp = max(time.gmtime(epoch)[:6], (1980, 1, 1, 0, 0, 0))
    folders = sorted({str(Path(name).parent) for name, _ in files} - {"."})
    names = ["Lumiva/"] + [f"Lumiva/{name}/" for name in folders] + [f"Lumiva/{name}" for name, _ in files]
    partial = path.with_suffix(".partial")
    with zipfile.ZipFile(partial, "w") as archive:
        for name in names:
            entry = zipfile.ZipInfo(name, date_time=stamp)
            entry.create_system = 0
            if name.endswith("/"):
                entry.external_attr = DIRECTORY
                archive.writestr(entry, b"")
            else:
                entry.external_attr = ARCHIVE
                entry.compress_type = zipfile.ZIP_DEFLATED
                archive.writestr(entry, (folder / name.removeprefix("Lumiva/")).read_bytes(), compresslevel=9)
    partial.replace(path)


def nsis_string(text):
    """Text for inside an NSIS string in double quotes: its $ and " taken as themselves."""
    return str(text).replace("$", "$$").replace('"', '$\\"')


def nsis_lists(files, folder, work):
    """The installer's File lines and the uninstaller's Delete lines, the one the mirror of the other."""
    install, uninstall = [], []
    current = None
    for name, _ in files:
        parent = str(Path(name).parent).replace("/", "\\")
        where = "$INSTDIR" if parent == "." else f"$INSTDIR\\{parent}"
        if where != current:
            install.append(f'SetOutPath "{where}"')
            current = where
        install.append(f'File "{nsis_string(folder / name)}"')
        uninstall.append(f'Delete "$INSTDIR\\{name.replace("/", chr(92))}"')
    folders = sorted({str(Path(name).parent) for name, _ in files} - {"."}, key=len, reverse=True)
    uninstall += [f'RMDir "$INSTDIR\\{folder_name.replace("/", chr(92))}"' for folder_name in folders]
    (work / "install.nsh").write_text("\n".join(install) + "\n", encoding="utf-8")
    (work / "uninstall.nsh").write_text("\n".join(uninstall) + "\n", encoding="utf-8")


def write_installer(args, files, folder, path, epoch):
    nsis_lists(files, folder, args.work)
    size_kb = sum((folder / name).stat().st_size for name, _ in files) // 1024 + 1
    numbers = (args.version.split(".") + ["0"] * 4)[:4]
    copyright_line = next(line for line in args.licence.read_text(encoding="utf-8").splitlines()
                          if line.startswith("Copyright"))
    partial = path.with_suffix(".partial")
    defines = {
        "VERSION": args.version, "VERSION4": ".".join(numbers), "OUTFILE": partial, "ICON": args.icon,
        "FILES": args.work / "install.nsh", "UNFILES": args.work / "uninstall.nsh", "SIZE_KB": size_kb,
        "COMMENT": args.comment, "PUBLISHER": args.publisher, "HOMEPAGE": args.homepage,
        "COPYRIGHT": copyright_line,
    }
    command = ["makensis", "-V2", "-NOCD", "-INPUTCHARSET", "UTF8"]
    command += [f"-D{key}={nsis_string(value)}" for key, value in defines.items()]
    command.append(str(HERE / "lumiva.nsi"))
    environment = dict(os.environ, SOURCE_DATE_EPOCH=str(epoch))
    result = subprocess.run(command, env=environment, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"make_packages: makensis failed:\n{result.stdout}{result.stderr}")
    partial.replace(path)


def main():
    args = parse()
    files = staged_files(args)
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    epoch = int(epoch) if epoch else max(int(source.stat().st_mtime) for _, source in files)
    folder = args.work / "Lumiva"
    stage(files, folder, epoch, args.strip)
    args.out.mkdir(parents=True, exist_ok=True)
    base = f"lumiva-{args.version}-windows-x64"
    write_zip(files, folder, args.out / f"{base}.zip", epoch)
    write_installer(args, files, folder, args.out / f"{base}-setup.exe", epoch)


if __name__ == "__main__":
    main()
