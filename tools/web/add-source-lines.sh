#!/usr/bin/env bash
# Lets apt fetch the source packages of the system's own release: a deb-src entry for every deb entry of
# the main suite, with the same mirror and key, written once. Needs root (CI runs as root).
set -euo pipefail

list=/etc/apt/sources.list.d/tailrun-web-src.sources
[ -f "$list" ] && exit 0

codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ -n "$codename" ] || { echo "add-source-lines: cannot tell the release's code name" >&2; exit 1; }

# The mirrors of the main suite, from the deb822 files and the one-line lists alike.
entries=$(python3 - "$codename" <<'PY'
import glob, re, sys
codename = sys.argv[1]
seen = []
for path in sorted(glob.glob('/etc/apt/sources.list.d/*.sources')):
    for stanza in re.split(r'\n\s*\n', open(path).read()):
        fields = {}
        for line in stanza.splitlines():
            if line.startswith('#') or ':' not in line:
                continue
            key, value = line.split(':', 1)
            fields[key.strip().lower()] = value.strip()
        if 'deb' not in fields.get('types', '').split() or codename not in fields.get('suites', '').split():
            continue
        if fields.get('enabled', 'yes').lower() == 'no':
            continue
        for uri in fields.get('uris', '').split():
            seen.append((uri, fields.get('signed-by', '')))
for path in ['/etc/apt/sources.list'] + sorted(glob.glob('/etc/apt/sources.list.d/*.list')):
    try:
        lines = open(path).read().splitlines()
    except OSError:
        continue
    for line in lines:
        m = re.match(r'\s*deb\s+(\[[^\]]*\]\s+)?(\S+)\s+(\S+)\s', line + ' ')
        if m and m.group(3) == codename:
            opts = m.group(1) or ''
            key = re.search(r'signed-by=(\S+?)[\s\]]', opts)
            seen.append((m.group(2), key.group(1) if key else ''))
done = set()
for uri, key in seen:
    if uri in done:
        continue
    done.add(uri)
    print(uri + '\t' + key)
PY
)
[ -n "$entries" ] || { echo "add-source-lines: no deb entry for $codename found in apt's lists" >&2; exit 1; }

tmp=$(mktemp)
while IFS=$'\t' read -r uri key; do
  {
    echo "Types: deb-src"
    echo "URIs: $uri"
    echo "Suites: $codename"
    echo "Components: main"
    [ -n "$key" ] && echo "Signed-By: $key"
    echo
  } >>"$tmp"
done <<<"$entries"
install -m 0644 "$tmp" "$list"
rm -f "$tmp"
apt-get update -qq
