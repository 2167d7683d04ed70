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

# Lets apt-get install i386 packages (the 32-bit Wine, the i386 C library).
need_i386() {
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        dpkg --add-architecture i386
        unset CI_APT_UPDATED # the lists have no i386 packages yet
    fi
}

# fresh_wine_prefix DIR: a new Wine prefix in DIR, with one server for the
# whole step (without it each program start would bring a server and the
# prefix's services up and down again), ended when the step ends.
fresh_wine_prefix() {
    export WINEPREFIX="$1"
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=" # no offer to install Mono or Gecko
    wineserver -k </dev/null >/dev/null 2>&1 || true # a server left on this prefix
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    wineserver -p </dev/null >/dev/null 2>&1
    trap 'wineserver -k </dev/null >/dev/null 2>&1 || true' EXIT
    timeout 300 wineboot -i </dev/null >"$WINEPREFIX/../wineboot.log" 2>&1 ||
        { cat "$WINEPREFIX/../wineboot.log" >&2; return 1; }
}

# The compare_builds tool of the ci-gcc build, which .ci/run has made before
# the steps; built here when a step runs alone.
compare_builds() {
    if [ ! -x build/ci-gcc/bin/compare_builds ] || [ ! -x build/ci-gcc/bin/circle_sphere ]; then
        cmake --preset ci-gcc >/dev/null
        cmake --build --preset ci-gcc
    fi
    build/ci-gcc/bin/compare_builds "$@"
}

# check_linux_programs DIR MACHINE: DIR holds fifteen programs for MACHINE
# (as readelf names it), each loading nothing but the C library.
check_linux_programs() {
    local program found programs=0
    for program in "$1"/*; do
        found=$(readelf -h "$program" | awk -F': *' '/Machine:/ { print $2 }')
        [ "$found" = "$2" ] || { echo "$program is a program for $found" >&2; return 1; }
        readelf -d "$program" | awk '/\(NEEDED\)/ { print $5 }' | while read -r library; do
            [ "$library" = "[libc.so.6]" ] || { echo "$program loads $library" >&2; exit 1; }
        done
        programs=$((programs + 1))
    done
    echo "$programs programs for $2"
    [ "$programs" -eq 15 ]
}

# check_cross_linux PRESET MACHINE CASES LAUNCHER...: the programs that
# the preset cross-builds are fifteen programs for MACHINE (as readelf names
# it) that load nothing but the C library; the conformance suite passes on
# them under qemu-user (preset PRESET-conformance); and CASES inputs of each
# program, started with the LAUNCHER words, give the same bytes as the
# ci-gcc build's programs.
check_cross_linux() {
    local preset=$1 machine=$2 cases=$3 word launcher=()
    shift 3
    for word in "$@"; do
        launcher+=(--launcher-b="$word")
    done

    echo "--- $preset programs"
    cmake --workflow --preset "$preset" --fresh
    check_linux_programs "build/$preset/bin" "$machine"

    echo "--- the conformance suite under qemu-user"
    cmake --workflow --preset "$preset-conformance" --fresh

    echo "--- the same bytes as the programs of this machine, $cases inputs each"
    compare_builds --cases="$cases" build/ci-gcc/bin "build/$preset/bin" "${launcher[@]}"
}
