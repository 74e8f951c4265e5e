# bash completion for pc, the emulated PC of Taktwerk: its commands, options, clock
# subcommands, and the DOS paths of the machine's drives for `pc run`. Loaded by bash-completion,
# whose _init_completion joins what COMP_WORDBREAKS splits (C:\X, A=DIR).
# New options go into the lists below (and into pc's run option table and pc.1). pc's own
# options stand before or after the command, up to a program's name.

_pc_machine_options="--machine --mount --help --version"
_pc_run_options="--headless --keys --type --terminal --screen --tones --clock --no-mouse --cd --video-mode --"
_pc_boot_options="--after --headless --keys --type --terminal --screen --tones --no-mouse --no-prompt"
_pc_clock_commands="true deviation status set drift loss"
_pc_clock_true_options="--virtual --host"
_pc_clock_drift_options="--yearly"
_pc_clock_loss_options="--spread --seed"

# The host folder of drive $1 (a letter) for the words of this command line: a --mount of it,
# else the machine's folder of that letter.
_pc_drive_folder() {
    local letter=${1^^} machine="" word value i
    for ((i = 1; i < cword; i++)); do
        word=${words[i]}
        case $word in
            --machine) machine=${words[i + 1]} ;;
            --machine=*) machine=${word#--machine=} ;;
            --mount | --mount=*)
                if [[ $word == --mount ]]; then value=${words[i + 1]}; else value=${word#--mount=}; fi
                if [[ ${value:0:1} == [$letter${letter,,}] && ${value:1:1} == = ]]; then
                    printf '%s\n' "${value:2}"
                    return
                fi
                ;;
        esac
    done
    [[ -z $machine ]] && machine=${XDG_DATA_HOME:-$HOME/.local/share}/taktwerk/machine
    machine=${machine/#\~/$HOME}
    [[ -d $machine/$letter ]] && printf '%s\n' "$machine/$letter"
}

# DOS paths below a drive, as `pc run` takes them: names in capitals, folders end in '\'.
_pc_dos_paths() {
    local typed=$1 quoted=""
    [[ $typed == \'* ]] && { quoted=yes; typed=${typed#\'}; }
    [[ -z $quoted ]] && typed=${typed//\\\\/\\}
    [[ $typed =~ ^([A-Za-z]):(\\.*)?$ ]] || return
    local letter=${BASH_REMATCH[1]} rest=${BASH_REMATCH[2]#\\}
    local folder dos_dir="" prefix=$rest
    folder=$(_pc_drive_folder "$letter")
    [[ -n $folder ]] || return
    if [[ $rest == *\\* ]]; then
        dos_dir=${rest%\\*}\\
        prefix=${rest##*\\}
    fi
    # Each folder of the typed path, found without regard to case.
    local part host=$folder
    local IFS='\'
    for part in ${dos_dir%\\}; do
        [[ -z $part ]] && continue
        host=$(find "$host" -mindepth 1 -maxdepth 1 -iname "$part" -print -quit 2>/dev/null)
        [[ -n $host ]] || return
    done
    IFS=$' \t\n'
    local entry name path
    while IFS= read -r entry; do
        name=${entry##*/}
        [[ $name == .* ]] && continue
        path="\\${dos_dir^^}${name^^}"
        [[ -d $entry ]] && path+='\'
        # In quotes the word is the whole path and bash quotes the reply itself; otherwise the
        # word begins after the colon (COMP_WORDBREAKS), and a backslash needs one before it.
        if [[ -n $quoted ]]; then
            COMPREPLY+=("$letter:$path")
        elif [[ $COMP_WORDBREAKS == *:* ]]; then
            COMPREPLY+=("${path//\\/\\\\}")
        else
            COMPREPLY+=("$letter:${path//\\/\\\\}")
        fi
    done < <(find "$host" -mindepth 1 -maxdepth 1 -iname "$prefix*" 2>/dev/null | sort)
    compopt -o nospace 2>/dev/null
    return 0
}

_pc() {
    local cur prev words cword
    _init_completion -n =: || return
    case $prev in
        --machine) _filedir -d; return ;;
        --keys | --screen | --tones) _filedir; return ;;
        --type | --clock | --after | --cd | --video-mode | --yearly | --spread | --seed) return ;;
        --mount)
            if [[ $cur == [A-Za-z]=* ]]; then
                local drive=${cur:0:2}
                cur=${cur:2}
                _filedir -d
                COMPREPLY=("${COMPREPLY[@]/#/$drive}")
                __ltrim_colon_completions "$drive$cur"
                [[ $COMP_WORDBREAKS == *=* ]] && COMPREPLY=("${COMPREPLY[@]#"$drive"}")
                compopt -o nospace
            fi
            return
            ;;
    esac

    # The command: the first word that is neither an option nor an option's value.
    local i command="" word
    for ((i = 1; i < cword; i++)); do
        word=${words[i]}
        case $word in
            --machine | --mount) ((i++)) ;;
            -*) ;;
            *) command=$word; break ;;
        esac
    done
    case $command in
        "")
            if [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W "$_pc_machine_options" -- "$cur"))
            else
                COMPREPLY=($(compgen -W "run boot clock" -- "$cur"))
            fi
            ;;
        run)
            # Options up to the program; after it, the program's own command line.
            local j program=""
            for ((j = i + 1; j < cword; j++)); do
                case ${words[j]} in
                    --machine | --mount | --keys | --type | --screen | --tones | --clock | --cd | \
                        --video-mode) ((j++)) ;;
                    --) program=next ;;
                    -*) ;;
                    *) program=given; break ;;
                esac
            done
            [[ $program == given ]] && return
            if [[ $cur == -* && $program != next ]]; then
                COMPREPLY=($(compgen -W "$_pc_run_options $_pc_machine_options" -- "$cur"))
            else
                _pc_dos_paths "$cur"
                __ltrim_colon_completions "$cur"
            fi
            ;;
        boot) COMPREPLY=($(compgen -W "$_pc_boot_options $_pc_machine_options" -- "$cur")) ;;
        clock)
            # pc's options may stand between `clock` and its subcommand.
            local j subcommand=""
            for ((j = i + 1; j < cword; j++)); do
                case ${words[j]} in
                    --machine | --mount) ((j++)) ;;
                    -*) ;;
                    *) subcommand=${words[j]}; break ;;
                esac
            done
            if [[ -n $subcommand ]]; then
                # After it, its own options.
                [[ $cur == -* ]] || return
                case $subcommand in
                    true) ((cword == j + 1)) && COMPREPLY=($(compgen -W "$_pc_clock_true_options" -- "$cur")) ;;
                    drift) COMPREPLY=($(compgen -W "$_pc_clock_drift_options" -- "$cur")) ;;
                    loss) COMPREPLY=($(compgen -W "$_pc_clock_loss_options" -- "$cur")) ;;
                esac
            elif [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W "$_pc_machine_options" -- "$cur"))
            else
                COMPREPLY=($(compgen -W "$_pc_clock_commands" -- "$cur"))
            fi
            ;;
    esac
}
complete -F _pc pc
