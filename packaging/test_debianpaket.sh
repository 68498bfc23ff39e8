#!/usr/bin/env bash
# Builds the Debian package with cpack and checks that it is one apt can
# install on its own: named and versioned as the project, its library
# dependencies found by dpkg-shlibdeps, carrying the installed tree under
# /usr, and with programs that still run once stripped.
# Arguments: build folder, project version, 1 when the desktop program is built.
set -euo pipefail
bygge=$1 version=$2 skrivbord=$3
command -v dpkg-shlibdeps >/dev/null || { echo "needs dpkg-shlibdeps from dpkg-dev (see test.sh)"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cpack -G DEB --config "$bygge/CPackConfig.cmake" -B "$tmp" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log"; exit 1; }
arkitektur=$(dpkg --print-architecture)
deb="$tmp/lonvimra_${version}_${arkitektur}.deb"
[ -f "$deb" ] || { echo "FAIL: no $(basename "$deb")"; ls "$tmp"; exit 1; }
fel=0
brist() { echo "FAIL: $*"; fel=1; }

[ "$(dpkg-deb -f "$deb" Package)" = lonvimra ] || brist "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || brist "version is not $version"
beroenden=$(dpkg-deb -f "$deb" Depends)
grep -q 'libc6 (>=' <<<"$beroenden" || brist "dpkg-shlibdeps added no libc6: '$beroenden'"
grep -q 'sensible-utils' <<<"$beroenden" || brist "does not depend on sensible-utils: '$beroenden'"
[[ "$(dpkg-deb -f "$deb" Maintainer)" =~ ^[^,\<]+\ \<[^@\>]+@[^\>]+\>$ ]] ||
  brist "the Maintainer is not 'name <address>': '$(dpkg-deb -f "$deb" Maintainer)'"
innehall=$(dpkg-deb -c "$deb" | awk '{print $6}')
forvantat=(./usr/bin/lonvimra-calc ./usr/share/man/man1/lonvimra-calc.1.gz
  ./usr/share/doc/lonvimra/copyright ./usr/share/doc/lonvimra/changelog.gz)
if [ "$skrivbord" = 1 ]; then
  for bibliotek in libqt6widgets6 libsqlite3-0 fonts-liberation; do
    grep -q "$bibliotek" <<<"$beroenden" || brist "does not depend on $bibliotek: '$beroenden'"
  done
  forvantat+=(./usr/bin/lonvimra ./usr/share/man/man1/lonvimra.1.gz)
fi
for f in "${forvantat[@]}"; do
  grep -qx -- "$f" <<<"$innehall" || brist "$f not in the package"
done
grep -v '^\./usr/' <<<"$innehall" | grep -qvx '\./\?' && brist "files outside /usr: $(grep -v '^\./usr/' <<<"$innehall" | tr '\n' ' ')"

dpkg-deb -x "$deb" "$tmp/rot"
# The changelog's newest entry is this version, so that the two never drift.
andring=$(gzip -dc "$tmp/rot/usr/share/doc/lonvimra/changelog.gz" | head -n1)
[[ "$andring" == "lonvimra ($version) "* ]] || brist "the changelog starts '$andring', not version $version"

# lintian, where installed (test.sh installs it), refuses any error, and any
# of its hardening tags, informational ones included: the programs are built
# as Debian hardens its own. Run as root it only warns that it should not be.
if command -v lintian >/dev/null; then
  lintian -I --fail-on error "$deb" >"$tmp/lintian.log" 2>&1 ||
    { sed 's/^/lintian: /' "$tmp/lintian.log"; brist "lintian reports errors"; }
  ! grep -q ' hardening-' "$tmp/lintian.log" ||
    { grep ' hardening-' "$tmp/lintian.log" | sed 's/^/lintian: /'; brist "lintian finds the programs not hardened"; }
fi
ut=$("$tmp/rot/usr/bin/lonvimra-calc" --dir "$tmp/mapp" txtVardPeng=2) || brist "packaged lonvimra-calc failed"
grep -qx 'txtVardPeng=2' <<<"$ut" || brist "packaged lonvimra-calc did not print the main window"
exit $fel
