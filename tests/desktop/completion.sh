#!/usr/bin/env bash
# Checks the bash completion for tssmap by asking it as bash would, and checks that it and the
# manual page know every subcommand tssmap's own usage lists.
#   completion.sh TSSMAP SOURCE_FOLDER WORK_FOLDER
set -uo pipefail

tssmap=$1 source=$2 work=$3
if [[ ! -r /usr/share/bash-completion/bash_completion ]]; then
    echo "SKIPPED: bash-completion is not installed (scripts/install-deps.sh installs it)"
    exit 77
fi
rm -rf "$work"
mkdir -p "$work/files/folder" "$work/user/completions"
# Loaded on demand from a user's completions, as bash-completion does for an installed command.
cp "$source/desktop/tssmap.bash-completion" "$work/user/completions/tssmap"
export BASH_COMPLETION_USER_DIR=$work/user
# shellcheck disable=SC1091
source /usr/share/bash-completion/bash_completion
__load_completion tssmap || {
    echo "bash-completion did not load the completion for tssmap"
    exit 1
}
touch "$work/files/island.tss" "$work/files/old.TSR" "$work/files/steps.txt" "$work/files/isle.tmx"
cd "$work/files" || exit 1

# The sorted offers for a command line whose last word is being completed.
offers()
{
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _tssmap tssmap "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

failed=0
check()
{
    local expected=$1
    shift
    local got
    got=$(offers "$@")
    if [[ $got != "$expected" ]]; then
        echo "tssmap ${*:2}|: offered '$got', expected '$expected'"
        failed=1
    fi
}

check "convert" tssmap con
check "--help --version" tssmap --
check "--half --help --mini --territory" tssmap render island.tss out.png --
check "--json" tssmap status --j
check "folder island.tss old.TSR" tssmap info ""
check "folder island.tss isle.tmx old.TSR steps.txt" tssmap convert island.tss ""
check "folder island.tss isle.tmx old.TSR" tssmap convert ""
check "- folder island.tss isle.tmx old.TSR steps.txt" tssmap edit island.tss out.tss --script ""
check "folder island.tss isle.tmx old.TSR steps.txt" tssmap edit island.tss --script steps.txt ""
check "folder island.tss old.TSR" tssmap diff island.tss ""
check "128 256 512" tssmap thumbnail island.tss small.png ""
check "half-turn" tssmap balance island.tss --symmetry ha
check "both" tssmap balance --symmetry b
check "folder island.tss old.TSR" tssmap balance --symmetry both ""

# Every subcommand in tssmap's usage has its completion and its section in the manual page.
commands=$("$tssmap" --help | sed -n 's/^  \([a-z][a-z0-9-]*\)\b.*/\1/p' | sort -u)
if [[ -z $commands ]]; then
    echo "no subcommands found in tssmap --help"
    failed=1
fi
for command in $commands; do
    [[ " $(offers tssmap "") " == *" $command "* ]] || {
        echo "the completion does not offer $command"
        failed=1
    }
    grep -q "^\.SS \"$command " "$source/desktop/tssmap.1" || {
        echo "tssmap.1 has no section for $command"
        failed=1
    }
done
echo "subcommands covered by the completion and tssmap.1: $(tr "\n" " " <<<"$commands")"
exit $failed
