#!/usr/bin/env bash
# Runs scripts/install-deps.sh against stand-ins for id, dpkg-query, sudo and apt-get that report
# every package missing and record what they are asked, as root, as a user with sudo and as one
# without: each package is asked for once, without recommends, and the user without sudo is told
# in one line what to run.
#   install_deps.sh SOURCE_FOLDER WORK_FOLDER
set -euo pipefail

script=$1/scripts/install-deps.sh work=$2
rm -rf "$work"
mkdir -p "$work/bin"
bin=$work/bin
ln -s "$(command -v env)" "$bin/env"
cat >"$bin/dpkg-query" <<'SH'
#!/bin/bash
echo -n not-installed
SH
cat >"$bin/id" <<SH
#!/bin/bash
read -r uid <"$work/uid"
echo "\$uid"
SH
cat >"$bin/apt-get" <<SH
#!/bin/bash
echo "apt-get \$*" >>"$work/calls"
SH
chmod +x "$bin"/*
cat >"$work/sudo" <<SH
#!/bin/bash
echo sudo >>"$work/calls"
exec "\$@"
SH
chmod +x "$work/sudo"

fail()
{
    echo "$who: $*"
    exit 1
}

# Who runs it | has sudo
cases=("root 0 yes" "user-with-sudo 1000 yes" "user-without-sudo 1000 no")
for entry in "${cases[@]}"; do
    read -r who uid has_sudo <<<"$entry"
    echo "$uid" >"$work/uid"
    rm -f "$work/calls"
    rm -f "$bin/sudo"
    [[ $has_sudo == no ]] || cp "$work/sudo" "$bin/sudo"
    # cmake is named again on purpose: it is on the list already.
    status=0
    PATH=$bin /bin/bash "$script" cmake extra-package >"$work/out" 2>"$work/err" || status=$?
    echo "--- $who: exit $status"
    cat "$work/out" "$work/err"
    if [[ $has_sudo == no ]]; then
        [[ $status -ne 0 && ! -e $work/calls ]] || fail "should fail before calling apt-get"
        [[ $(wc -l <"$work/err") -eq 1 && ! -s $work/out ]] || fail "should say one line"
        grep -q 'not found' "$work/err" && fail "should not leave the shell's 'not found'"
        install=$(sed -n 's/.*run: apt-get update && //p' "$work/err")
    else
        [[ $status -eq 0 ]] || fail "failed"
        sudos=$(grep -c '^sudo$' "$work/calls" || true)
        [[ $sudos -eq $([[ $uid == 0 ]] && echo 0 || echo 2) ]] || fail "sudo used $sudos times"
        grep -qx 'apt-get update' "$work/calls" || fail "no apt-get update"
        install=$(grep '^apt-get install' "$work/calls")
    fi
    [[ $install == "apt-get install -y --no-install-recommends "* ]] || fail "install: $install"
    read -ra asked <<<"${install#apt-get install -y --no-install-recommends }"
    duplicates=$(printf '%s\n' "${asked[@]}" | sort | uniq -d)
    [[ -z $duplicates ]] || fail "asked more than once: $duplicates"
    for want in cmake extra-package groff-base devscripts librsvg2-bin; do
        printf '%s\n' "${asked[@]}" | grep -qx -- "$want" || fail "$want not asked for"
    done
    # groff itself brings ghostscript and netpbm; groff-base has what man needs.
    printf '%s\n' "${asked[@]}" | grep -qx groff && fail "asks for groff"
done
echo "install-deps.sh asks for ${#asked[@]} packages, each once, without recommends"
