#!/usr/bin/env bash
# Makes the golden paths: runs the independent model into FOLDER, then checks every file it wrote against
# the hashes kept here, so that a changed model shows as loudly as a changed flight.
#   make.sh PYTHON FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
python=$1
folder=$2
rm -rf "$folder"
"$python" "$here/model.py" "$folder"
cd "$folder"
sha256sum --check --quiet --strict "$here/paths.sha256"
# Every file the model wrote is one the hashes know.
[ "$(ls | wc -l)" -eq "$(wc -l < "$here/paths.sha256")" ] || { echo "make.sh: the model wrote files the hashes do not name" >&2; exit 1; }
