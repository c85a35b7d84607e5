#!/usr/bin/env bash
# Installs what the browser build and its test need on Debian 12, beside tools/install-deps.sh: Debian's
# emscripten and Chromium, npm where Node.js came without it, a deb-src line for the release's source
# packages (tools/web/add-source-lines.sh), and the test's browser driver from the npm registry at the
# version tests/web/package-lock.json pins (no browser of its own: the test drives Debian's).
# Idempotent: when everything is present it prints nothing and exits at once.
set -euo pipefail
cd "$(dirname "$0")/../.."

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

packages=(emscripten chromium dpkg-dev ninja-build cmake python3 python3-fonttools fonts-wqy-microhei fonts-dejavu-core)
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null >/dev/null
fi

$sudo bash tools/web/add-source-lines.sh

# The driver, again only when the lock changed since the last install.
lock=tests/web/package-lock.json
stamp=tests/web/node_modules/.installed-lock
if [ ! -f "$stamp" ] || ! cmp -s "$lock" "$stamp"; then
  echo "Installing the browser test's driver (npm ci in tests/web)"
  (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  cp "$lock" "$stamp"
fi
