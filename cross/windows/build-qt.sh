#!/usr/bin/env bash
# Qt for Windows, built here from Debian's own qt6-base source with the project's MinGW-w64
# toolchain: only the modules the program and its tests use, release, shared. The result goes
# into a cache outside the clone, in a folder named by the Qt source version, the configure
# options and the compiler; a complete folder is reused as it is.
#   build-qt.sh            builds or reuses Qt, prints its prefix on the last line
#   build-qt.sh --prefix   prints the prefix only, builds nothing (empty exit 1 when absent)
# VSK_WINDOWS_QT_CACHE  the cache folder (default: ~/.cache/vsk-utilities/qt-windows)
# VSK_WINDOWS_QT_JOBS   parallel compile jobs (default: the number of processors)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
toolchain="$here/mingw-w64.cmake"
cache="${VSK_WINDOWS_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vsk-utilities/qt-windows}"
jobs="${VSK_WINDOWS_QT_JOBS:-$(nproc)}"

# The host's moc, rcc and uic generate the code for both sides, so the Windows Qt is built from
# exactly the source version of the host's tools.
version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools 2>/dev/null || true)
if [ -z "$version" ]; then
  echo "build-qt.sh: qt6-base-dev-tools is not installed (the host's moc, rcc and uic)" >&2
  exit 1
fi

options=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_sql=OFF
  -DFEATURE_network=OFF
  -DFEATURE_dbus=OFF
  -DFEATURE_concurrent=OFF
  -DFEATURE_xml=OFF
  -DFEATURE_printsupport=OFF
  -DFEATURE_vulkan=OFF
  # The windows platform plugin needs OpenGL; chosen at run time, so no GL DLL is required.
  -DINPUT_opengl=dynamic
  -DFEATURE_opengl=ON
  -DFEATURE_system_zlib=OFF
  -DFEATURE_zstd=OFF
  # Debian's source lacks wintab.h.
  -DFEATURE_tabletevent=OFF
  # The tests use Qt Test and the offscreen platform, which needs FreeType (Qt's own copy).
  -DFEATURE_testlib=ON
  -DFEATURE_freetype=ON
  -DFEATURE_system_freetype=OFF
  -DFEATURE_style_windowsvista=ON
  # What the program never uses: the Direct2D platform plugin (the windows plugin is the one
  # shipped), image formats other than the built-in ones, PDF, ODF and Markdown, animations.
  -DFEATURE_direct2d1_1=OFF
  -DFEATURE_jpeg=OFF
  -DFEATURE_gif=OFF
  -DFEATURE_ico=OFF
  -DFEATURE_movie=OFF
  -DFEATURE_pdf=OFF
  -DFEATURE_textodfwriter=OFF
  -DFEATURE_textmarkdownreader=OFF
  -DFEATURE_textmarkdownwriter=OFF
)

compiler=$(x86_64-w64-mingw32-g++-posix --version | head -n 1)
key=$(
  {
    echo "qt6-base $version"
    printf '%s\n' "${options[@]}"
    echo "$compiler"
    x86_64-w64-mingw32-gcc-posix -dumpfullversion
    sha256sum < "$toolchain"
  } | sha256sum | cut -c1-16
)
prefix="$cache/qt-$version-$key"

if [ "${1:-}" = "--prefix" ]; then
  [ -f "$prefix/.complete" ] || exit 1
  echo "$prefix"
  exit 0
fi

if [ -f "$prefix/.complete" ]; then
  echo "Qt for Windows: reusing $prefix" >&2
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache"
# One build at a time; whoever waited takes the finished one.
exec 9>"$cache/.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  echo "Qt for Windows: reusing $prefix" >&2
  echo "$prefix"
  exit 0
fi
# What a killed build left behind: no other build runs while this one holds the lock.
rm -rf "$cache"/.build-*
work=$(mktemp -d "$cache/.build-XXXXXX")
trap 'rm -rf "$work"' EXIT

# The source, fetched with apt from the archive this machine uses, through a sources list and
# state folders of its own: the machine's apt configuration stays as it is.
mirror="${VSK_DEBIAN_MIRROR:-http://deb.debian.org/debian}"
suite="${VSK_DEBIAN_SUITE:-$(. /etc/os-release && echo "$VERSION_CODENAME")}"
apt_dir="$cache/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/source"
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $suite main" \
  > "$apt_dir/sources.list"
apt_options=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=/dev/null"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
)
dsc="$apt_dir/source/qt6-base_${version#*:}.dsc"
if [ ! -f "$dsc" ]; then
  apt-get "${apt_options[@]}" -qq update >&2
  (cd "$apt_dir/source" && apt-get "${apt_options[@]}" -q source --download-only "qt6-base=$version") >&2
fi
# apt checked the files against the archive's signed index; dpkg-source checks the tarball
# against the .dsc once more while unpacking.
dpkg-source -x "$dsc" "$work/src" >&2

start=$(date +%s)
cmake -S "$work/src" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  "${options[@]}" >&2
configured=$(date +%s)
cmake --build "$work/build" --parallel "$jobs" >&2
built=$(date +%s)
# Installed below the work folder and moved into place only when complete: an interrupted
# build never leaves a prefix that looks usable.
DESTDIR="$work/install" cmake --install "$work/build" >&2
cp "$toolchain" "$work/install$prefix/mingw-w64.cmake"
{
  echo "qt6-base $version"
  printf '%s\n' "${options[@]}"
  echo "$compiler"
  echo "configure $((configured - start)) s, build $((built - configured)) s, $jobs jobs"
} > "$work/install$prefix/.complete"
rm -rf "$prefix"
mv "$work/install$prefix" "$prefix"
echo "Qt for Windows: built into $prefix (configure $((configured - start)) s, build $((built - configured)) s)" >&2
echo "$prefix"
