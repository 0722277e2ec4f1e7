-- Screen and keyboard: colours, position, scrolling, the screen image,
-- pauses of any length, and keys with names.

include dll.e

-- The colours (ANSI numbers; 8 to 15 are the bright forms of 0 to 7).
global constant BLACK = 0, RED = 1, GREEN = 2, BROWN = 3, BLUE = 4, MAGENTA = 5,
                CYAN = 6, WHITE = 7, GRAY = 8, BRIGHT_RED = 9, BRIGHT_GREEN = 10,
                YELLOW = 11, BRIGHT_BLUE = 12, BRIGHT_MAGENTA = 13, BRIGHT_CYAN = 14,
                BRIGHT_WHITE = 15
global constant ЧЁРНЫЙ = BLACK, КРАСНЫЙ = RED, ЗЕЛЁНЫЙ = GREEN, КОРИЧНЕВЫЙ = BROWN,
                СИНИЙ = BLUE, ЛИЛОВЫЙ = MAGENTA, ГОЛУБОЙ = CYAN, БЕЛЫЙ = WHITE,
                СЕРЫЙ = GRAY, ЯРКО_КРАСНЫЙ = BRIGHT_RED, ЯРКО_ЗЕЛЁНЫЙ = BRIGHT_GREEN,
                ЖЁЛТЫЙ = YELLOW, ЯРКО_СИНИЙ = BRIGHT_BLUE, ЯРКО_ЛИЛОВЫЙ = BRIGHT_MAGENTA,
                ЯРКО_ГОЛУБОЙ = BRIGHT_CYAN, ЯРКО_БЕЛЫЙ = BRIGHT_WHITE

-- The fields of video_config().
global constant VC_COLOR = 1, VC_MODE = 2, VC_LINES = 3, VC_COLUMNS = 4
global constant ВР_ЦВЕТ = VC_COLOR, ВР_РЕЖИМ = VC_MODE, ВР_СТРОК = VC_LINES, ВР_СТОЛБЦОВ = VC_COLUMNS

-- The codes of keys that send escape sequences; the other keys give their byte.
global constant KEY_ESCAPE = 27, KEY_UNKNOWN = #100,
                KEY_UP = #101, KEY_DOWN = #102, KEY_RIGHT = #103, KEY_LEFT = #104,
                KEY_HOME = #105, KEY_END = #106, KEY_PAGE_UP = #107, KEY_PAGE_DOWN = #108,
                KEY_INSERT = #109, KEY_DELETE = #10A,
                KEY_F1 = #111, KEY_F2 = #112, KEY_F3 = #113, KEY_F4 = #114, KEY_F5 = #115,
                KEY_F6 = #116, KEY_F7 = #117, KEY_F8 = #118, KEY_F9 = #119, KEY_F10 = #11A,
                KEY_F11 = #11B, KEY_F12 = #11C
global constant КЛАВИША_ВЫХОД = KEY_ESCAPE, КЛАВИША_НЕИЗВЕСТНАЯ = KEY_UNKNOWN,
                КЛАВИША_ВВЕРХ = KEY_UP, КЛАВИША_ВНИЗ = KEY_DOWN, КЛАВИША_ВПРАВО = KEY_RIGHT,
                КЛАВИША_ВЛЕВО = KEY_LEFT, КЛАВИША_НАЧАЛО = KEY_HOME, КЛАВИША_КОНЕЦ = KEY_END,
                КЛАВИША_СТРАНИЦА_ВВЕРХ = KEY_PAGE_UP, КЛАВИША_СТРАНИЦА_ВНИЗ = KEY_PAGE_DOWN,
                КЛАВИША_ВСТАВКА = KEY_INSERT, КЛАВИША_УДАЛЕНИЕ = KEY_DELETE,
                КЛАВИША_Ф1 = KEY_F1, КЛАВИША_Ф2 = KEY_F2, КЛАВИША_Ф3 = KEY_F3, КЛАВИША_Ф4 = KEY_F4,
                КЛАВИША_Ф5 = KEY_F5, КЛАВИША_Ф6 = KEY_F6, КЛАВИША_Ф7 = KEY_F7, КЛАВИША_Ф8 = KEY_F8,
                КЛАВИША_Ф9 = KEY_F9, КЛАВИША_Ф10 = KEY_F10, КЛАВИША_Ф11 = KEY_F11,
                КЛАВИША_Ф12 = KEY_F12

type color(object c)
    if integer(c) then
        return c >= 0 and c <= 15
    end if
    return 0
end type

type seconds(object s)
    if atom(s) then
        return s >= 0
    end if
    return 0
end type

type screen_place(object p)
    -- {line, column}
    if sequence(p) then
        if length(p) = 2 then
            return integer(p[1]) and integer(p[2])
        end if
    end if
    return 0
end type

-- Sets the colour of the text written from now on.
global procedure text_color(color c)
    machine_proc(9, c)
end procedure

global procedure цвет_текста(color c)
    text_color(c)
end procedure

-- Sets the background colour of the text written from now on.
global procedure bk_color(color c)
    machine_proc(10, c)
end procedure

global procedure цвет_фона(color c)
    bk_color(c)
end procedure

-- on 1: a line too long for the screen goes on on the next line; 0: it is cut.
global procedure wrap(integer on)
    machine_proc(7, on)
end procedure

global procedure переносить_строки(integer on)
    wrap(on)
end procedure

-- Moves lines top to bottom up by amount lines (down when amount is negative).
global procedure scroll(integer amount, integer top, integer bottom)
    machine_proc(8, {amount, top, bottom})
end procedure

global procedure прокрутить(integer amount, integer top, integer bottom)
    scroll(amount, top, bottom)
end procedure

-- The cursor shapes of cursor(); a terminal keeps its own shape.
global constant NO_CURSOR = #2000, UNDERLINE_CURSOR = #0607, BLOCK_CURSOR = #0007
global constant БЕЗ_КУРСОРА = NO_CURSOR, КУРСОР_ЧЕРТА = UNDERLINE_CURSOR, КУРСОР_БЛОК = BLOCK_CURSOR

global procedure cursor(integer style)
    machine_proc(6, style)
end procedure

global procedure курсор(integer style)
    cursor(style)
end procedure

-- {colour flag, mode, lines, columns, horizontal pixels, vertical pixels, colours, pages}.
global function video_config()
    return machine_func(13, 0)
end function

global function видеорежим()
    return video_config()
end function

-- {line, column} of the cursor.
global function get_position()
    return machine_func(25, 0)
end function

global function позиция_курсора()
    return get_position()
end function

-- {character, attribute} at {line, column}; attribute is background * 16 + colour.
global function get_screen_char(screen_place p)
    return machine_func(58, p)
end function

global function знак_экрана(screen_place p)
    return get_screen_char(p)
end function

-- Writes {character, attribute, character, attribute, ...} from {line, column}
-- on, leaving the cursor where it was.
global procedure put_screen_char(screen_place p, sequence cells)
    machine_proc(59, {p[1], p[2], cells})
end procedure

global procedure записать_знаки_экрана(screen_place p, sequence cells)
    put_screen_char(p, cells)
end procedure

-- The rectangle from top_left to bottom_right: one sequence of
-- {character, attribute, ...} a line, for display_text_image.
global function save_text_image(screen_place top_left, screen_place bottom_right)
    sequence image, row, blank, config
    integer first, last
    -- Cells off the screen are blanks, made once rather than asked for one by
    -- one: a rectangle far larger than the screen costs only its lines.
    config = video_config()
    blank = {}
    for column = top_left[2] to bottom_right[2] do
        blank &= {' ', 0}
    end for
    first = top_left[2]
    if first < 1 then
        first = 1
    end if
    last = bottom_right[2]
    if last > config[VC_COLUMNS] then
        last = config[VC_COLUMNS]
    end if
    image = {}
    for line = top_left[1] to bottom_right[1] do
        if line < 1 or line > config[VC_LINES] or first > last then
            image = append(image, blank)
        else
            row = blank[1..2 * (first - top_left[2])]
            for column = first to last do
                row &= get_screen_char({line, column})
            end for
            image = append(image, row & blank[1..2 * (bottom_right[2] - last)])
        end if
    end for
    return image
end function

global function сохранить_экран(screen_place top_left, screen_place bottom_right)
    return save_text_image(top_left, bottom_right)
end function

-- Shows an image of save_text_image with its top left corner at top_left.
global procedure display_text_image(screen_place top_left, sequence image)
    for i = 1 to length(image) do
        put_screen_char({top_left[1] + i - 1, top_left[2]}, image[i])
    end for
end procedure

global procedure показать_экран(screen_place top_left, sequence image)
    display_text_image(top_left, image)
end procedure

integer usleep
usleep = -1

-- Waits s seconds (fractions too).
global procedure sleep(seconds s)
    atom whole
    whole = floor(s)
    if whole > 0 then
        machine_proc(64, whole)
    end if
    if s > whole then
        if usleep = -1 then
            usleep = define_c_func(open_dll("libc.so.6"), "usleep", {C_UINT}, C_INT)
        end if
        whole = c_func(usleep, {floor((s - whole) * 1000000)})
    end if
end procedure

global procedure спать(seconds s)
    sleep(s)
end procedure

-- A key read after an escape byte: what a program does not take at once.
integer pending_key
pending_key = -1

-- The next byte of an escape sequence: its bytes come together, so one
-- that is not there within a moment belongs to no sequence.
function sequence_byte()
    integer c
    atom give_up
    c = get_key()
    if c != -1 then
        return c
    end if
    give_up = time() + 0.05
    while time() < give_up do
        sleep(0.002)
        c = get_key()
        if c != -1 then
            return c
        end if
    end while
    return -1
end function

constant TILDE_KEYS = {KEY_HOME, KEY_INSERT, KEY_DELETE, KEY_END, KEY_PAGE_UP, KEY_PAGE_DOWN,
                       KEY_HOME, KEY_END, 0, 0, KEY_F1, KEY_F2, KEY_F3, KEY_F4, KEY_F5, 0,
                       KEY_F6, KEY_F7, KEY_F8, KEY_F9, KEY_F10, 0, KEY_F11, KEY_F12}

-- The key whose sequence started with an escape byte.
function escape_key()
    integer intro, c, n
    intro = sequence_byte()
    if intro = -1 then
        return KEY_ESCAPE
    elsif intro != '[' and intro != 'O' then
        pending_key = intro  -- escape, then a key of its own
        return KEY_ESCAPE
    end if
    n = 0
    c = sequence_byte()
    if intro = '[' and c = '[' then
        -- the Linux console's F1 to F5: ESC [ [ A to E
        c = sequence_byte()
        if c >= 'A' and c <= 'E' then
            return KEY_F1 + c - 'A'
        end if
        return KEY_UNKNOWN
    end if
    -- parameters: digits, the first number kept, modifiers after ';' ignored
    while (c >= '0' and c <= '9') or c = ';' do
        if c = ';' then
            n = -n - 1000
        elsif n >= 0 then
            n = n * 10 + c - '0'
        end if
        c = sequence_byte()
    end while
    if n < 0 then
        n = -(n + 1000)
    end if
    if c = 'A' then
        return KEY_UP
    elsif c = 'B' then
        return KEY_DOWN
    elsif c = 'C' then
        return KEY_RIGHT
    elsif c = 'D' then
        return KEY_LEFT
    elsif c = 'H' then
        return KEY_HOME
    elsif c = 'F' then
        return KEY_END
    elsif c >= 'P' and c <= 'S' then
        return KEY_F1 + c - 'P'
    elsif c = '~' and n >= 1 and n <= length(TILDE_KEYS) then
        if TILDE_KEYS[n] then
            return TILDE_KEYS[n]
        end if
    end if
    return KEY_UNKNOWN
end function

-- The next key without waiting: a byte, a KEY_ code, or -1 when no key was pressed.
global function read_key()
    integer c
    if pending_key != -1 then
        c = pending_key
        pending_key = -1
        return c
    end if
    c = get_key()
    if c = 27 then
        return escape_key()
    end if
    return c
end function

global function прочесть_клавишу()
    return read_key()
end function

-- Waits for a key: a byte or a KEY_ code.
global function wait_key()
    integer c
    if pending_key != -1 then
        c = pending_key
        pending_key = -1
        return c
    end if
    c = machine_func(26, 0)
    if c = 27 then
        return escape_key()
    end if
    return c
end function

global function ждать_клавишу()
    return wait_key()
end function
