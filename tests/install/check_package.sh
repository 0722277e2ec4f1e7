#!/usr/bin/env bash
# cpack -G DEB: the package is called ostrune, installs under /usr what
# cmake --install puts under a prefix, and depends on the libraries the
# interpreter is linked with, as the README says.
#   check_package.sh <build dir>
set -uo pipefail
build=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/package.XXXXXX")
trap 'rm -rf "$work"' EXIT
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" > "$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"; exit 1
fi
deb=$(ls "$work"/ostrune_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { echo "no ostrune_*.deb was made"; cat "$work/cpack.log"; exit 1; }
failed=0
dpkg-deb -c "$deb" | awk '{print $6}' > "$work/contents"
for path in ./usr/bin/ostrune ./usr/share/man/man1/ostrune.1 ./usr/share/ostrune/include/ \
            ./usr/share/ostrune/demo/hello.ex ./usr/share/ostrune/demo/hello.out \
            ./usr/share/vim/vimfiles/syntax/ostrune.vim ./usr/share/vim/vimfiles/ftdetect/ostrune.vim \
            ./usr/share/ostrune/editors/vscode/package.json \
            ./usr/share/ostrune/editors/vscode/syntaxes/ostrune.tmLanguage.json \
            ./usr/share/doc/ostrune/guide.md; do
  grep -qxF -- "$path" "$work/contents" || { echo "the package lacks $path"; failed=1; }
done
[ "$(dpkg-deb -f "$deb" Package)" = ostrune ] || { echo "package name: $(dpkg-deb -f "$deb" Package)"; failed=1; }
depends=$(dpkg-deb -f "$deb" Depends)
# Each shared library the interpreter needs (libraries linked in need no package).
needed=$(readelf -d "$build/ostrune" | grep NEEDED)
for pair in libc.so:libc6 libstdc++:libstdc++6 libffi:libffi libmimalloc:libmimalloc; do
  grep -qF "${pair%%:*}" <<< "$needed" || continue
  grep -q "${pair#*:}" <<< "$depends" || { echo "Depends lacks ${pair#*:}: $depends"; failed=1; }
done
# libedit is opened at run time, so only a Recommends names it.
grep -q libedit2 <<< "$(dpkg-deb -f "$deb" Recommends)" || { echo "Recommends lacks libedit2"; failed=1; }
# The README's Debian package section names every package this one depends
# on, recommends or suggests (it describes the release build's package: a
# sanitizer build also needs the sanitizers' and the C++ run-time libraries).
if ! grep -q '^OSTRUNE_SANITIZE:BOOL=ON$' "$build/CMakeCache.txt"; then
  readme=$(cd "$(dirname "$0")/../.." && pwd)/README.md
  section=$(sed -n '/^## Debian package/,/^## /p' "$readme")
  for package in $(dpkg-deb -f "$deb" Depends Recommends Suggests | sed 's/^[A-Za-z]*://; s/([^)]*)//g; s/[,|]/ /g'); do
    grep -qF -- "\`$package\`" <<< "$section" ||
      { echo "README.md's Debian package section does not name $package"; failed=1; }
  done
fi
# The packaged interpreter is the one that was built.
dpkg-deb -x "$deb" "$work/root"
version=$("$work/root/usr/bin/ostrune" --version)
[ "$version" = "Ostrune Interpreter 3.2.00.ru for Linux." ] || { echo "packaged --version: $version"; failed=1; }
exit $failed
