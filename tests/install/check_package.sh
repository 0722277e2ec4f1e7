#!/usr/bin/env bash
# cpack -G DEB: the package is called ostrune, installs under /usr what
# cmake --install puts under a prefix, and depends on the libraries the
# interpreter is linked with.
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
# The packaged interpreter is the one that was built.
dpkg-deb -x "$deb" "$work/root"
version=$("$work/root/usr/bin/ostrune" --version)
[ "$version" = "Ostrune Interpreter 3.2.00.ru for Linux." ] || { echo "packaged --version: $version"; failed=1; }
exit $failed
