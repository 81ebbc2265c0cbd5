#!/usr/bin/env bash
# Runs a freedesktop.org or Debian validator on the installed desktop files and shows its output:
#   validate.sh desktop|metainfo|manual SOURCE_FOLDER
# Fails on any error or warning; exits 77 (skipped) when the validator is not installed.
set -euo pipefail

kind=$1
desktop=$2/desktop
app=io.github.tessarch.TSSMapEditor

need()
{
    if ! command -v "$1" >/dev/null; then
        echo "SKIPPED: $1 is not installed (scripts/install-deps.sh installs it)"
        exit 77
    fi
}

case $kind in
    desktop)
        need desktop-file-validate
        echo "$ desktop-file-validate $app.desktop"
        out=$(desktop-file-validate "$desktop/$app.desktop" 2>&1) || status=$?
        echo "${out:-(no output)}"
        # A hint is advice, not a fault: the entry belongs both with the games and with the
        # development tools, which the validator points out.
        if [[ ${status:-0} -ne 0 ]] || grep -Eq ': (error|warning):' <<<"$out"; then
            exit 1
        fi
        # The editor keeps its preferences and music in the folder it is started from.
        if grep -q '^Path=' "$desktop/$app.desktop"; then
            echo "the entry must not choose the working folder"
            exit 1
        fi
        ;;
    metainfo)
        need appstreamcli
        echo "$ appstreamcli validate --no-net $app.metainfo.xml"
        appstreamcli validate --no-net --no-color "$desktop/$app.metainfo.xml"
        ;;
    manual)
        need man
        need groff
        for page in tssmap.1 TSSMapEditor.1; do
            echo "$ man --warnings -l $page; groff -ww -man -z $page"
            out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$desktop/$page" 2>&1 >/dev/null)
            out+=$(groff -ww -man -z "$desktop/$page" 2>&1)
            echo "${out:-(no warnings)}"
            [[ -z $out ]] || exit 1
        done
        ;;
    *)
        echo "usage: $0 desktop|metainfo|manual SOURCE_FOLDER" >&2
        exit 2
        ;;
esac
