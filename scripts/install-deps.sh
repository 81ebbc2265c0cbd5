#!/usr/bin/env bash
# Installs the Debian packages needed to build, test and run the editor, and any named as
# arguments, without the packages they merely recommend. Packages already present are not asked
# for again, so a repeated run returns at once. Run by a user who is neither root nor has sudo, it
# prints the command to run as root instead.
set -euo pipefail

packages=(
    build-essential cmake pkg-config git
    libwxgtk3.2-dev libwxgtk-media3.2-dev libcairo2-dev
    libpng-dev libjpeg62-turbo-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libcli11-dev nlohmann-json3-dev
    xvfb xauth libx11-dev
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good
    libpugixml-dev zlib1g-dev
    # The TMX tests check the exported files with expat.
    libexpat1-dev
    tiled
    # The second build that CI makes: clang with libFuzzer's runtime, and ninja.
    clang libclang-rt-14-dev ninja-build
    # The desktop files' validators and the Debian package's tools; hardening-check comes with
    # devscripts, rsvg-convert and python3 check the scalable icon.
    desktop-file-utils appstream shared-mime-info libglib2.0-bin xdg-utils man-db groff-base
    bash-completion dpkg-dev lintian devscripts librsvg2-bin python3
    # The message catalogs: xgettext and msgfmt build them, the toolkit's own texts (buttons of
    # its dialogs) come translated from its catalogs, and the system's reasons ("No such file or
    # directory") from the C library's.
    gettext wx3.2-i18n libc-l10n
)
# Further packages a caller names.
packages+=("$@")

# Each package once, in the order first named.
declare -A named=()
missing=()
for package in "${packages[@]}"; do
    [[ -z ${named[$package]:-} ]] || continue
    named[$package]=1
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    if [[ "$status" != installed ]]; then
        missing+=("$package")
    fi
done
if [[ ${#missing[@]} -eq 0 ]]; then
    exit 0
fi

install=(apt-get install -y --no-install-recommends "${missing[@]}")
sudo=()
if [[ $(id -u) -ne 0 ]]; then
    if ! command -v sudo >/dev/null; then
        echo "install-deps.sh: not root and no sudo; as root, run: apt-get update && ${install[*]}" >&2
        exit 1
    fi
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "${install[@]}"
