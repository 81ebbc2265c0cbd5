#!/usr/bin/env bash
# Builds the Debian package from a build folder, unpacks it with dpkg-deb and runs the unpacked
# tssmap on the demo map; checks that the package holds what an installed editor needs, depends
# on the libraries the programs link, names one home everywhere, and that both programs are
# built hardened.
#   package_test.sh SOURCE_FOLDER BUILD_FOLDER WORK_FOLDER
set -euo pipefail

source=$1 build=$2 work=$3
for tool in cpack dpkg-deb dpkg-shlibdeps lintian hardening-check; do
    if ! command -v $tool >/dev/null; then
        echo "SKIPPED: $tool is not installed (scripts/install-deps.sh installs it)"
        exit 77
    fi
done

rm -rf "$work"
mkdir -p "$work"
deb=$(PACKAGE_DIR=$work/deb "$source/scripts/package.sh" "$build" 2>"$work/package.log") || {
    cat "$work/package.log"
    exit 1
}
sed -n '/^\$ lintian/,$p' "$work/package.log"

dpkg-deb --field "$deb" Package Version Depends Recommends
depends=$(dpkg-deb --field "$deb" Depends)
for library in libc6 libstdc++6 libwxgtk3.2; do
    [[ $depends == *"$library"* ]] || {
        echo "Depends lacks $library"
        exit 1
    }
done

dpkg-deb -x "$deb" "$work/root"
app=io.github.tessarch.TSSMapEditor

# One version everywhere: the editor's own, the package's, the newest release and changelog entry.
version=$(dpkg-deb --field "$deb" Version)
changelog=$(zcat "$work/root/usr/share/doc/tssmapeditor/changelog.gz")
if ! grep -q "<release version=\"$version\"" "$work/root/usr/share/metainfo/$app.metainfo.xml" ||
    [[ ${changelog%%$'\n'*} != *"($version)"* ]] ||
    ! grep -q "^\.TH .* \"Tessarch Series Map Editor $version\"" "$source/desktop/tssmap.1"; then
    echo "the metainfo's release, the changelog or tssmap.1 is not at version $version"
    exit 1
fi
echo "version $version in the package, the metainfo, the changelog and the manual"
expected=(
    usr/bin/TSSMapEditor usr/bin/tssmap
    "usr/share/applications/$app.desktop" "usr/share/mime/packages/$app.xml"
    "usr/share/metainfo/$app.metainfo.xml" "usr/share/thumbnailers/$app.thumbnailer"
    usr/share/man/man1/tssmap.1.gz usr/share/man/man1/TSSMapEditor.1.gz
    usr/share/bash-completion/completions/tssmap
    usr/share/doc/tssmapeditor/copyright usr/share/doc/tssmapeditor/changelog.gz
    usr/share/doc/tssmapeditor/README.md "usr/share/icons/hicolor/scalable/apps/$app.svg"
)
for size in 16 24 32 48 64 128 256; do
    expected+=("usr/share/icons/hicolor/${size}x$size/apps/$app.png"
        "usr/share/icons/hicolor/${size}x$size/mimetypes/application-x-tessarch-map.png")
done
for file in "${expected[@]}"; do
    [[ -f $work/root/$file ]] || {
        echo "the package lacks /$file"
        exit 1
    }
done
echo "the package holds all ${#expected[@]} expected files"

# Stack protector, FORTIFY, PIE and full RELRO in both programs, as Debian builds its own.
# Control-flow protection is not asked for: Debian 12's dpkg-buildflags does not give it, and its
# C start-up files lack the marking, so no program linked there can show it.
echo "$ hardening-check --nocfprotection usr/bin/TSSMapEditor usr/bin/tssmap"
hardening-check --nocfprotection "$work/root/usr/bin/TSSMapEditor" "$work/root/usr/bin/tssmap" || {
    echo "hardening-check failed"
    exit 1
}

# One home: the package's, the metainfo's, the copyright's Source and the About box's link; no
# file in the package points at a placeholder address.
homepage=$(dpkg-deb --field "$deb" Homepage)
grep -qF "<url type=\"homepage\">$homepage</url>" "$work/root/usr/share/metainfo/$app.metainfo.xml" &&
    grep -qxF "Source: $homepage" "$work/root/usr/share/doc/tssmapeditor/copyright" &&
    grep -qF "$homepage" "$work/root/usr/bin/TSSMapEditor" || {
    echo "the metainfo, the copyright or the About box names another home than $homepage"
    exit 1
}
placeholders=$(grep -rlaE '[a-z0-9.-]*example\.(org|com|net)' "$work/root" || true)
if [[ -n $placeholders ]]; then
    echo "placeholder addresses in: $placeholders"
    exit 1
fi
echo "one home, $homepage, and no placeholder address"

# The unpacked programs run from where they lie.
"$work/root/usr/bin/tssmap" info "$source/docs/demo_map.tss"
# The thumbnail as a file manager asks for it: the installed entry's command line.
exec_line=$(sed -n 's/^Exec=//p' "$work/root/usr/share/thumbnailers/$app.thumbnailer")
exec_line=${exec_line//%i/$source/docs/demo_map.tss}
exec_line=${exec_line//%o/$work/thumbnail.png}
exec_line=${exec_line//%s/128}
echo "thumbnailer: $exec_line"
# shellcheck disable=SC2086
PATH=$work/root/usr/bin:$PATH $exec_line
size=$(od -An -tx1 -j16 -N8 "$work/thumbnail.png" | tr -d ' \n')
echo "thumbnail: $((16#${size:0:8}))x$((16#${size:8:8}))"
[[ $size == 000000800000004c ]] # 128 x 76, the demo map's 640 x 384 scaled down
