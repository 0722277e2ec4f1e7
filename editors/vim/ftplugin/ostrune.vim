" Ostrune: comments, and :make checking the current file with
" `ostrune --check`, whose file:line:column: messages fill the quickfix list.
if exists("b:did_ftplugin")
  finish
endif
let b:did_ftplugin = 1

setlocal comments=:-- commentstring=--\ %s
setlocal makeprg=ostrune\ --check\ %:S
setlocal errorformat=%f:%l:%c:\ %trror:\ %m,%f:%l:%c:\ %tarning:\ %m
let b:undo_ftplugin = "setlocal comments< commentstring< makeprg< errorformat<"
