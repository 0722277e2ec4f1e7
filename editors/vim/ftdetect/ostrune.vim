" Ostrune sources: .ex, .exu, .exw and .e. Other languages use these
" suffixes too (Elixir .ex, Eiffel .e, and Vim's older rules for .exu/.exw),
" so a .ex or .e file is taken for Ostrune by what it holds: a line that
" starts with one of its statements in English, or with one of its Russian
" keywords in CP866 or UTF-8 (a new, empty one is left to Vim's own rules);
" .exu and .exw, which only Ostrune's family uses, always are. The rules
" join Vim's own group, filetypedetect, after Vim's rules for these
" suffixes, so that they win there and `:filetype detect` runs them too.
" Their encoding: ostrune_encoding.vim.

" Russian keywords that start a statement, as bytes (whatever 'encoding'
" is), in UTF-8 and then in CP866: если стоп процедура функция тип пока от
" иначе а_если выдать выйти везде всегда учесть целое ряд объект число.
let s:russian_starts = [
      \ "\xd0\xb5\xd1\x81\xd0\xbb\xd0\xb8", "\xd1\x81\xd1\x82\xd0\xbe\xd0\xbf",
      \ "\xd0\xbf\xd1\x80\xd0\xbe\xd1\x86\xd0\xb5\xd0\xb4\xd1\x83\xd1\x80\xd0\xb0",
      \ "\xd1\x84\xd1\x83\xd0\xbd\xd0\xba\xd1\x86\xd0\xb8\xd1\x8f", "\xd1\x82\xd0\xb8\xd0\xbf",
      \ "\xd0\xbf\xd0\xbe\xd0\xba\xd0\xb0", "\xd0\xbe\xd1\x82",
      \ "\xd0\xb8\xd0\xbd\xd0\xb0\xd1\x87\xd0\xb5", "\xd0\xb0_\xd0\xb5\xd1\x81\xd0\xbb\xd0\xb8",
      \ "\xd0\xb2\xd1\x8b\xd0\xb4\xd0\xb0\xd1\x82\xd1\x8c",
      \ "\xd0\xb2\xd1\x8b\xd0\xb9\xd1\x82\xd0\xb8", "\xd0\xb2\xd0\xb5\xd0\xb7\xd0\xb4\xd0\xb5",
      \ "\xd0\xb2\xd1\x81\xd0\xb5\xd0\xb3\xd0\xb4\xd0\xb0",
      \ "\xd1\x83\xd1\x87\xd0\xb5\xd1\x81\xd1\x82\xd1\x8c",
      \ "\xd1\x86\xd0\xb5\xd0\xbb\xd0\xbe\xd0\xb5", "\xd1\x80\xd1\x8f\xd0\xb4",
      \ "\xd0\xbe\xd0\xb1\xd1\x8a\xd0\xb5\xd0\xba\xd1\x82",
      \ "\xd1\x87\xd0\xb8\xd1\x81\xd0\xbb\xd0\xbe",
      \ "\xa5\xe1\xab\xa8", "\xe1\xe2\xae\xaf", "\xaf\xe0\xae\xe6\xa5\xa4\xe3\xe0\xa0",
      \ "\xe4\xe3\xad\xaa\xe6\xa8\xef", "\xe2\xa8\xaf", "\xaf\xae\xaa\xa0", "\xae\xe2",
      \ "\xa8\xad\xa0\xe7\xa5", "\xa0_\xa5\xe1\xab\xa8", "\xa2\xeb\xa4\xa0\xe2\xec",
      \ "\xa2\xeb\xa9\xe2\xa8", "\xa2\xa5\xa7\xa4\xa5", "\xa2\xe1\xa5\xa3\xa4\xa0",
      \ "\xe3\xe7\xa5\xe1\xe2\xec", "\xe6\xa5\xab\xae\xa5", "\xe0\xef\xa4",
      \ "\xae\xa1\xea\xa5\xaa\xe2", "\xe7\xa8\xe1\xab\xae"]

let s:english_starts = '^\s*\%('
      \ . '\%(global\s\+\)\=\%(procedure\|function\|type\)\s\+\h\w*\s*('
      \ . '\|end\s\+\%(procedure\|function\|type\|if\|while\|for\)\>'
      \ . '\|include\s\+\S'
      \ . '\|\%(with\|without\)\s\+\%(trace\|warning\|type_check\|profile\|profile_time\)\s*\%(--.*\)\=$'
      \ . '\|\%(global\s\+\)\=\%(integer\|sequence\|atom\|object\|constant\)\s\+\h'
      \ . '\|\%(puts\|printf\)\s*(\s*[12]\s*,'
      \ . '\)'

function! s:StartsStatement(line) abort
  if a:line =~# s:english_starts
    return 1
  endif
  " Byte by byte: a CP866 line is not text in every 'encoding'.
  let i = 0
  while a:line[i] ==# ' ' || a:line[i] ==# "\t"
    let i += 1
  endwhile
  for word in s:russian_starts
    if strpart(a:line, i, len(word)) ==# word && a:line[i + len(word)] =~# '^[ \t(\r]\=$'
      return 1
    endif
  endfor
  return 0
endfunction

" The first 100 lines of the buffer as Vim decoded them and of the file as
" bytes.
function! s:IsOstrune() abort
  let lines = getline(1, 100)
  let file = expand('<afile>:p')
  if filereadable(file)
    let lines += readfile(file, 'b', 100)
  endif
  for line in lines
    if s:StartsStatement(line)
      return 1
    endif
  endfor
  return 0
endfunction

" Vim sources this file inside its filetypedetect group. Each rule names the
" group, so that the group is never ended here for the files sourced after
" this one, and `:filetype off` removes the rules with Vim's own.
if !exists('#filetypedetect')
  augroup filetypedetect
  augroup END
endif
autocmd filetypedetect BufNewFile,BufRead *.ex,*.e if s:IsOstrune() | set filetype=ostrune | endif
autocmd filetypedetect BufNewFile,BufRead *.exu,*.exw set filetype=ostrune
