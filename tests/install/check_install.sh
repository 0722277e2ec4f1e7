#!/usr/bin/env bash
# cmake --install into a fresh prefix: every part lands in its place, and
# the installed interpreter runs the installed demos and finds the installed
# library with no QXDIR, from a directory of its own.
#   check_install.sh <build dir>
set -uo pipefail
build=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/install.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
if ! cmake --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1; then
  cat "$work/install.log"; exit 1
fi
failed=0
for path in bin/ostrune share/man/man1/ostrune.1 share/ostrune/include share/ostrune/demo/hello.ex \
            share/vim/vimfiles/syntax/ostrune.vim share/vim/vimfiles/ftdetect/ostrune.vim \
            share/vim/vimfiles/ftplugin/ostrune.vim share/ostrune/editors/vscode/package.json \
            share/ostrune/editors/vscode/language-configuration.json share/ostrune/editors/vscode/extension.js \
            share/ostrune/editors/vscode/syntaxes/ostrune.tmLanguage.json \
            share/doc/ostrune/README.md share/doc/ostrune/guide.md; do
  [ -e "$prefix/$path" ] || { echo "not installed: $path"; failed=1; }
done
[ -x "$prefix/bin/ostrune" ] || { echo "bin/ostrune is not executable"; failed=1; }

# A user's own directory, with no QXDIR, no QXINC and a HOME without a library.
mkdir -p "$work/user" "$work/home"
run() { (cd "$work/user" && env -u QXDIR -u QXINC HOME="$work/home" timeout 30 "$prefix/bin/ostrune" "$@" < /dev/null); }

for demo in "$prefix"/share/ostrune/demo/*.ex; do
  name=$(basename "$demo" .ex)
  run "$demo" > "$work/$name.out" 2> "$work/$name.err"
  status=$?
  if [ "$status" != 0 ] || ! cmp -s "$work/$name.out" "${demo%.ex}.out"; then
    echo "installed demo $name: status $status, output:"
    diff -u "${demo%.ex}.out" "$work/$name.out" | head -20
    failed=1
  fi
done

# The installed demos' README says how to run one there: `ostrune NAME.ex`
# from their folder, with the installed interpreter on PATH.
demo_dir="$prefix/share/ostrune/demo"
command=$(grep -m1 -E '^ +ostrune NAME\.ex$' "$demo_dir/README.md" | sed 's/^ *//; s/NAME/hello/')
if [ -z "$command" ]; then
  echo "the installed demo/README.md gives no command to run a demo where it is installed"
  failed=1
elif ! (cd "$demo_dir" && PATH="$prefix/bin:$PATH" HOME="$work/home" $command < /dev/null | cmp -s - hello.out); then
  echo "in the installed demo folder, $command does not print hello.out"
  failed=1
fi

# Every library file compiles when a program includes it by its bare name.
libraries=0
while IFS= read -r library; do
  libraries=$((libraries + 1))
  relative=${library#"$prefix/share/ostrune/include/"}
  printf 'include %s\n' "$relative" > "$work/user/uses_library.ex"
  if ! run --check uses_library.ex > /dev/null 2> "$work/library.err"; then
    echo "include $relative fails from an install:"; cat "$work/library.err"
    failed=1
  fi
done < <(find "$prefix/share/ostrune/include" -type f -name '*.e' | sort)
echo "installed: $(ls "$prefix"/share/ostrune/demo/*.ex | wc -l) demos run, $libraries library files included"
exit $failed
