" The encoding of Ostrune sources, read the way the interpreter reads them:
" UTF-8 when the file starts with a byte-order mark, or when it is valid
" UTF-8 holding a two-byte character or one of “ ” „ — – … € ™; CP866
" otherwise (short CP866 words such as «чай» are valid UTF-8 of CJK
" characters, and stay CP866).
scriptencoding utf-8

augroup ostrune_encoding
  autocmd!
  autocmd BufReadPre *.ex,*.exu,*.exw,*.e
        \ let s:ostrune_fencs = &fileencodings | set fileencodings=ucs-bom,utf-8,cp866
  autocmd BufReadPost *.ex,*.exu,*.exw,*.e nested call s:OstruneSettleEncoding()
augroup END

function! s:OstruneSettleEncoding() abort
  if exists('s:ostrune_fencs')
    let &fileencodings = s:ostrune_fencs
    unlet s:ostrune_fencs
  endif
  if &fileencoding !=# 'utf-8' || &bomb
    return
  endif
  " Plain ASCII reads the same either way; only a file with characters
  " beyond it, none of them telling, is CP866 that happens to be UTF-8.
  if search('[^\x00-\x7f]', 'nw') == 0 || search('[\u0080-\u07ff“”„—–…€™]', 'nw') != 0
    return
  endif
  silent edit ++enc=cp866
endfunction
