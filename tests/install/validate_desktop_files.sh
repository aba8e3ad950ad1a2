#!/usr/bin/env bash
# The menu entry and the software-centre description pass the desktop's own validators.
#   validate_desktop_files.sh DESKTOP_ENTRY METAINFO
set -euo pipefail
for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/deps" >&2; exit 1; }
done
desktop-file-validate "$1"
# --no-net: no link is fetched; the checks of the file itself all run.
appstreamcli validate --no-net --explain "$2"
