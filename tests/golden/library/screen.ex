-- Screen and keyboard through the terminal layer. Redirected, the colour
-- changes reach standard output as the terminal's escape sequences, and
-- keys come from screen.in as a terminal sends them. The screen image and
-- the cursor are tracked only on a terminal: a second program runs under
-- script(1), which gives it one, and writes what it sees to a file.
include screen.e

text_color(BRIGHT_RED)
bk_color(BLUE)
puts(1, "red on blue")
æ¢¥â_â¥ªáâ (†ð‹’›‰)
æ¢¥â_ä®­ (—ð›‰)
puts(1, "yellow on black")
text_color(WHITE)
puts(1, "\n")
? {BLACK, RED, GREEN, BROWN, BLUE, MAGENTA, CYAN, WHITE, GRAY, BRIGHT_RED, BRIGHT_GREEN,
   YELLOW, BRIGHT_BLUE, BRIGHT_MAGENTA, BRIGHT_CYAN, BRIGHT_WHITE}

atom t
t = time()
sleep(0.2)
á¯ âì(0)
? time() - t >= 0.15

-- Keys: a byte, the sequences of the usual terminals, an unknown one, a
-- byte, and an escape with nothing after it.
integer k
while 1 do
    k = read_key()
    if k = -1 then
        exit
    end if
    printf(1, "%d ", k)
end while
puts(1, "\n")
? {KEY_UP, KEY_DOWN, KEY_RIGHT, KEY_LEFT, KEY_HOME, KEY_END, KEY_PAGE_UP, KEY_PAGE_DOWN,
   KEY_INSERT, KEY_DELETE, KEY_F1, KEY_F5, KEY_F12} -
  {Š‹€‚ˆ˜€_‚‚…•, Š‹€‚ˆ˜€_‚ˆ‡, Š‹€‚ˆ˜€_‚€‚Ž, Š‹€‚ˆ˜€_‚‹…‚Ž, Š‹€‚ˆ˜€_€—€‹Ž, Š‹€‚ˆ˜€_ŠŽ…–,
   Š‹€‚ˆ˜€_‘’€ˆ–€_‚‚…•, Š‹€‚ˆ˜€_‘’€ˆ–€_‚ˆ‡, Š‹€‚ˆ˜€_‚‘’€‚Š€, Š‹€‚ˆ˜€_“„€‹…ˆ…,
   Š‹€‚ˆ˜€_”1, Š‹€‚ˆ˜€_”5, Š‹€‚ˆ˜€_”12}

constant inner = {
"include screen.e",
"integer out",
"out = open(\"seen.txt\", \"w\")",
"procedure show(object x)",
"    print(out, x)",
"    puts(out, \"\\n\")",
"end procedure",
"clear_screen()",
"position(2, 3)",
"text_color(BRIGHT_RED)",
"bk_color(BLUE)",
"puts(1, \"AB\")",
"show(get_position())",
"show({get_screen_char({2, 3}), get_screen_char({2, 4}), get_screen_char({2, 5})})",
"put_screen_char({5, 1}, {'x', GREEN + 16 * WHITE, 'y', BRIGHT_WHITE})",
"show(get_position())",
"show({get_screen_char({5, 1}), get_screen_char({5, 2})})",
"sequence image",
"image = save_text_image({2, 3}, {2, 4})",
"show(image)",
"display_text_image({6, 10}, image)",
"show(á®åà ­¨âì_íªà ­({6, 10}, {6, 11}))",
"show(get_screen_char({0, 1}))",
"image = save_text_image({2, 79}, {100000, 100000})",
"show({length(image), length(image[1]), image[1][1..6], image[$][1..2]})",
"scroll(1, 5, 6)",
"show({get_screen_char({5, 1}), get_screen_char({5, 10})})",
"sequence vc",
"vc = video_config()",
"show({vc[VC_LINES], vc[VC_COLUMNS]})",
"close(out)"
}

integer fn
fn = open("inner.ex", "w")
for i = 1 to length(inner) do
    puts(fn, inner[i] & "\n")
end for
close(fn)
constant interpreter = command_line()
? system_exec("LINES=25 COLUMNS=80 script -qec \"'" & interpreter[1] & "' inner.ex\" /dev/null >/dev/null", 2)
fn = open("seen.txt", "r")
while 1 do
    k = getc(fn)
    if k = -1 then
        exit
    end if
    puts(1, k)
end while
close(fn)
