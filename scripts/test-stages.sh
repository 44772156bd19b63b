# The test command's stages, sourced by setup.sh (which sets here, build, jobs, stages,
# stage_title, chosen and windows_downloads). Each stage runs in a shell of its own with its
# output kept; a failing stage does not stop the stages that do not need what it makes, and the
# command ends non-zero. A failing stage leaves its evidence in $build/test-evidence/STAGE/:
# log.txt (all the stage printed), repeat.txt (the commands that repeat the failure) and what
# the failing cases left (CTest's output of each, the scenarios' folders and screenshots, the
# random suite's action lists, Wine's messages of a failing Windows case).

evidence="$build/test-evidence"
windows_build="${build}-windows"
sanitize_build="${build}-sanitize"
# The sanitizers' settings: leaks are checked too (the offscreen Qt platform the tests run on
# frees what it takes, so a leak report points at our own code). Under X, Qt connects to D-Bus,
# and libdbus keeps an allocation it never frees: that one leak is not ours.
sanitizer_env=(
  "ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1"
  "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1"
  "LSAN_OPTIONS=suppressions=$here/tests/e2e/lsan-suppressions.txt"
)

# A path as the person at the clone's top types it.
shown() {
  case "$1" in
    "$here"/*) echo "${1#"$here"/}" ;;
    *) echo "$1" ;;
  esac
}

# --- what the machine must offer -----------------------------------------------------------------
# What would make the tests measure this machine instead of the program: each either taken care of
# here or the reason to stop at once, named.
check_machine() {
  local problems=()
  # The tests set Qt's environment themselves (the platform, the fonts); a user's own settings
  # (a style, a scale, a platform theme, another Qt's plugins) would change what they see.
  local name
  for name in $(compgen -e); do
    case "$name" in
      QT_* | QML_* | QT6_*)
        echo "test: $name is left out: the tests set Qt's environment themselves"
        unset "$name"
        ;;
    esac
  done
  # Debian's Qt only: another Qt's libraries on the search path would be loaded instead.
  if [ -n "${LD_LIBRARY_PATH:-}" ]; then
    local dir lib
    for dir in ${LD_LIBRARY_PATH//:/ }; do
      for lib in "$dir"/libQt6Core.so* "$dir"/libQt5Core.so*; do
        [ -e "$lib" ] || continue
        # Debian's own folder is no other Qt.
        dpkg -S "$(realpath "$lib")" >/dev/null 2>&1 && continue
        problems+=("LD_LIBRARY_PATH names $dir, which holds another Qt ($lib): the tests need Debian's Qt 6 (qt6-base-dev); unset LD_LIBRARY_PATH")
        break
      done
    done
  fi
  # The scripts run Debian's /usr/bin/python3 by its path; another Python's settings would still
  # reach it.
  for name in PYTHONHOME PYTHONPATH PYTHONSTARTUP; do
    if [ -n "${!name:-}" ]; then
      echo "test: $name is left out: the test scripts run Debian's /usr/bin/python3 with its own modules"
      unset "$name"
    fi
  done
  if ! /usr/bin/python3 -c 'import Xlib' 2>/dev/null; then
    problems+=("Debian's /usr/bin/python3 cannot import its X library: install python3-xlib")
  fi
  # The locale: the tests and the program take what they need themselves, but one that is named
  # and not installed makes every tool warn and Python fall back.
  local locale_name
  for name in LC_ALL LC_CTYPE LANG; do
    locale_name="${!name:-}"
    [ -n "$locale_name" ] || continue
    case "$locale_name" in
      C | POSIX | C.UTF-8 | C.utf8) ;;
      *)
        if ! grep -qixF -- "$(sed 's/\.UTF-8$/.utf8/I' <<<"$locale_name")" <<<"$(locale -a 2>/dev/null)"; then
          problems+=("$name=$locale_name names a locale this machine does not have: generate it (Debian package locales, /etc/locale.gen, locale-gen) or set $name=C.UTF-8")
        fi
        ;;
    esac
    break
  done
  if [ ${#problems[@]} -gt 0 ]; then
    local p
    for p in "${problems[@]}"; do echo "test: $p" >&2; done
    echo "test: stopped before any stage" >&2
    exit 1
  fi
}

# --- the builds ----------------------------------------------------------------------------------
# Each is made once per run, by the first stage that needs it; a stage whose build failed in an
# earlier one says so and does not run (status 3).
state=""
need() {
  if [ -f "$state/$1.ok" ]; then
    return 0
  fi
  if [ -f "$state/$1.failed" ]; then
    echo "test: not run: the $1 build failed in an earlier stage"
    return 3
  fi
  echo "--- the $1 build"
  if "build_$1"; then
    touch "$state/$1.ok"
  else
    touch "$state/$1.failed"
    echo "test: the $1 build failed"
    return 1
  fi
}
build_normal() {
  # Warnings are errors here, so the build stays free of them.
  cmake -S "$here" -B "$build" -G Ninja -DVSK_BUILD_TESTS=ON -DVSK_BUILD_BENCH=ON -DVSK_WARNINGS_AS_ERRORS=ON &&
    check_qt "$build" &&
    cmake --build "$build" --parallel "$jobs"
}
build_sanitize() {
  cmake -S "$here" -B "$sanitize_build" -G Ninja -DVSK_SANITIZE=ON -DVSK_BUILD_BENCH=OFF -DVSK_WARNINGS_AS_ERRORS=ON &&
    check_qt "$sanitize_build" &&
    cmake --build "$sanitize_build" --parallel "$jobs"
}
build_windows() {
  VSK_JOBS="$jobs" bash "$here/cross/windows/run-tests.sh" --build "$windows_build"
}
# The Linux builds use Debian's Qt 6, not another one a CMAKE_PREFIX_PATH or a Qt6_DIR found.
check_qt() {
  local dir
  dir=$(sed -n 's/^Qt6_DIR:[A-Z]*=//p' "$1/CMakeCache.txt")
  case "$dir" in
    /usr/lib/*/cmake/Qt6) return 0 ;;
  esac
  echo "test: $1 was set up with the Qt in \"$dir\"; the tests need Debian's Qt 6 (qt6-base-dev):" \
       "unset CMAKE_PREFIX_PATH and Qt6_DIR, then remove $(shown "$1")" >&2
  return 1
}

# --- CTest and its evidence ----------------------------------------------------------------------
# Runs CTest in DIR with OPTIONS; on a failure copies the output of each failing case into the
# stage's evidence and writes the command that repeats just those cases, REPEAT followed by -R.
#   tests_in DIR "REPEAT" OPTIONS...
tests_in() {
  local dir=$1 repeat=$2
  shift 2
  local status=0
  ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" "$@" || status=$?
  if [ "$status" -ne 0 ]; then
    ctest_evidence "$dir" "$repeat"
  fi
  return "$status"
}
ctest_evidence() {
  local dir=$1 repeat=$2
  local ev="$evidence/$stage" failed="$dir/Testing/Temporary/LastTestsFailed.log"
  local log="$dir/Testing/Temporary/LastTest.log"
  mkdir -p "$ev/ctest"
  if [ ! -s "$failed" ]; then
    echo "no CTest case failed; what failed is in log.txt" >"$ev/ctest/none.txt"
    return 0
  fi
  local names=() name safe pattern=""
  while IFS= read -r line; do names+=("${line#*:}"); done <"$failed"
  for name in "${names[@]}"; do
    safe=${name//[^A-Za-z0-9._-]/_}
    awk -v want="$name" '
      /^[0-9]+\/[0-9]+ Testing: / { head = $0; sub(/^[0-9]+\/[0-9]+ Testing: /, "", head); on = (head == want) }
      on { print }' "$log" >"$ev/ctest/$safe.txt"
    [ -s "$ev/ctest/$safe.txt" ] || echo "CTest kept no output of $name" >"$ev/ctest/$safe.txt"
    pattern+="${pattern:+|}$(sed 's/[][\.*^$+?(){}|/]/\\&/g' <<<"$name")"
    scenario_evidence "$dir" "$name"
  done
  printf '%s\n' "${names[@]}" >>"$ev/failed-cases.txt"
  echo "$repeat -R '^($pattern)\$'" >>"$ev/repeat.txt"
}
# What a failing scenario or random run left in its build folder.
scenario_evidence() {
  local dir=$1 name=$2 ev="$evidence/$stage"
  local scenario=${name#e2e_windows_}
  scenario=${scenario#e2e_}
  if [ "$scenario" != "$name" ] && [ -d "$dir/e2e-failures" ]; then
    mkdir -p "$ev/scenarios"
    cp -a "$dir/e2e-failures/$scenario" "$dir/e2e-failures/$scenario".* "$ev/scenarios/" 2>/dev/null || true
  fi
  local out=""
  case "$name" in
    robust) out="$dir/robust" ;;
    robust_windows) out="$dir/robust-windows" ;;
  esac
  if [ -n "$out" ] && [ -d "$out" ]; then
    cp -a "$out" "$ev/random-suite"
    # The commands robust.py printed with its fault (replay the seed, replay or shrink the
    # actions), as typed at the clone's top and on the copy here, which the next run leaves alone.
    grep -h '^  \(replay\|shrink\) the' "$ev/ctest/${name}.txt" |
      sed -e 's/^ *//' -e "s|[./]*tests/e2e/robust.py|tests/e2e/robust.py|" \
          -e "s|$out/|$(shown "$ev/random-suite")/|g" -e "s|$here/||g" >>"$ev/repeat.txt" || true
  fi
}

# --- the stages ----------------------------------------------------------------------------------
stage_linux() {
  need normal
  local status=0
  # Unit and widget tests, then the end-to-end suite against the real program under Xvfb.
  tests_in "$build" "ctest --test-dir $(shown "$build") --output-on-failure" -LE e2e || status=1
  tests_in "$build" "ctest --test-dir $(shown "$build") --output-on-failure" -L e2e || status=1
  return "$status"
}
stage_sanitize() {
  need sanitize
  local status=0
  export "${sanitizer_env[@]}"
  local repeat="${sanitizer_env[*]} ctest --test-dir $(shown "$sanitize_build") --output-on-failure"
  tests_in "$sanitize_build" "$repeat" -LE e2e || status=1
  # The end-to-end suite too, for what only a real X session runs.
  tests_in "$sanitize_build" "$repeat" -L e2e -LE robust || status=1
  return "$status"
}
stage_robust() {
  need sanitize
  export "${sanitizer_env[@]}"
  # Several programs in parallel, the seed from the commit.
  tests_in "$sanitize_build" "${sanitizer_env[*]} ctest --test-dir $(shown "$sanitize_build") --output-on-failure --verbose" \
    --verbose -L robust
}
stage_qt_windows() {
  # Built from Debian's source once; then from the cache (its own lock: a second run waits).
  if ! VSK_WINDOWS_QT_JOBS="${VSK_WINDOWS_QT_JOBS:-$jobs}" bash "$here/cross/windows/build-qt.sh" >/dev/null; then
    echo "test: Qt for Windows could not be fetched or built (cross/windows/build-qt.sh, its cache:" \
         "${VSK_WINDOWS_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vsk-utilities/qt-windows})"
    return 1
  fi
  echo "Qt for Windows: $(bash "$here/cross/windows/build-qt.sh" --prefix)"
}
stage_windows() {
  need windows
  local status=0
  # Wine's messages of a second run of each failing case go straight into the evidence.
  VSK_JOBS="$jobs" VSK_WINE_EVIDENCE="$evidence/windows/wine" \
    bash "$here/cross/windows/run-tests.sh" --cases "$windows_build" || status=$?
  if [ "$status" -ne 0 ]; then
    ctest_evidence "$windows_build" "bash cross/windows/run-tests.sh --cases $(shown "$windows_build") --"
  fi
  return "$status"
}
stage_wine_e2e() {
  need windows
  local status=0
  VSK_JOBS="$jobs" bash "$here/cross/windows/run-tests.sh" --scenarios "$windows_build" || status=$?
  if [ "$status" -ne 0 ]; then
    ctest_evidence "$windows_build" "bash cross/windows/run-tests.sh --scenarios $(shown "$windows_build") --"
  fi
  return "$status"
}
stage_downloads() {
  need windows
  local ev="$evidence/downloads"
  # The zip and the installer (their maker refuses a deploy folder with too little or too much);
  # the installer installed, used and removed again under Wine.
  bash "$here/packaging/windows/test-deploy-check.sh"
  windows_downloads
  rm -rf "$windows_build/installer-failure" "$windows_build/portable-failure"
  local status=0
  VSK_INSTALLER_EVIDENCE="$ev/installer" bash "$here/packaging/windows/check-installer.sh" "$windows_build" || status=$?
  if [ "$status" -ne 0 ]; then
    local kept
    for kept in installer-failure portable-failure; do
      [ ! -d "$windows_build/$kept" ] || cp -a "$windows_build/$kept" "$ev/"
    done
    echo "bash packaging/windows/check-installer.sh $(shown "$windows_build")" >>"$ev/repeat.txt"
  fi
  return "$status"
}
stage_package() {
  need normal
  bash "$here/packaging/check-package.sh" "$build"
}

# --- running them --------------------------------------------------------------------------------
clock() {
  local s=$1
  printf '%d:%02d' $((s / 60)) $((s % 60))
}

run_stages() {
  check_machine
  state=$(mktemp -d "${TMPDIR:-/tmp}/vsk-test-run.XXXXXX")
  # shellcheck disable=SC2064
  trap "rm -rf '$state'" EXIT
  mkdir -p "$evidence"
  local selected=() name
  for name in "${stages[@]}"; do
    [ -z "${chosen[$name]:-}" ] || selected+=("$name")
  done
  local count=${#selected[@]} index=0 began=$SECONDS
  declare -A result=() took=()
  for stage in "${selected[@]}"; do
    index=$((index + 1))
    rm -rf "${evidence:?}/$stage"
    mkdir -p "$evidence/$stage"
    echo
    echo "=== [$index/$count] $stage: ${stage_title[$stage]} ==="
    local start=$SECONDS status
    set +e
    (
      set -e
      "stage_${stage//-/_}"
    ) 2>&1 </dev/null | tee "$state/$stage.log"
    status=${PIPESTATUS[0]}
    set -e
    took[$stage]=$((SECONDS - start))
    case "$status" in
      0)
        result[$stage]=passed
        rm -rf "${evidence:?}/$stage"
        ;;
      3)
        result[$stage]="not run (a build it needs failed)"
        rm -rf "${evidence:?}/$stage"
        ;;
      *)
        result[$stage]=FAILED
        cp "$state/$stage.log" "$evidence/$stage/log.txt"
        echo "bash scripts/setup.sh test --only $stage" >>"$evidence/$stage/repeat.txt"
        ;;
    esac
    echo "=== $stage: ${result[$stage]} after $(clock "${took[$stage]}") ==="
  done
  rmdir "$evidence" 2>/dev/null || true

  local failed=()
  echo
  echo "=== the stages ==="
  printf '%-11s %7s  %s\n' stage time result
  for stage in "${selected[@]}"; do
    printf '%-11s %7s  %s\n' "$stage" "$(clock "${took[$stage]}")" "${result[$stage]}"
    [ "${result[$stage]}" = passed ] || failed+=("$stage")
  done
  printf '%-11s %7s\n' all "$(clock $((SECONDS - began)))"
  if [ ${#failed[@]} -eq 0 ]; then
    echo "test: every stage passed"
    return 0
  fi
  echo
  for stage in "${failed[@]}"; do
    [ "${result[$stage]}" = FAILED ] || continue
    echo "test: $stage FAILED; its evidence: $(shown "$evidence/$stage")/"
    echo "  repeat it with:"
    sed 's/^/    /' "$evidence/$stage/repeat.txt"
  done
  echo "test: FAILED (${failed[*]})"
  return 1
}
