# Shared by the CI steps: installs Debian packages that are not there yet.
need_packages() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if ((${#missing[@]})); then
        export DEBIAN_FRONTEND=noninteractive
        if [ -z "${CI_APT_UPDATED:-}" ]; then
            apt-get update
            export CI_APT_UPDATED=1
        fi
        apt-get install -y --no-install-recommends "${missing[@]}"
    fi
}
