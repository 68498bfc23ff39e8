# Installs the Debian packages named as arguments that are not installed yet,
# with sudo when not run as root. Sourced by start.sh and test.sh.
installera_saknade() {
  local saknas=()
  for paket in "$@"; do
    dpkg-query -W -f='${Status}' "$paket" 2>/dev/null | grep -q 'install ok installed' || saknas+=("$paket")
  done
  [ ${#saknas[@]} -eq 0 ] && return 0
  echo "Installerar: ${saknas[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${saknas[@]}"
}
