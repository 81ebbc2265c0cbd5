#!/usr/bin/env bash
# Installs the Debian packages needed to build, test and run the editor, and any named as
# arguments. Packages already present are not asked for again, so a repeated run returns at once.
set -euo pipefail

packages=(
    build-essential cmake pkg-config git
    libwxgtk3.2-dev libwxgtk-media3.2-dev libcairo2-dev
    libpng-dev libjpeg62-turbo-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libcli11-dev nlohmann-json3-dev
    xvfb xauth libx11-dev
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good
    libpugixml-dev zlib1g-dev libpng-dev
    # The TMX tests check the exported files with expat.
    libexpat1-dev
    tiled
    # The second build that CI makes: clang with libFuzzer's runtime, and ninja.
    clang libclang-rt-14-dev ninja-build
    # The desktop files' validators and the Debian package's tools.
    desktop-file-utils appstream shared-mime-info libglib2.0-bin xdg-utils man-db groff
    bash-completion dpkg-dev lintian
    # The message catalogs: xgettext and msgfmt build them, and the toolkit's own texts
    # (buttons of its dialogs) come translated from its catalogs.
    gettext wx3.2-i18n
)
# Further packages a caller names.
packages+=("$@")

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    if [[ "$status" != installed ]]; then
        missing+=("$package")
    fi
done
if [[ ${#missing[@]} -eq 0 ]]; then
    exit 0
fi

sudo=()
if [[ $(id -u) -ne 0 ]]; then
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
