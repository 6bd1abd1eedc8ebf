#!/usr/bin/env bash
# Builds the game for the browser and serves it, or tests it in a headless browser.
#   scripts/web.sh [--port N] [--build-only | --test]
# Everything comes from Debian: the emscripten package, and SDL2, SDL2_ttf, freetype, Box2D and the
# polyclipping library compiled from Debian's source packages. Those libraries are built once into
# the build folder (WEB_BUILD_DIR, default build-web) and reused, so a second build only compiles the game.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$(realpath -m "${WEB_BUILD_DIR:-build-web}")
port=8080
serve=1
run_test=0
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port=$2; shift 2 ;;
    --port=*) port=${1#--port=}; shift ;;
    --build-only) serve=0; shift ;;
    --test) serve=0; run_test=1; shift ;;
    -h|--help) sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done
jobs=${WEB_JOBS:-$(nproc)}

# Emscripten's JavaScript tools load Debian's node modules (acorn and friends); a node that is not
# Debian's does not look there by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# Packages only the browser build needs; the desktop's list stays in install-deps.sh.
web_packages=(emscripten dpkg-dev cmake ninja-build pkg-config fonts-wqy-microhei fonttools
  libcli11-dev libstb-dev nlohmann-json3-dev python3 python3-brotli)

have_deb_src() {
  grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/
}

# A deb-src entry for the same Debian archive the machine installs from, so that `apt-get source`
# fetches the very versions of the libraries the desktop links.
add_deb_src() {
  local codename uri signed
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  uri=$(awk '/^URIs:/ && $2 ~ /\/debian\/?$/ {print $2; exit}' /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
  signed=$(awk -v u="$uri" '/^URIs:/ {hit = ($2 == u)} hit && /^Signed-By:/ {print $2; exit}' \
    /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
  if [ -z "$uri" ]; then
    uri=$(awk '$1 == "deb" && $0 ~ /\/debian\/? / {for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) {print $i; exit}}' \
      /etc/apt/sources.list 2>/dev/null || true)
  fi
  [ -n "$uri" ] || { echo "no Debian archive found in the apt sources" >&2; exit 1; }
  echo "Adding a deb-src entry for $uri $codename"
  as_root tee /etc/apt/sources.list.d/carving-army-src.sources >/dev/null <<EOF
Types: deb-src
URIs: $uri
Suites: $codename
Components: main
${signed:+Signed-By: $signed}
EOF
  need_update=1
}

install_web_packages() {
  local missing=() p
  need_update=0
  for p in "${web_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  have_deb_src || add_deb_src
  [ ${#missing[@]} -eq 0 ] && [ "$need_update" -eq 0 ] && return 0
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -qq
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# Source package name -> unpacked folder under $build/src (Debian's patches applied).
unpack_source() {
  local name=$1 dsc
  if [ ! -d "$build/src/$name" ]; then
    mkdir -p "$build/sources" "$build/src"
    dsc=$(ls "$build/sources/${name}"_*.dsc 2>/dev/null | head -1 || true)
    if [ -z "$dsc" ]; then
      (cd "$build/sources" && apt-get source --download-only -qq "$name" 2>&1 |
        grep -v "sandbox as uid\|not signed\|^W: Download is performed unsandboxed" || true)
      dsc=$(ls "$build/sources/${name}"_*.dsc | head -1)
    fi
    rm -rf "$build/src/$name.tmp"
    dpkg-source --no-check -x "$dsc" "$build/src/$name.tmp" >/dev/null
    mv "$build/src/$name.tmp" "$build/src/$name"
  fi
}

prefix=$build/prefix

# What a library was built from: its options, the compiler, and what it was built against
# (DEPENDS: the libraries it links, whose own stamps count) or from (SOURCE_STAMP: a trimmed
# source). A folder whose libraries were built another way builds them again, so an old build
# folder measures the page as a fresh one does.
library_stamp() {
  local name=$1 dependency; shift
  { echo "$name"; echo "$emcc_version"; printf '%s\n' "$@" "${SOURCE_STAMP:-}"
    for dependency in ${DEPENDS:-}; do cat "$prefix/.built-$dependency" 2>/dev/null || echo "$dependency missing"; done
  } | sed "s|$build|BUILD|g" | sha256sum | cut -c1-16
}

# emcmake-configure, build and install one library into the prefix, unless it was built so
# already. NO_INSTALL=1 only builds.
build_library() {
  local name=$1 srcdir=$2; shift 2
  local options=(-G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_C_FLAGS_MINSIZEREL="-Oz -DNDEBUG"
    -DCMAKE_CXX_FLAGS_MINSIZEREL="-Oz -DNDEBUG" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@")
  local stamp
  stamp=$(library_stamp "$name" "${options[@]}")
  [ "$(cat "$prefix/.built-$name" 2>/dev/null)" = "$stamp" ] && return 0
  echo "Building $name for the browser"
  rm -rf "$build/lib-$name" "$prefix/.built-$name"
  emcmake cmake -S "$srcdir" -B "$build/lib-$name" "${options[@]}" >"$build/lib-$name.log" 2>&1 ||
    { tail -30 "$build/lib-$name.log"; exit 1; }
  cmake --build "$build/lib-$name" -j"$jobs" >>"$build/lib-$name.log" 2>&1 &&
    { [ "${NO_INSTALL:-0}" = 1 ] || cmake --install "$build/lib-$name" >>"$build/lib-$name.log" 2>&1; } ||
    { tail -30 "$build/lib-$name.log"; exit 1; }
  mkdir -p "$prefix"
  echo "$stamp" >"$prefix/.built-$name"
}

# The polyclipping sources install only a shared library; a static one is all the browser links.
build_polyclipping() {
  local src=$build/src/libpolyclipping/cpp
  # The library reports bad input by throwing, which the game catches: with WebAssembly's own
  # exceptions, as the game is compiled (cmake/WebDependencies.cmake).
  NO_INSTALL=1 build_library polyclipping-wasm-exceptions "$src" -DCMAKE_CXX_FLAGS=-fwasm-exceptions
  cmp -s "$prefix/.built-polyclipping-wasm-exceptions" "$prefix/.built-polyclipping-wasm" && return 0
  mkdir -p "$prefix/include/polyclipping" "$prefix/lib/pkgconfig"
  cp "$src/clipper.hpp" "$prefix/include/polyclipping/"
  cp "$build/lib-polyclipping-wasm-exceptions/libpolyclipping.a" "$prefix/lib/"
  cat >"$prefix/lib/pkgconfig/polyclipping.pc" <<EOF
prefix=$prefix
Name: polyclipping
Description: polygon clipping (browser build)
Version: 6.4.2
Libs: -L\${prefix}/lib -lpolyclipping
Cflags: -I\${prefix}/include/polyclipping
EOF
  cp "$prefix/.built-polyclipping-wasm-exceptions" "$prefix/.built-polyclipping-wasm"
}

# The game draws one TrueType font, unhinted, from its own subset (subset_font): FreeType is built
# with the TrueType driver, its tables and the smooth renderer only. Without the bytecode
# interpreter, the packed-font readers, glyph names (the font's character map is Unicode), Mac
# fonts, variations, colour layers, SVG glyphs, embedded bitmaps and the rarer character-map
# formats a large part of its code and tables stays out of the page. Applied on every build (the
# edits are idempotent), so a change here reaches an existing build folder.
trim_freetype() {
  local config=$build/src/freetype/include/freetype/config option
  cat >"$config/ftmodule.h" <<'EOF'
/* The modules of the browser build (carving-army): TrueType fonts only. */
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
EOF
  for option in TT_CONFIG_OPTION_BYTECODE_INTERPRETER FT_CONFIG_OPTION_USE_LZW FT_CONFIG_OPTION_USE_ZLIB \
    FT_CONFIG_OPTION_POSTSCRIPT_NAMES FT_CONFIG_OPTION_ADOBE_GLYPH_LIST TT_CONFIG_OPTION_POSTSCRIPT_NAMES \
    FT_CONFIG_OPTION_MAC_FONTS FT_CONFIG_OPTION_GUESSING_EMBEDDED_RFORK FT_CONFIG_OPTION_INCREMENTAL \
    FT_CONFIG_OPTION_SVG TT_CONFIG_OPTION_EMBEDDED_BITMAPS TT_CONFIG_OPTION_COLOR_LAYERS \
    TT_CONFIG_OPTION_GX_VAR_SUPPORT TT_CONFIG_OPTION_BDF TT_CONFIG_CMAP_FORMAT_0 TT_CONFIG_CMAP_FORMAT_2 \
    TT_CONFIG_CMAP_FORMAT_6 TT_CONFIG_CMAP_FORMAT_8 TT_CONFIG_CMAP_FORMAT_10 TT_CONFIG_CMAP_FORMAT_13 \
    TT_CONFIG_CMAP_FORMAT_14; do
    sed -i -E "s|^#define ${option}\b.*|/* & */|" "$config/ftoption.h"
  done
}

build_libraries() {
  local name
  for name in libsdl2 libsdl2-ttf freetype box2d libpolyclipping; do unpack_source "$name"; done
  trim_freetype
  # sed reads to the end: head would leave emcc writing into a closed pipe, and under pipefail its
  # broken-pipe error would end the build now and then.
  emcc_version=$(emcc --version | sed -n 1p)
  # Nothing the game does not use: no joysticks, haptics, sensors or power readings, no dummy,
  # disk or off-screen drivers (the page has its canvas and the browser's sound), no locale, URL
  # or file-system queries. SDL's lean switch leaves out the software renderer (the page draws
  # with WebGL only), YUV pictures, run-length encoding and the specialised blitters: the font's
  # surfaces still convert through the general blitter, once per text.
  build_library sdl2 "$build/src/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_JOYSTICK=OFF \
    -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF \
    -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_FILESYSTEM=OFF \
    -DSDL_ASSERTIONS=disabled -DCMAKE_C_FLAGS=-DSDL_LEAN_AND_MEAN=1
  SOURCE_STAMP=$(cat "$build/src/freetype/include/freetype/config/"{ftmodule.h,ftoption.h} | sha256sum) \
    build_library freetype "$build/src/freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  DEPENDS="sdl2 freetype" build_library sdl2-ttf "$build/src/libsdl2-ttf" -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
  build_library box2d "$build/src/box2d" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF
  build_polyclipping
}

# The desktop's CJK font, cut down to the characters the game's texts use (printable ASCII and
# every other character in the sources and content files), so the page stays small.
subset_font() {
  local font=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc out=$build/files/fonts/wqy-microhei-subset.ttf
  local text=$build/font-characters.txt
  mkdir -p "$(dirname "$out")"
  { printf ' !"#$%%&'"'"'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~…'
    grep -rhoP '[^\x00-\x7F]' --include='*.cpp' --include='*.h' --include='*.json' --include='*.txt' \
      app army commons content engine feedback flow level terrain 2>/dev/null | sort -u | tr -d '\n'
  } >"$text.new"
  # Without hinting, and without the layout and vertical tables, which the font library does not
  # read without a shaping library.
  local options=(--font-number=0 --layout-features='' --no-hinting --drop-tables+=FFTM,GDEF,GPOS,GSUB,vhea,vmtx)
  printf '%s\n' "${options[@]}" >>"$text.new"
  if [ -f "$out" ] && cmp -s "$text.new" "$text"; then rm "$text.new"; return 0; fi
  mv "$text.new" "$text"
  /usr/bin/pyftsubset "$font" "${options[@]}" --text-file="$text" --output-file="$out"
}

# What goes into the page's file system: the font where the font search looks, and the content
# files at "/content", the "content" folder of the page's working directory, where the game looks.
preload_list() {
  echo "$build/files/fonts@/usr/share/fonts/truetype/wqy;$root/content/data@/content"
}

build_game() {
  local game=$build/game
  # A build folder copied from elsewhere carries a game folder configured for its old place, and
  # with the libraries found there.
  if [ -f "$game/CMakeCache.txt" ] && ! { grep -qxF "CMAKE_CACHEFILE_DIR:INTERNAL=$game" "$game/CMakeCache.txt" &&
    grep -qxF "SDL2_DIR:PATH=$prefix/lib/cmake/SDL2" "$game/CMakeCache.txt"; }; then
    rm -rf "$game"
  fi
  # Compiled through ccache where the machine has it, as the desktop build is.
  local launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  # Built for size (the page's download is what a phone on a slow line waits for), but the game's
  # own code for speed: at -Oz its small functions (the math types' operators, vector and iterator
  # helpers) stay calls, and a frame's work (ticks and drawing) on the phone profile was 1.7 to 2.6
  # ms median against 1.0 to 1.4 ms at -O2, for 43 KiB more download (473 -> 516 KiB).
  emcmake cmake -S "$root" -B "$game" "${launcher[@]}" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_CXX_FLAGS_MINSIZEREL="-O2 -DNDEBUG" \
    -DCMAKE_C_FLAGS_MINSIZEREL="-Oz -DNDEBUG" -DCMAKE_EXE_LINKER_FLAGS_MINSIZEREL=-Oz -DCARVE_TESTS=OFF \
    -DCARVE_BENCH=OFF -DCARVE_WERROR=ON -DCARVE_WEB_PREFIX="$prefix" -DCARVE_WEB_PRELOAD="$(preload_list)" \
    >"$build/game-configure.log" 2>&1 || { tail -30 "$build/game-configure.log"; exit 1; }
  cmake --build "$game" -j"$jobs" --target carving-army-web
  site=$game/app/web/site
  # The page goes out without its comments and indentation: on a slow line every byte before the
  # game's code waits.
  sed -i -E -e '/^\s*\/\/ /d' -e '/^\s*<!--.*-->\s*$/d' -e 's/^\s+//' "$site/index.html"
  # The unpacked sizes go into the page for its loading bar; then every file is packed as served.
  sed -i -e "s/@WASM_BYTES@/$(stat -c %s "$site/carving-army.wasm")/" \
    -e "s/@DATA_BYTES@/$(stat -c %s "$site/carving-army.data")/" "$site/index.html"
  # The service worker's cache is named after the contents of everything it keeps.
  local version
  version=$(cd "$site" && cat index.html carving-army.js carving-army.wasm carving-army.data manifest.webmanifest \
    icon-*.png | sha256sum | cut -c1-16)
  sed -i "s/@VERSION@/$version/" "$site/service-worker.js"
  local file gzipped=0 brotli=0
  for file in index.html carving-army.js carving-army.wasm carving-army.data manifest.webmanifest service-worker.js; do
    gzip -9 -n -k -f "$site/$file"
    /usr/bin/python3 -c 'import brotli, sys; open(sys.argv[1] + ".br", "wb").write(brotli.compress(open(sys.argv[1], "rb").read(), quality=11))' "$site/$file"
    gzipped=$((gzipped + $(stat -c %s "$site/$file.gz")))
    brotli=$((brotli + $(stat -c %s "$site/$file.br")))
  done
  echo "The page is in $site (version $version); it downloads $((brotli / 1024)) KiB with brotli, $((gzipped / 1024)) KiB with gzip, besides the icons"
}

if [ "$run_test" -eq 1 ]; then web_packages+=(chromium); fi
install_web_packages
build_libraries
subset_font
build_game
if [ "$run_test" -eq 1 ]; then
  # The page in the machine's own Chromium, driven by a pinned npm client that downloads no browser.
  node_major=$(node -p 'process.versions.node.split(".")[0]' 2>/dev/null || echo 0)
  [ "$node_major" -ge 20 ] || { echo "the browser test needs node 20 or newer (found ${node_major})" >&2; exit 1; }
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
  CARVE_WEB_SITE=$site exec node --test tests/web/page.test.mjs
fi
if [ "$serve" -eq 1 ]; then
  exec /usr/bin/python3 "$root/app/web/serve.py" --port "$port" "$site"
fi
