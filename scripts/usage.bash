# Sourced by the scripts, before any of their work, so that each answers --help and an argument
# it does not know in the same way.

# answer_help <first argument>: with --help (or -h), prints the calling script's leading comment,
# which says how to call it and what it does, and exits.
answer_help() {
  case ${1:-} in
    --help | -h) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"; exit 0 ;;
  esac
}

# refuse <argument> [what it should be]: says on the error output that the calling script takes
# no such argument, and exits with status 2.
refuse() {
  local name
  name=$(basename "$0")
  echo "$name: unknown argument '$1'${2:+ ($2)}; $name --help shows how to call it" >&2
  exit 2
}

# missing <what>: says on the error output that the calling script needs <what>, which its call
# lacks, and exits with status 2.
missing() {
  local name
  name=$(basename "$0")
  echo "$name: missing $1; $name --help shows how to call it" >&2
  exit 2
}
