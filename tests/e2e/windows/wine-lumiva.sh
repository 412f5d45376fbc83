#!/usr/bin/env bash
# lumiva.exe through Wine, as the same process: a signal to this one reaches the program.
exec wine "$LUMIVA_EXE" "$@"
