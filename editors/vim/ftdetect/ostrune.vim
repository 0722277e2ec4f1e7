" Ostrune sources: .ex, .exu, .exw and .e (which other languages also use:
" an Ostrune install claims them). Their encoding: ostrune_encoding.vim.
augroup ostrune_filetype
  autocmd!
  autocmd BufNewFile,BufRead *.ex,*.exu,*.exw,*.e set filetype=ostrune
augroup END
