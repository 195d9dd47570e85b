#!/usr/bin/env bash
# Installs the build tree into a temporary prefix and checks that every file is in place and
# nothing else, that the desktop entry, the AppStream metainfo and the manual page pass their
# checkers, and that the installed program names its version.
#   check_install.sh CMAKE BUILD_DIR VERSION
set -euo pipefail
cmake=$1 build=$2 version=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

id=io.github.scanwright.Scanwright
expected=(
    bin/scanwright
    bin/scanwright-sim
    share/applications/$id.desktop
    share/icons/hicolor/scalable/apps/$id.svg
    share/metainfo/$id.metainfo.xml
    share/man/man1/scanwright.1
    share/scanwright/SCANWRIGHT.TXT
    share/scanwright/samples/Bank.dat
    share/scanwright/samples/Pro2052.scb
    share/scanwright/samples/Pro2052.tkb
    share/doc/scanwright/README.md
    share/doc/scanwright/LICENSE
    lib/systemd/user/scanwright-monitor.service
)
installed=$(cd "$prefix" && find . -type f -o -type l | sed 's#^\./##' | LC_ALL=C sort)
if ! diff <(printf '%s\n' "${expected[@]}" | LC_ALL=C sort) <(printf '%s\n' "$installed"); then
    echo "The installed files differ from the list above (< wanted, > installed)." >&2
    exit 1
fi
for program in scanwright scanwright-sim; do
    [ -x "$prefix/bin/$program" ] || { echo "bin/$program is not executable" >&2; exit 1; }
done

# The checkers' hints count as failures too: the files are kept clean.
desktop=$(desktop-file-validate "$prefix/share/applications/$id.desktop" 2>&1) || { echo "$desktop" >&2; exit 1; }
[ -z "$desktop" ] || { echo "$desktop" >&2; exit 1; }
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$id.metainfo.xml" ||
    { echo "The metainfo has no release $version" >&2; exit 1; }
grep -q "^Exec=scanwright --user-data$" "$prefix/share/applications/$id.desktop" ||
    { echo "The desktop entry does not start scanwright --user-data" >&2; exit 1; }
manual=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$prefix/share/man/man1/scanwright.1" 2>&1)
[ -z "$manual" ] || { echo "$manual" >&2; exit 1; }
grep -q "^\.TH SCANWRIGHT 1 .* \"Scanwright $version\"" "$prefix/share/man/man1/scanwright.1" ||
    { echo "The manual page does not name version $version" >&2; exit 1; }

# Without a display: the version needs no window.
said=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/scanwright" --version)
[ "$said" = "Scanwright $version" ] || { echo "scanwright --version said: $said" >&2; exit 1; }
echo "Installed and checked: ${#expected[@]} files."
