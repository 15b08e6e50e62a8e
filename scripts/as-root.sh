#!/usr/bin/env bash
# Runs a command as root: directly when already root (a fresh machine, CI), else through sudo.
# Every script that installs packages goes through here.
#   scripts/as-root.sh apt-get update -qq
set -euo pipefail
if ((EUID == 0)); then
  exec "$@"
fi
exec sudo "$@"
