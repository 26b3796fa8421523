#!/usr/bin/env bash
# Installs whichever of tools/packages.txt are missing, through sudo when not root. On a system other than Debian 12 it
# only lists them, and leaves it to the build to say what it cannot find.
set -euo pipefail

mapfile -t wanted < <(sed 's/#.*//; s/[[:space:]]//g; /^$/d' "$(dirname "$0")/packages.txt")
installed=$(dpkg-query --show --showformat='${db:Status-Status} ${Package}\n' 2>/dev/null || true)
missing=()
for package in "${wanted[@]}"; do
    grep -qxF "installed $package" <<<"$installed" || missing+=("$package")
done
[ ${#missing[@]} -gt 0 ] || exit 0

if ! grep -qsx 'ID=debian' /etc/os-release || ! grep -qsx 'VERSION_ID="12"' /etc/os-release; then
    echo "This is not Debian 12, so nothing is installed for you. The build needs these, or their equivalents:" >&2
    printf '  %s\n' "${missing[@]}" >&2
    exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "There is no sudo here. As root, run: apt-get install ${missing[*]}" >&2
        exit 1
    fi
    as_root=(sudo)
fi

echo "Installing: ${missing[*]}" >&2
"${as_root[@]}" apt-get update || echo "The package lists could not all be refreshed; trying with what there is." >&2
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install --yes --no-install-recommends "${missing[@]}"
