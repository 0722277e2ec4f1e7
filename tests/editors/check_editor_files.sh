#!/usr/bin/env bash
# The editor files: the generated ones must be what the generator writes
# today, and Vim must detect, decode and highlight a program with them and
# fill its quickfix list from `ostrune --check` with :make.
#   check_editor_files.sh <ostrune_editor_files> <source dir> <ostrune>
set -euo pipefail
generator=$1
source_dir=$(cd "$2" && pwd)
interpreter_dir=$(cd "$(dirname "$3")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/editors.XXXXXX")
trap 'rm -rf "$work"' EXIT

"$generator" "$work/generated"
failed=0
for file in vim/syntax/ostrune.vim vscode/syntaxes/ostrune.tmLanguage.json; do
  if ! cmp -s "$work/generated/$file" "$source_dir/editors/$file"; then
    echo "editors/$file is not what the generator writes; run: cmake --build build --target editor_files"
    diff -u "$source_dir/editors/$file" "$work/generated/$file" | head -40 || true
    failed=1
  fi
done

# A CP866 program: Vim must take it for Ostrune, read it as CP866 and give
# each probe the expected highlight group.
printf '%s\n' \
  'with trace' \
  'trace(1)' \
  'x = "a\nb" -- note' \
  'если x = #FF то' \
  "    y = 'q' + 1.5e3" \
  'стоп если' | iconv -f utf-8 -t cp866 > "$work/sample.ex"
cat > "$work/probe.vim" <<'VIM'
set encoding=utf-8
function! Probe(line, column, word)
  " columns are byte positions in the UTF-8 buffer
  return a:word . '=' . synIDattr(synID(a:line, a:column, 1), 'name')
endfunction
let s:found = [&filetype, &fileencoding,
      \ Probe(1, 1, 'with'), Probe(1, 6, 'trace'), Probe(2, 1, 'trace('),
      \ Probe(3, 5, 'string'), Probe(3, 7, 'escape'), Probe(3, 12, 'comment'),
      \ Probe(4, 1, 'если'), Probe(4, 14, 'hex'), Probe(4, 18, 'то'),
      \ Probe(5, 9, 'char'), Probe(5, 15, 'number'), Probe(6, 1, 'стоп')]
call writefile(s:found, expand('$PROBE_OUT'))
qa!
VIM
PROBE_OUT="$work/probe.out" vim -Nu NONE -i NONE -es \
  --cmd "set runtimepath^=$source_dir/editors/vim" \
  --cmd 'filetype plugin on' --cmd 'syntax on' \
  -S "$work/probe.vim" "$work/sample.ex" < /dev/null || true
cat > "$work/expected" <<'EOF2'
ostrune
cp866
with=ostruneWithWord
trace=ostruneOption
trace(=ostruneBuiltin
string=ostruneString
escape=ostruneEscape
comment=ostruneComment
если=ostruneKeyword
hex=ostruneNumber
то=ostruneKeyword
char=ostruneCharacter
number=ostruneNumber
стоп=ostruneKeyword
EOF2
if ! diff -u "$work/expected" "$work/probe.out"; then
  echo "Vim does not highlight the sample as expected"
  failed=1
fi

# The same program in UTF-8 is read as UTF-8, under each extension.
for extension in ex exu exw e; do
  iconv -f cp866 -t utf-8 "$work/sample.ex" > "$work/sample_utf8.$extension"
  PROBE_OUT="$work/probe_utf8.out" vim -Nu NONE -i NONE -es \
    --cmd "set runtimepath^=$source_dir/editors/vim" --cmd 'filetype plugin on' --cmd 'syntax on' \
    -c 'call writefile([&filetype, &fileencoding, &makeprg, synIDattr(synID(4, 1, 1), "name")], expand("$PROBE_OUT"))' \
    -c 'qa!' "$work/sample_utf8.$extension" < /dev/null || true
  found=$(tr '\n' ' ' < "$work/probe_utf8.out")
  expected="ostrune utf-8 ostrune --check %:S ostruneKeyword "
  if [ "$found" != "$expected" ]; then
    echo "Vim on sample_utf8.$extension: '$found', expected '$expected'"
    failed=1
  fi
done
# File-type detection by content, where Vim's own rules claim .ex (Elixir)
# and .e (Eiffel) too: in a minimal setup (syntax and file types switched
# on after the file is read, which runs only Vim's filetypedetect group), in
# Vim's defaults, and with :filetype detect; in a UTF-8 and the C locale.
mkdir "$work/detect"
printf 'puts(1, "hi\n")\n' > "$work/detect/hello.ex"
printf -- '-- a library\nglobal procedure p()\nend procedure\n' > "$work/detect/lib.e"
printf 'если 1 то\n    ? 1\nстоп если\n' > "$work/detect/russian_utf8.ex"
iconv -f utf-8 -t cp866 "$work/detect/russian_utf8.ex" > "$work/detect/russian_cp866.e"
printf 'x = 1\n' > "$work/detect/any.exw"
printf 'defmodule Hello do\n  def hi, do: IO.puts("hi")\nend\n' > "$work/detect/elixir.ex"
printf 'class HELLO\nfeature\n  hi\n    do\n    end\nend\n' > "$work/detect/eiffel.e"
detected_expected="hello.ex=ostrune lib.e=ostrune russian_utf8.ex=ostrune russian_cp866.e=ostrune any.exw=ostrune new.exu=ostrune elixir.ex=elixir eiffel.e=eiffel"
for setup in minimal defaults detect; do
  case $setup in
    minimal) options=(-u NONE -N -c 'syntax on' -c 'filetype on') ;;
    defaults) options=(-u DEFAULTS) ;;
    detect) options=(-u DEFAULTS -c 'set filetype=' -c 'filetype detect') ;;
  esac
  for locale in C.UTF-8 C; do
    detected=""
    for file in $detected_expected; do
      name=${file%%=*}
      found=$(cd "$work/detect" && LC_ALL=$locale vim -i NONE -es --cmd "set runtimepath^=$source_dir/editors/vim" \
        "${options[@]}" -c 'call writefile([&filetype], "detected.out")' -c 'qa!' "$name" < /dev/null > /dev/null 2>&1
        cat detected.out; rm -f detected.out)
      detected="$detected${detected:+ }$name=$found"
    done
    if [ "$detected" != "$detected_expected" ]; then
      echo "Vim ($setup setup, $locale) detects: $detected"
      echo "            expected: $detected_expected"
      failed=1
    fi
  done
done

# Vim reads each source in the encoding the interpreter reads it in: CP866
# words that happen to be valid UTF-8 (чай) and a file of CJK alone stay
# CP866; « » alone, or a byte-order mark, make UTF-8.
printf -- '-- %s\n' 'чай Ёжик' | iconv -f utf-8 -t cp866 > "$work/words.ex"
printf -- '-- 中文\n' > "$work/cjk.ex"
printf -- '-- «x»\n' > "$work/quotes.ex"
printf -- '\xef\xbb\xbf-- 中文\n' > "$work/marked.ex"
for probe in words:cp866 cjk:cp866 quotes:utf-8 marked:utf-8; do
  file=${probe%%:*}.ex
  PROBE_OUT="$work/encoding.out" vim -Nu NONE -i NONE -es --cmd "set runtimepath^=$source_dir/editors/vim" \
    --cmd 'filetype plugin on' -c 'call writefile([&fileencoding], expand("$PROBE_OUT"))' -c 'qa!' \
    "$work/$file" < /dev/null || true
  if [ "$(cat "$work/encoding.out")" != "${probe#*:}" ]; then
    echo "Vim reads $file as '$(cat "$work/encoding.out")', expected '${probe#*:}'"
    failed=1
  fi
done
# :make runs `ostrune --check` on the file; its warning and error become
# quickfix entries with their line, column and kind.
printf '%s\n' 'procedure p()' '    integer unused' 'end procedure' 'x = 1' > "$work/broken.ex"
(cd "$work" && PATH="$interpreter_dir:$PATH" vim -Nu NONE -i NONE -es \
  --cmd "set runtimepath^=$source_dir/editors/vim" --cmd 'filetype plugin on' \
  -c 'silent make' \
  -c 'call writefile(map(filter(getqflist(), "v:val.valid"), "v:val.lnum . \":\" . v:val.col . \" \" . v:val.type . \" \" . v:val.text"), "quickfix.out")' \
  -c 'qa!' broken.ex < /dev/null > /dev/null 2>&1) || true
cat > "$work/quickfix.expected" <<'EOF2'
3:3 w private variable unused in p() in broken.ex is not used
4:1 e x has not been declared
EOF2
if ! diff -u "$work/quickfix.expected" "$work/quickfix.out"; then
  echo "Vim's :make does not list the messages of ostrune --check"
  failed=1
fi
exit $failed
