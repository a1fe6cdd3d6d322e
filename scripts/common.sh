# Shared by the scripts beside it: moves to the project's root and offers `build`.

cd "$(dirname "${BASH_SOURCE[0]}")/.."

# Those that are not installed, or are too old.
missing_packages() {
  local package oldest status version
  while read -r package oldest; do
    read -r status version <<<"$(dpkg-query -W -f='${db:Status-Status} ${Version}\n' "$package" 2>/dev/null)"
    if [ "$status" != installed ] || dpkg --compare-versions "$version" lt "$oldest"; then
      echo "$package"
    fi
  done < <(grep -v '^#' scripts/packages)
}

install_missing_packages() {
  local missing as_root=()
  missing=$(missing_packages)
  [ -n "$missing" ] || return 0

  echo Installing $missing
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update -q
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -qy --no-install-recommends $missing

  missing=$(missing_packages)
  if [ -n "$missing" ]; then
    echo "Too old: $missing. Enable Debian's security updates; see scripts/packages." >&2
    return 1
  fi
  # A package's files keep their old dates, so a build folder would not notice that they are new.
  rm -f build/build.ninja build/*/build.ninja
}

# build <preset> <folder of that preset> [targets]
build() {
  install_missing_packages
  [ -f "$2/build.ninja" ] || cmake --preset "$1" --log-level=WARNING
  cmake --build "$2" --parallel "$(nproc)" -- "${@:3}"
}
