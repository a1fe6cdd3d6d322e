# Shared by the scripts beside it: moves to the project's root and offers `build`.

cd "$(dirname "${BASH_SOURCE[0]}")/.."

install_missing_packages() {
  local package missing=() as_root=()
  for package in $(cat scripts/packages); do
    if [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" != installed ]; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -gt 0 ] || return 0

  echo "Installing ${missing[*]}"
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update -q
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -qy --no-install-recommends "${missing[@]}"
}

# build <preset> <folder of that preset> [targets]
build() {
  install_missing_packages
  [ -f "$2/build.ninja" ] || cmake --preset "$1" --log-level=WARNING
  cmake --build "$2" --parallel "$(nproc)" -- "${@:3}"
}
