-- Run by neovim_test.sh inside a headless Neovim that has main.ex open:
-- starts `ostrune --lsp` with Neovim's own client, then writes what the
-- editor shows to $RESULT, one fact a line.
local out = {}
local function log(line) table.insert(out, line) end

local ok, err = pcall(function()
  local buf = vim.api.nvim_get_current_buf()
  local id = vim.lsp.start_client({
    name = 'ostrune',
    cmd = { os.getenv('OSTRUNE'), '--lsp' },
    root_dir = vim.fn.getcwd(),
  })
  vim.lsp.buf_attach_client(buf, id)
  vim.wait(30000, function() return #vim.diagnostic.get(buf) > 0 end, 20)
  for _, d in ipairs(vim.diagnostic.get(buf)) do
    log(string.format('diagnostic %d:%d-%d:%d %s', d.lnum, d.col, d.end_lnum, d.end_col, d.message))
  end

  -- Hover on длина and completion of печ, through the client's requests.
  vim.api.nvim_win_set_cursor(0, { 4, (vim.fn.getline(4):find('длина', 1, true)) })
  local answers = vim.lsp.buf_request_sync(buf, 'textDocument/hover', vim.lsp.util.make_position_params(), 30000)
  for _, a in pairs(answers or {}) do
    if a.result then log('hover ' .. a.result.contents.value:gsub('\n', ' ')) end
  end
  vim.api.nvim_buf_set_lines(buf, 5, 5, false, { 'печ' })
  vim.api.nvim_win_set_cursor(0, { 6, #'печ' })
  answers = vim.lsp.buf_request_sync(buf, 'textDocument/completion', vim.lsp.util.make_position_params(), 30000)
  for _, a in pairs(answers or {}) do
    local labels = {}
    for _, item in ipairs(a.result and a.result.items or {}) do table.insert(labels, item.label) end
    table.sort(labels)
    log('completion ' .. table.concat(labels, ' '))
  end

  -- Go to the definition of a routine of the include.
  vim.api.nvim_win_set_cursor(0, { 4, (vim.fn.getline(4):find('посчитать', 1, true)) })
  vim.lsp.buf.definition()
  vim.wait(30000, function() return vim.api.nvim_buf_get_name(0):match('lib%.e$') ~= nil end, 20)
  local at = vim.api.nvim_win_get_cursor(0)
  log(string.format('definition %s %d:%d', vim.fn.fnamemodify(vim.api.nvim_buf_get_name(0), ':t'), at[1], at[2]))
  vim.lsp.stop_client(id)
end)
if not ok then log('error ' .. tostring(err)) end
vim.fn.writefile(out, os.getenv('RESULT'))
vim.cmd('qa!')
