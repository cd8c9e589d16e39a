# Debian packages, by use. Sourced by ./play and ./test.
BUILD_PACKAGES=(cmake ninja-build g++ lld pkg-config libglm-dev nlohmann-json3-dev libstb-dev
  libfmt-dev libfast-float-dev libsdl2-dev libgl-dev libgles-dev libegl-dev fonts-noto-cjk fonttools python3
  libopenal-dev sox libsox-fmt-base librsvg2-bin python3-pil)
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth libgl1-mesa-dri clang libclang-rt-14-dev time)
# The browser build (web/build) and its test in a headless browser.
WEB_PACKAGES=(emscripten node-acorn chromium pngquant zopfli python3-brotli)
# Plots of measured figures (tools/balance).
BALANCE_PACKAGES=(python3-matplotlib)
