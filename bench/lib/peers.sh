# Sourced by the benchmarks that compare with other players: installs Audacious and
# Qmmp from Debian's packages when they are missing (for the comparison only; the
# player itself needs neither, so they are not in scripts/packages.txt).
peers_missing=()
command -v audacious >/dev/null || peers_missing+=(audacious)
command -v qmmp >/dev/null || peers_missing+=(qmmp)
if [ ${#peers_missing[@]} -gt 0 ]; then
    peers_sudo=""
    [ "$(id -u)" -ne 0 ] && peers_sudo="sudo"
    echo "bench: installing ${peers_missing[*]} for the comparison" >&2
    $peers_sudo apt-get update -q >&2
    DEBIAN_FRONTEND=noninteractive $peers_sudo apt-get install -y -q --no-install-recommends \
        "${peers_missing[@]}" >&2
fi
