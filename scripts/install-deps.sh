#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with; with --fuzz
# also clang 14 and its sanitizer and fuzzer runtimes (scripts/fuzz.sh).
# node and npm come only while the SDK test is configured (VARO_SDK_TEST, or
# its value in the build's cache; on unless OFF), and only when missing.
# Idempotent: only packages that dpkg does not report as installed are fetched.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build ccache pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libsimdjson-dev libssl-dev libcurl4-openssl-dev libcpp-httplib-dev
  libsqlite3-dev libzip-dev libxml2-dev libmicrohttpd-dev curl
)
if [ "${1:-}" = "--fuzz" ]; then
  PACKAGES+=(clang-14 libclang-rt-14-dev llvm-14)
fi
sdk_test="${VARO_SDK_TEST:-}"
cache="$(dirname "$0")/../${VARO_BUILD_DIR:-build}/CMakeCache.txt"
if [ -z "$sdk_test" ] && [ -f "$cache" ]; then
  sdk_test=$(sed -n 's/^VARO_SDK_TEST:BOOL=//p' "$cache")
fi
case "$sdk_test" in
  OFF | off | 0 | NO | no | FALSE | false) ;;
  *)
    # A node of any origin is kept: Debian's npm would fight another nodejs.
    command -v node >/dev/null 2>&1 || PACKAGES+=(nodejs)
    command -v npm >/dev/null 2>&1 || PACKAGES+=(npm)
    ;;
esac

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg -s "$pkg" >/dev/null 2>&1; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
