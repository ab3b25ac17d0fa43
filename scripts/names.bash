# Sourced by the scripts that take the name of a test, a fuzz target or a build target: the names
# that the build files give, read from the sources, so that a wrong
# name is refused at once, before any setup, configuration or build.

# defined_names <root> <calls>: the first word of each call (an extended regular expression
# that ends just before the name, such as 'add_library\(') in the build files under <root>
# (CMakeLists.txt, and the .cmake files that define the targets every tree has), one a line.
# A name made in a loop, such as skin_data_${reader}_fuzz, is given as a pattern with a * for
# each variable (skin_data_*_fuzz); one that is a variable alone, a function's parameter, is
# left out: the calls of the function give those names. Build trees and the third-party
# libraries' folders are not looked at.
defined_names() {
  { grep -rhoE --include=CMakeLists.txt --include='*.cmake' --exclude-dir=build --exclude-dir=.deps \
      "($2)[A-Za-z0-9_.:\${}-]+" "$1" || true; } |
    sed -E 's/^[^( ]*[( ](NAME )?//; s/\$\{[A-Za-z0-9_]*\}/*/g' | { grep -vx '\*' || true; } | sort -u
}

# test_program_names <root>: the test programs and fuzz targets; ctest names each test of a
# program by the program's name, with a suffix where it runs in several parts.
test_program_names() { defined_names "$1" 'add_unit_tests\(|add_fuzz_target\('; }

# test_names <root>: the test programs, fuzz targets and the tests of other commands.
test_names() { defined_names "$1" 'add_unit_tests\(|add_fuzz_target\(|add_test\(NAME '; }

# program_trees <root> <program>: the trees that build the test program or fuzz target: "native
# win64", or the one that its call's WINDOWS_ONLY or NATIVE_ONLY names, or native for a fuzz
# target. The call ends on the first line that ends with a parenthesis.
program_trees() {
  local call name
  # The name as the build file writes it, a loop's variable in it where it has one.
  name=$(matching_name "$2" "$(test_program_names "$1")" | sed 's/\*/\\$\\{[A-Za-z0-9_]*\\}/g')
  call=$(grep -rhA20 --include=CMakeLists.txt --exclude-dir=build --exclude-dir=.deps \
    -E "add_(unit_tests|fuzz_target)\\($name( |\\)|$)" "$1" | awk '{ print } /\)$/ { exit }')
  case $call in
    *add_fuzz_target* | *NATIVE_ONLY*) echo native ;;
    *WINDOWS_ONLY*) echo win64 ;;
    *) echo native win64 ;;
  esac
}

fuzz_target_names() { defined_names "$1" 'add_fuzz_target\('; }

# target_names <root>: every target some tree may build.
target_names() {
  defined_names "$1" 'add_executable\(|add_library\(|add_custom_target\(|add_bitmap_resources\(|add_unit_tests\(|add_fuzz_target\('
}

# matching_name <word> <names>: the first line of <names> that is the word, or a pattern (of
# defined_names) that the word fits; fails where there is none.
matching_name() {
  local name
  while IFS= read -r name; do
    # Unquoted, the name is a pattern: its * stands for the value of a loop's variable.
    # shellcheck disable=SC2053
    if [[ $1 == $name ]]; then
      echo "$name"
      return 0
    fi
  done <<<"$2"
  return 1
}

# is_one_of <word> <names>: whether the word is one of the lines of <names>, or fits a pattern
# among them.
is_one_of() { matching_name "$1" "$2" >/dev/null; }
