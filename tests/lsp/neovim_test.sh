#!/usr/bin/env bash
# A real editor: headless Neovim (0.7, Debian's) starts `ostrune --lsp` with
# its built-in client on a Russian UTF-8 program, and sees the error under
# its word, the hover of длина, the completion of печ and a jump to the
# routine in the include.
#   neovim_test.sh <ostrune>
set -uo pipefail
ostrune=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/ostrune_nvim.XXXXXX")
trap 'rm -rf "$work"' EXIT
command -v nvim >/dev/null || { echo "nvim is missing (scripts/test.sh installs neovim)"; exit 1; }

cat > "$work/lib.e" <<'PROGRAM'
-- The number of words.
global function посчитать(sequence слова)
    return length(слова)
end function
PROGRAM
cat > "$work/main.ex" <<'PROGRAM'
include lib.e
sequence слова
слова = {"а", "б"}
? посчитать(слова) + длина(слова)
печатать(1, неизвестное)
PROGRAM

cd "$work"
mkdir -p xdg
XDG_CONFIG_HOME=$work/xdg XDG_DATA_HOME=$work/xdg XDG_STATE_HOME=$work/xdg XDG_CACHE_HOME=$work/xdg \
  OSTRUNE=$ostrune RESULT=$work/result timeout 120 \
  nvim --headless --clean -n -c "luafile $here/neovim_test.lua" main.ex </dev/null >/dev/null 2>&1
[ -f result ] || { echo "Neovim wrote no result"; exit 1; }

failed=0
expect() {
  grep -qxF -- "$1" result || { echo "expected: $1"; failed=1; }
}
# Columns are Neovim's, in bytes of the UTF-8 line: "печатать(1, " is 20 bytes.
expect "diagnostic 4:20-4:42 неизвестное has not been declared"
grep -q '^hover .*length(x).*длина(x).*number of elements' result || { echo "hover of длина"; failed=1; }
for word in печатать печатать_в_формате; do
  grep -q "^completion.* $word\( \|\$\)" result || { echo "completion of печ: $word"; failed=1; }
done
expect "definition lib.e 2:16"
[ $failed -eq 0 ] || { echo "--- what Neovim saw:"; cat result; exit 1; }

# The guide's set-up for init.lua, as it stands, with the interpreter on PATH.
awk '/^### In an editor/ { section = 1 } section && /^```lua$/ { inside = 1; next }
     inside && /^```$/ { exit } inside { print }' "$here/../../docs/guide.md" > init.lua
[ -s init.lua ] || { echo "the guide has no Neovim set-up"; exit 1; }
PATH=$(dirname "$ostrune"):$PATH XDG_CONFIG_HOME=$work/xdg XDG_DATA_HOME=$work/xdg XDG_STATE_HOME=$work/xdg \
  XDG_CACHE_HOME=$work/xdg RESULT=$work/result2 timeout 120 \
  nvim --headless -u init.lua -i NONE -n --noplugin \
  -c "lua vim.wait(30000, function() return #vim.diagnostic.get(0) > 0 end, 20)
      local d = vim.diagnostic.get(0)[1]
      vim.fn.writefile({ d and d.message or 'none' }, os.getenv('RESULT'))
      vim.cmd('qa!')" main.ex </dev/null >/dev/null 2>&1
grep -qxF "неизвестное has not been declared" result2 2>/dev/null ||
  { echo "the guide's Neovim set-up shows no diagnostic: $(cat result2 2>/dev/null)"; exit 1; }
[ -f ex.err ] && { echo "ex.err was created"; exit 1; }
echo ok
