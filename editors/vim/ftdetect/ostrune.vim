" Ostrune sources: .ex, .exu, .exw and .e (which other languages also use:
" an Ostrune install claims them). Sources are CP866 text, or UTF-8: read
" them as UTF-8 when they are valid UTF-8, else as CP866.
augroup ostrune_filetype
  autocmd!
  autocmd BufNewFile,BufRead *.ex,*.exu,*.exw,*.e set filetype=ostrune
  autocmd BufReadPre *.ex,*.exu,*.exw,*.e
        \ let s:ostrune_fencs = &fileencodings | set fileencodings=ucs-bom,utf-8,cp866
  autocmd BufReadPost *.ex,*.exu,*.exw,*.e
        \ if exists('s:ostrune_fencs') | let &fileencodings = s:ostrune_fencs | unlet s:ostrune_fencs | endif
augroup END
