#!/usr/bin/env bash
# make-downloads.sh refuses a deploy folder that lacks what the program needs or holds more: a
# small program and stand-in DLLs made with MinGW-w64, each case one fault, each refusal checked
# for its reason and for leaving no download behind, not even one an earlier run made.
#   usage: packaging/windows/test-deploy-check.sh
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/vsk-deploy-check.XXXXXX")
trap 'rm -rf "$work"' EXIT
cc=x86_64-w64-mingw32-gcc-posix
command -v "$cc" >/dev/null || { echo "test-deploy-check: $cc is missing" >&2; exit 1; }

# The program imports the three Qt DLLs, the plugins import Qt6Gui; a runtime DLL beside them is
# imported by Qt6Core, as the real ones are.
good="$work/good"
mkdir -p "$good/platforms" "$good/styles"
echo '__declspec(dllexport) int runtime(void) { return 1; }' >"$work/runtime.c"
"$cc" -shared -o "$good/libwinpthread-1.dll" "$work/runtime.c"
echo 'extern int runtime(void); __declspec(dllexport) int qtCore(void) { return runtime(); }' >"$work/core.c"
"$cc" -shared -o "$good/Qt6Core.dll" "$work/core.c" "$good/libwinpthread-1.dll"
for m in Gui Widgets; do
  echo "__declspec(dllexport) int qt$m(void) { return 1; }" >"$work/$m.c"
  "$cc" -shared -o "$good/Qt6$m.dll" "$work/$m.c"
done
echo 'extern int qtGui(void); __declspec(dllexport) int plugin(void) { return qtGui(); }' >"$work/plugin.c"
"$cc" -shared -o "$good/platforms/qwindows.dll" "$work/plugin.c" "$good/Qt6Gui.dll"
"$cc" -shared -o "$good/styles/qwindowsvistastyle.dll" "$work/plugin.c" "$good/Qt6Gui.dll"
echo 'extern int qtCore(void), qtGui(void), qtWidgets(void); int main(void) { return qtCore() + qtGui() + qtWidgets(); }' >"$work/main.c"
"$cc" -o "$good/vsk-utilities.exe" "$work/main.c" "$good/Qt6Core.dll" "$good/Qt6Gui.dll" "$good/Qt6Widgets.dll"
cp /usr/share/qt6/translations/qtbase_de.qm "$good/"

failures=0
# The folder as it should be is taken, so each refusal below is its one fault's.
if bash "$here/make-downloads.sh" "$good" "$work/out-good" >"$work/good.log" 2>&1 \
    && [ -f "$work/out-good/vsk-utilities-$(sed -n 's/^project(VskUtilities VERSION \([0-9]*\.[0-9]*\.[0-9]*\).*/\1/p' "$here/../../CMakeLists.txt")-setup.exe" ]; then
  echo "test-deploy-check: good: taken"
else
  cat "$work/good.log" >&2
  echo "test-deploy-check: good: a complete deploy folder was refused" >&2
  failures=$((failures + 1))
fi
# case name | how the good folder is spoilt | what the refusal must say
while IFS='|' read -r name spoil reason; do
  deploy="$work/$name"
  cp -R "$good" "$deploy"
  (cd "$deploy" && eval "$spoil")
  status=0
  # Into the folder that holds the good folder's downloads: a refusal must not leave them there.
  bash "$here/make-downloads.sh" "$deploy" "$work/out-good" >"$work/$name.log" 2>&1 || status=$?
  if [ "$status" -eq 0 ]; then
    echo "test-deploy-check: $name: the deploy folder was taken" >&2
    failures=$((failures + 1))
  elif ! grep -qF -- "$reason" "$work/$name.log"; then
    echo "test-deploy-check: $name: expected '$reason' in:" >&2
    cat "$work/$name.log" >&2
    failures=$((failures + 1))
  elif compgen -G "$work/out-good/*.zip" >/dev/null || compgen -G "$work/out-good/*.exe" >/dev/null; then
    echo "test-deploy-check: $name: a refused folder left a download" >&2
    failures=$((failures + 1))
  else
    echo "test-deploy-check: $name: refused ($reason)"
  fi
done <<'EOF'
no-program|rm vsk-utilities.exe|holds no vsk-utilities.exe
no-folder|cd .. && rm -r no-folder|no deploy folder
qt-dll-missing|rm Qt6Widgets.dll|vsk-utilities.exe needs Qt6Widgets.dll, which is neither in
runtime-missing|rm libwinpthread-1.dll|Qt6Core.dll needs libwinpthread-1.dll, which is neither in
plugin-missing|rm styles/qwindowsvistastyle.dll|lacks the Qt plugin styles/qwindowsvistastyle.dll
unneeded-dll|cp Qt6Gui.dll Qt6Network.dll|holds Qt6Network.dll, which the program does not need
unneeded-plugin|mkdir imageformats && cp platforms/qwindows.dll imageformats/qjpeg.dll|holds imageformats/qjpeg.dll, which the program does not need
stray-file|echo x >notes.txt|holds notes.txt, which the program does not need
german-texts-missing|rm qtbase_de.qm|lacks qtbase_de.qm
EOF

if [ "$failures" -gt 0 ]; then
  echo "test-deploy-check: FAILED: $failures case(s)" >&2
  exit 1
fi
echo "test-deploy-check: passed"
