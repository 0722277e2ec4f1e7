#!/usr/bin/env python3
"""Ostrune on a real terminal: programs run on a pseudo-terminal (and in
tmux, for what the screen shows), driven as a user would, in a UTF-8 locale
and in the C locale.

    python3 terminal_test.py <ostrune> [unittest arguments]
"""
import atexit
import fcntl
import os
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time
import unittest

OSTRUNE = os.path.abspath(sys.argv.pop(1))
QUIET = 0.3  # seconds without output: the program is waiting for a key

# Every run's directory goes under one scratch folder (in $TMPDIR), removed at the end.
tempfile.tempdir = tempfile.mkdtemp(prefix="ostrune-terminal-tests.")
atexit.register(shutil.rmtree, tempfile.tempdir, ignore_errors=True)


def cp866(text):
    return text.encode("cp866")


class Run:
    """A program on a pseudo-terminal. `steps` are bytes to type or
    callables (given the run), each done once the output has gone quiet."""

    def __init__(self, source, steps=(), locale="C.UTF-8", env=None, size=(24, 80),
                 stdin_file=None, files=None, args=("prog.ex",), timeout=10):
        self.dir = tempfile.mkdtemp(prefix="ostrune-term.")
        with open(os.path.join(self.dir, "prog.ex"), "wb") as f:
            f.write(source if isinstance(source, bytes) else source.encode())
        for name, data in (files or {}).items():
            with open(os.path.join(self.dir, name), "wb") as f:
                f.write(data)
        self.master, self.slave = os.openpty()
        self.resize(*size)
        self.stty_before = self.stty()
        environment = {k: v for k, v in os.environ.items()
                       if k not in ("LINES", "COLUMNS", "QXENCODING") and not k.startswith("LC_")}
        environment.update(LANG=locale, LC_ALL=locale, TERM="xterm")
        environment.update(env or {})
        stdin = open(stdin_file, "rb") if stdin_file else self.slave
        self.process = subprocess.Popen([OSTRUNE, *args], cwd=self.dir, env=environment,
                                        stdin=stdin, stdout=self.slave, stderr=self.slave,
                                        preexec_fn=self.take_terminal)
        self.output = b""
        steps = list(steps)
        deadline = time.time() + timeout
        while time.time() < deadline:
            ready, _, _ = select.select([self.master], [], [], QUIET)
            if ready:
                self.output += os.read(self.master, 65536)
                continue
            if self.process.poll() is not None:
                break
            if not steps:
                continue
            step = steps.pop(0)
            if callable(step):
                step(self)
            else:
                os.write(self.master, step)
        else:
            self.process.kill()
            raise AssertionError("the program did not end; output: %r" % self.output[-2000:])
        self.status = self.process.wait()
        while select.select([self.master], [], [], 0.1)[0]:
            self.output += os.read(self.master, 65536)
        self.stty_after = self.stty()
        os.close(self.master)
        os.close(self.slave)

    @staticmethod
    def take_terminal():
        # A session of its own whose controlling terminal is the pseudo-
        # terminal, so that Ctrl-C and window changes signal the program.
        os.setsid()
        fcntl.ioctl(1, termios.TIOCSCTTY, 0)

    def resize(self, lines, cols):
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", lines, cols, 0, 0))

    def stty(self):
        return subprocess.run(["stty", "-a"], stdin=self.slave, capture_output=True).stdout

    def file(self, name):
        with open(os.path.join(self.dir, name), "rb") as f:
            return f.read()

    def text(self):
        """The output without escape sequences and carriage returns."""
        out, i, b = bytearray(), 0, self.output
        while i < len(b):
            if b[i] == 0x1B:
                i += 1
                if i < len(b) and b[i] == ord("["):
                    i += 1
                    while i < len(b) and not (0x40 <= b[i] <= 0x7E):
                        i += 1
                i += 1
            elif b[i] == ord("\r"):
                i += 1
            else:
                out.append(b[i])
                i += 1
        return bytes(out)


RUSSIAN_OUTPUT = 'puts(1, "привет, мир\\n")\n? length("ёж")\n'
TRACED = ('with trace\ninteger i\nputs(1, "до трассировки\\n")\ntrace(1)\n'
          'for j = 1 to 3 do\n    i = j\n    puts(1, "строка\\n")\nend for\n')


class Screen(unittest.TestCase):
    def test_russian_output_is_utf8_in_a_utf8_locale(self):
        for source in (cp866(RUSSIAN_OUTPUT), RUSSIAN_OUTPUT.encode()):
            r = Run(source)
            self.assertEqual(r.text(), "привет, мир\n2\n".encode())

    def test_the_c_locale_gets_cp866_bytes(self):
        r = Run(cp866(RUSSIAN_OUTPUT), locale="C")
        self.assertEqual(r.text(), cp866("привет, мир\n2\n"))

    def test_error_messages_are_utf8_too(self):
        r = Run(cp866('? слово\n'), steps=[b"\n"])
        self.assertIn("слово has not been declared\n? слово\n".encode(), r.text())
        self.assertNotIn(b"\xe1", r.output)  # no raw CP866 byte left
        self.assertEqual(r.status, 1)


class Keyboard(unittest.TestCase):
    PROGRAM = ('object s, k\ns = gets(0)\n? s\nfor i = 1 to 2 do\n    k = -1\n'
               '    while k = -1 do k = get_key() end while\n    ? k\nend for\n? getc(0)\n')

    def test_typed_russian_arrives_as_cp866_bytes(self):
        r = Run(self.PROGRAM, steps=["да\n".encode(), "ж".encode(), "😀".encode(), "ё\n".encode()])
        lines = r.text().split(b"\n")
        self.assertIn(b"{164,160,10}", lines)  # д а and the line feed
        self.assertIn(b"166", lines)           # ж, whole, in one get_key
        self.assertIn(b"63", lines)            # a character CP866 lacks: '?'
        self.assertIn(b"241", lines)           # ё through getc
        self.assertEqual(r.status, 0)

    def test_the_c_locale_gets_the_bytes_typed(self):
        r = Run('? gets(0)\n', locale="C", steps=["я\n".encode()])
        self.assertIn(b"{209,143,10}", r.text())

    def test_a_typed_file_name_opens_as_typed(self):
        r = Run("", args=(), steps=["имя.ex\n".encode()],
                files={"имя.ex": 'puts(1, "открыт\\n")\n'.encode()})
        self.assertIn("открыт".encode(), r.text())
        self.assertEqual(r.status, 0)


class Utf8World(unittest.TestCase):
    """A UTF-8 program on a terminal: characters CP866 lacks are elements
    of their own, typed and written."""

    def test_typed_characters_cp866_lacks_arrive_as_band_values(self):
        r = Run(Keyboard.PROGRAM, env={"QXENCODING": "utf8"},
                steps=["да «x»\n".encode(), "ж".encode(), "😀".encode(), "ё\n".encode()])
        lines = r.text().split(b"\n")
        self.assertIn(b"{164,160,32,16777387,120,16777403,10}", lines)
        self.assertIn(b"166", lines)
        self.assertIn(b"16905728", lines)  # #1000000 + #1F600
        self.assertIn(b"241", lines)
        self.assertEqual(r.status, 0)

    def test_a_character_cp866_lacks_is_written_as_itself(self):
        r = Run('puts(1, "ж" & #101F600 & #10000BB & "\\n")\nposition(3, 5)\nputs(1, "x\\n")\n'
                'puts(1, "x" & #1004E2D)\n? machine_func(25, 0)\n', env={"QXENCODING": "utf8"})
        self.assertIn("ж😀»\n".encode(), r.text())
        self.assertIn(b"\x1b[3;5Hx", r.output)  # the terminal still gets the cursor moves
        self.assertIn("x中{4,4}".encode(), r.text())  # a wide character takes two cells
        self.assertEqual(r.status, 0)


class Switch(unittest.TestCase):
    def test_cp866_converts_nothing(self):
        r = Run(cp866(RUSSIAN_OUTPUT), env={"QXENCODING": "cp866"})
        self.assertEqual(r.text(), cp866("привет, мир\n2\n"))
        # A source is decoded by its content whatever the switch: the
        # Russian keywords of a UTF-8 file are keywords, the output bytes.
        r = Run("целое ч\nч = 5\n? ч\nputs(1, \"ё\\n\")\n", env={"QXENCODING": "cp866"})
        self.assertEqual(r.text(), cp866("5\nё\n"))

    def test_utf8_converts_pipes_and_files(self):
        d = tempfile.mkdtemp(prefix="ostrune-pipe.")
        with open(os.path.join(d, "p.ex"), "wb") as f:
            f.write('? gets(0)\nputs(1, "ответ\\n")\nputs(2, "ошибка\\n")\n'.encode())
        env = dict(os.environ, QXENCODING="utf8", LANG="C", LC_ALL="C")
        p = subprocess.run([OSTRUNE, "p.ex"], cwd=d, env=env, input="ёж\n".encode(),
                           capture_output=True)
        self.assertEqual(p.stdout, "{241,166,10}\nответ\n".encode())
        self.assertEqual(p.stderr, "ошибка\n".encode())
        # The same without the switch: the UTF-8 main file makes a UTF-8
        # program. A main file of plain ASCII makes a CP866 one, whose
        # streams are bytes both ways.
        env["QXENCODING"] = "auto"
        p = subprocess.run([OSTRUNE, "p.ex"], cwd=d, env=env, input="ёж\n".encode(),
                           capture_output=True)
        self.assertEqual(p.stdout, "{241,166,10}\nответ\n".encode())
        with open(os.path.join(d, "ascii.ex"), "wb") as f:
            f.write(b'? gets(0)\nputs(1, {174, 10})\n')
        p = subprocess.run([OSTRUNE, "ascii.ex"], cwd=d, env=env, input="ёж\n".encode(),
                           capture_output=True)
        self.assertEqual(p.stdout, b"{209,145,208,182,10}\n" + cp866("о\n"))

    def test_a_cp866_source_reads_as_cp866_in_the_utf8_world(self):
        d = tempfile.mkdtemp(prefix="ostrune-pipe.")
        with open(os.path.join(d, "p.ex"), "wb") as f:
            f.write(cp866('puts(1, "да\\n")\n'))
        env = dict(os.environ, QXENCODING="utf8", LANG="C", LC_ALL="C")
        p = subprocess.run([OSTRUNE, "p.ex"], cwd=d, env=env, capture_output=True)
        self.assertEqual(p.returncode, 0)
        self.assertEqual(p.stdout, "да\n".encode())

    def test_an_unknown_value_is_refused(self):
        p = subprocess.run([OSTRUNE, "x.ex"], env=dict(os.environ, QXENCODING="koi8"),
                           capture_output=True)
        self.assertEqual(p.returncode, 1)
        self.assertEqual(p.stderr, b'QXENCODING must be auto, cp866 or utf8, not "koi8"\n')


LEFT, UP, HOME, END, BACKSPACE = b"\x1b[D", b"\x1b[A", b"\x1b[H", b"\x1b[F", b"\x7f"
READ_TWO_LINES = 'include values.e\ninclude screen.e\n? gets(0)\n? prompt_string("Имя: ")\n? get_position()\n'


def printed_lines(run):
    return run.text().split(b"\n")


class LineEditing(unittest.TestCase):
    """gets(0) and prompt_string read an edited line on a terminal in a
    UTF-8 locale; anywhere else the line comes as the terminal or the
    stream gives it."""

    def test_moving_left_and_inserting_home_and_end(self):
        r = Run(READ_TWO_LINES, steps=[b"abd" + LEFT + b"c\r", b"bc" + HOME + b"a" + END + b"d\r"])
        lines = printed_lines(r)
        self.assertIn(b"{97,98,99,100,10}", lines)
        self.assertIn(b'{97,98,99,100}', lines)  # prompt_string: without the line end
        self.assertEqual(r.status, 0)
        self.assertEqual(r.stty_before, r.stty_after)

    def test_backspace_takes_a_whole_cyrillic_letter(self):
        # A CP866 program gets CP866 bytes, and '?' for a character CP866 lacks.
        r = Run(cp866(READ_TWO_LINES), steps=["жзы".encode() + LEFT + BACKSPACE + b"\r",
                                              "ё😀ю".encode() + BACKSPACE + b"\r"])
        lines = printed_lines(r)
        self.assertIn(b"{166,235,10}", lines)
        self.assertIn(b"{241,63}", lines)
        # A UTF-8 program gets the characters, those CP866 lacks as band values.
        r = Run('? gets(0)\n? gets(0)\n', env={"QXENCODING": "utf8"},
                steps=["ж😀ы".encode() + LEFT + BACKSPACE + b"\r", "«ё»".encode() + LEFT + BACKSPACE + b"\r"])
        lines = printed_lines(r)
        self.assertIn(b"{166,235,10}", lines)
        self.assertIn(b"{16777387,16777403,10}", lines)  # « and », ё deleted

    def test_the_up_arrow_brings_back_an_earlier_line(self):
        r = Run(READ_TWO_LINES, steps=["первая\r".encode(), UP + b"!\r"])
        self.assertIn(b"{175,165,224,162,160,239,33}", printed_lines(r))  # "первая!"

    def test_the_cursor_is_at_the_start_of_the_next_line_after_it(self):
        r = Run(READ_TWO_LINES, steps=[b"one\r", b"two" + LEFT + LEFT + b"x\r"])
        lines = printed_lines(r)
        self.assertIn(b"{116,120,119,111}", lines)
        # Line 1 the first answer, 2 its value, 3 the prompt and the second, 4 its value.
        self.assertIn(b"{5,1}", lines)

    def test_ctrl_d_at_an_empty_line_is_the_end_of_input(self):
        # Elsewhere it deletes the character under the cursor.
        r = Run('? gets(0)\n? gets(0)\n', steps=[b"\x04", b"abc" + LEFT + b"\x04\r"])
        lines = printed_lines(r)
        self.assertEqual(lines[0], b"-1")
        self.assertEqual(lines[2], b"{97,98,10}")
        self.assertNotIn(b"^D", r.output)
        self.assertEqual(r.status, 0)

    def test_ctrl_c_ends_the_run_and_gives_the_terminal_back(self):
        r = Run('? gets(0)\nputs(1, "not reached\\n")\n', steps=[b"ab", b"\x03"])
        self.assertEqual(r.status, 1)
        self.assertNotIn(b"not reached", r.output)
        self.assertEqual(r.stty_before, r.stty_after)

    def test_no_editing_in_the_c_locale_or_from_a_file(self):
        typed = b"a" + LEFT + b"b\n"
        r = Run('? gets(0)\n', locale="C", steps=[typed])
        self.assertIn(b"{97,27,91,68,98,10}", r.text())
        stdin = os.path.join(tempfile.mkdtemp(prefix="ostrune-stdin."), "in")
        with open(stdin, "wb") as f:
            f.write(typed)
        r = Run('? gets(0)\n? gets(0)\n', stdin_file=stdin)
        self.assertEqual(printed_lines(r)[:2], [b"{97,27,91,68,98,10}", b"-1"])


class Reports(unittest.TestCase):
    def test_profile_and_report_follow_the_main_file(self):
        source = 'with profile\n-- счётчик\nfor i = 1 to 3 do\nend for\n? 1/0\n'
        for encoded, expect in ((source.encode(), "счётчик".encode()), (cp866(source), cp866("счётчик"))):
            r = Run(encoded, locale="C", steps=[b"\n"])
            self.assertIn(expect, r.file("ex.pro"))
            self.assertIn(b"attempt to divide by 0", r.file("ex.err"))

    def test_a_utf8_file_name_shows_as_itself_in_messages(self):
        # A CP866 program on a UTF-8 terminal, and a UTF-8 one: the message
        # names the file by its letters, never byte by byte.
        for source in (cp866("целое ч\nч = итог\n"), "целое ч\nч = итог\n".encode()):
            r = Run("", args=("отчёт.ex",), files={"отчёт.ex": source}, steps=[b"\n"])
            self.assertIn("отчёт.ex:2\nитог has not been declared".encode(), r.text())


def trace_screens(output):
    """The bytes from each entry to the alternate screen to its leaving."""
    return output.count(b"\x1b[?1049h"), output.count(b"\x1b[?1049l")


class TraceScreen(unittest.TestCase):
    def assert_clean_end(self, r):
        entered, left = trace_screens(r.output)
        self.assertGreater(entered, 0)
        self.assertEqual(entered, left)
        self.assertGreater(r.output.rfind(b"\x1b[?1049l"), r.output.rfind(b"\x1b[?1049h"))
        self.assertGreater(r.output.rfind(b"\x1b[0m"), r.output.rfind(b"\x1b[4"))
        self.assertEqual(r.stty_before, r.stty_after)

    def test_ctrl_c_at_a_trace_stop_leaves_a_clean_terminal(self):
        r = Run(TRACED, steps=[b"\r", b"\x03"])
        self.assertEqual(r.status, 1)
        self.assert_clean_end(r)

    def test_bang_abort_and_sigterm_leave_a_clean_terminal(self):
        for steps in ([b"\r", b"!", b"\n"], [b"\r", lambda run: run.process.send_signal(signal.SIGTERM)]):
            r = Run(TRACED, steps=steps)
            self.assertNotEqual(r.status, 0)
            self.assert_clean_end(r)
        r = Run("with trace\ntrace(1)\nabort(4)\n", steps=[b"\r"])
        self.assertEqual(r.status, 4)
        self.assert_clean_end(r)

    def test_russian_source_shows_on_the_trace_screen(self):
        r = Run(TRACED, steps=[b"q"])
        self.assertIn('"строка\\n"'.encode(), r.text())
        self.assertEqual(r.status, 0)

    def test_a_russian_name_at_the_question_prompt(self):
        source = cp866("with trace\ninteger число\nчисло = 42\ntrace(1)\nчисло += 1\n")
        r = Run(source, steps=[b"?", "число\r".encode(), b"q"])
        self.assertIn("число=42".encode(), r.text())
        self.assertEqual(r.status, 0)

    def test_a_utf8_program_shows_its_name_and_letters_on_the_trace_screen(self):
        source = "-- «UTF-8»\nwith trace\ninteger буква\nбуква = 'Ж'\ntrace(1)\nбуква += 1\n"
        r = Run("", args=("частоты.ex",), files={"частоты.ex": source.encode()}, steps=[b"\r", b"q"])
        self.assertIn("частоты.ex".encode(), r.text())
        self.assertIn("буква=135З".encode(), r.text())  # after one step
        self.assertEqual(r.status, 0)

    def test_a_bare_esc_does_not_swallow_the_next_key(self):
        # Esc then q: the q must stop tracing, so the loop runs to its end.
        r = Run(TRACED, steps=[b"\x1b", b"q"])
        self.assertEqual(r.text().count("строка".encode()), 4)  # the source line and three runs
        self.assertEqual(r.status, 0)

    def test_a_step_writes_only_what_changed(self):
        steps = []
        marks = []
        for _ in range(4):
            steps.append(lambda run: marks.append(len(run.output)))
            steps.append(b"\r")
        r = Run(TRACED, steps=steps + [b"q"])
        sizes = [b - a for a, b in zip(marks, marks[1:])]
        self.assertTrue(sizes and max(sizes) < 1200, sizes)
        # F1 and back: the terminal keeps the program's screen; little is redrawn.
        marks.clear()
        r = Run(TRACED, steps=[b"\r", lambda run: marks.append(len(run.output)), b"\x1bOP",
                               lambda run: marks.append(len(run.output)), b"x",
                               lambda run: marks.append(len(run.output)), b"q"])
        self.assertLess(marks[1] - marks[0], 100)   # to the program's screen
        self.assertLess(marks[2] - marks[1], 2500)  # the trace screen again, from blank
        self.assertEqual(r.status, 0)

    def test_a_resized_window_re_lays_out_the_trace_screen(self):
        def grow(run):
            run.resize(30, 100)
            os.killpg(run.process.pid, signal.SIGWINCH)
        r = Run(TRACED, steps=[grow, b"q"])
        # The status line fills the new width.
        status = " prog.ex  F1=main  F2=trace  Enter  down-arrow  ?  q  Q  !"
        self.assertIn((status + " " * (100 - len(status))).encode(), r.text())
        self.assertEqual(r.status, 0)


@unittest.skipUnless(shutil.which("tmux"), "tmux is not installed")
class TmuxTest(unittest.TestCase):
    def tmux(self, *args):
        return subprocess.run(["tmux", "-L", self.socket, *args], capture_output=True).stdout

    def wait_for(self, text, timeout=10):
        deadline = time.time() + timeout
        while time.time() < deadline:
            screen = self.tmux("capture-pane", "-p", "-t", "t")
            if text in screen:
                return screen
            time.sleep(0.1)
        self.fail("%r never showed; the screen was:\n%s" % (text, screen.decode(errors="replace")))

    def start(self, command, directory, size=(80, 24)):
        """A tmux session `t` of `size` columns by lines running `command`."""
        self.socket = "ostrune-test-%d-%s" % (os.getpid(), self._testMethodName)
        environment = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8", ENV="", TERM="xterm")
        for name in ("LINES", "COLUMNS", "QXENCODING"):
            environment.pop(name, None)
        subprocess.run(["tmux", "-L", self.socket, "-u", "-f", "/dev/null", "new-session", "-d", "-s", "t",
                        "-x", str(size[0]), "-y", str(size[1]), "-c", directory, *command],
                       env=environment, check=True)
        self.addCleanup(self.tmux, "kill-server")


# Text that wraps and scrolls a 30x8 screen: a full row then a line feed
# (one line down, not two), a wrapped line, tabs, a carriage return, a
# backspace, Russian letters, a scroll while the background is blue (the new
# bottom line is blue), a typed answer the echo wraps, and a row left
# waiting on its last column. The program then writes what its screen
# image holds (characters, attributes, cursor) to cells.txt.
IMAGE_PROGRAM = """include screen.e
integer out
object cell, typed
sequence vc
puts(1, "first line\\n")
puts(1, repeat('a', 30))
puts(1, "\\n")
puts(1, repeat('b', 45) & "\\n")
puts(1, "tab\\tstop\\tand\\tmore\\tend\\n")
puts(1, "overwritten\\rOVER\\n")
puts(1, "back" & 8 & 8 & "CK да\\n")
text_color(BRIGHT_RED)
bk_color(BLUE)
puts(1, "coloured, and long enough to wrap\\n")
text_color(WHITE)
bk_color(BLACK)
for i = 1 to 3 do
    printf(1, "line %d\\n", i)
end for
puts(1, "name? ")
typed = gets(0)
puts(1, repeat('c', 30))
vc = video_config()
out = open("cells.txt", "w")
for line = 1 to vc[VC_LINES] do
    for col = 1 to vc[VC_COLUMNS] do
        cell = get_screen_char({line, col})
        puts(out, cell[1])
    end for
    puts(out, "\\n")
end for
for line = 1 to vc[VC_LINES] do
    for col = 1 to vc[VC_COLUMNS] do
        cell = get_screen_char({line, col})
        printf(out, "%d ", cell[2])
    end for
    puts(out, "\\n")
end for
print(out, get_position())
close(out)
"""


def pane_cells(coloured, lines, cols):
    """tmux's `capture-pane -e` text as rows of [character, attribute]
    (background * 16 + colour, the terminal's default colours taken as
    white on black); tmux leaves out the blank cells at a row's end."""
    rows, fg, bg, bold = [], 7, 0, False
    for text in coloured.split("\n")[:lines]:
        row, i = [], 0
        while i < len(text):
            if text[i] == "\x1b":
                end = i + 2
                while not text[end].isalpha():
                    end += 1
                for p in [int(n or 0) for n in text[i + 2:end].split(";")] if text[end] == "m" else []:
                    if p == 0:
                        fg, bg, bold = 7, 0, False
                    elif p == 1:
                        bold = True
                    elif p == 22:
                        bold = False
                    elif 30 <= p <= 37 or p == 39:
                        fg = 7 if p == 39 else p - 30
                    elif 40 <= p <= 47 or p == 49:
                        bg = 0 if p == 49 else p - 40
                i = end + 1
                continue
            row.append([text[i], bg * 16 + fg + (8 if bold else 0)])
            i += 1
        rows.append(row + [None] * (cols - len(row)))
    return rows


class TmuxScreenImage(TmuxTest):
    """The screen image and cursor hold what the terminal shows."""

    def run_program(self, directory):
        self.start(["%s prog.ex; sleep 30" % OSTRUNE], directory, size=(30, 8))
        self.wait_for(b"name?")
        self.tmux("send-keys", "-t", "t", "typed answer, long enough to wrap", "Enter")
        deadline, saved = time.time() + 10, b""
        while not saved.endswith(b"}"):  # the position, written last
            self.assertLess(time.time(), deadline, "the program wrote no cells.txt")
            time.sleep(0.1)
            if os.path.exists(os.path.join(directory, "cells.txt")):
                with open(os.path.join(directory, "cells.txt"), "rb") as f:
                    saved = f.read()
        saved = saved.split(b"\n")
        return ([line.decode("cp866") for line in saved[:8]],
                [[int(a) for a in line.split()] for line in saved[8:16]], saved[16])

    def test_wraps_scrolls_and_echoes_are_in_the_image(self):
        d = tempfile.mkdtemp(prefix="ostrune-tmux.")
        with open(os.path.join(d, "prog.ex"), "wb") as f:
            f.write(cp866(IMAGE_PROGRAM))
        text, attributes, position = self.run_program(d)
        shown = self.tmux("capture-pane", "-p", "-t", "t").decode().split("\n")[:8]
        self.assertEqual([line.rstrip() for line in text], shown)
        self.assertEqual(shown[:2], ["coloured, and long enough to w", "rap"])  # scrolled up to the top
        cells = pane_cells(self.tmux("capture-pane", "-p", "-e", "-t", "t").decode(), 8, 30)
        for line in range(8):
            for col in range(30):
                cell = cells[line][col]
                if cell is None:  # past the row's end in tmux: a blank
                    self.assertEqual(text[line][col], " ")
                elif cell[0] == " ":  # a blank's colour does not show
                    self.assertEqual(attributes[line][col] >> 4, cell[1] >> 4, (line + 1, col + 1))
                else:
                    self.assertEqual(attributes[line][col], cell[1], (line + 1, col + 1))
        self.assertEqual(attributes[2][29] >> 4, 4)  # blue, from the scroll while blue was on
        # The cursor waits past the last column, and tmux says so too.
        x, y = self.tmux("display", "-p", "-t", "t", "#{cursor_x} #{cursor_y}").split()
        self.assertEqual(position, b"{%d,%d}" % (int(y) + 1, int(x) + 1))
        self.assertEqual(position, b"{8,31}")


    def test_f1_redraws_the_screen_the_terminal_showed(self):
        # The Linux console has no alternate screen: F1 redraws the
        # program's screen from the image.
        d = tempfile.mkdtemp(prefix="ostrune-tmux.")
        with open(os.path.join(d, "prog.ex"), "wb") as f:
            f.write(cp866('with trace\ninclude screen.e\ninteger k\nbk_color(GREEN)\n'
                          'for i = 1 to 12 do\n    printf(1, "row %d, long enough to wrap: %s\\n", {i, repeat(\'w\', i)})\nend for\n'
                          'puts(1, "done")\nk = wait_key()\ntrace(1)\nk = 1\n'))
        self.start(["TERM=linux %s prog.ex; sleep 30" % OSTRUNE], d, size=(30, 8))
        self.wait_for(b"done")
        before = self.tmux("capture-pane", "-p", "-e", "-t", "t").decode()
        self.tmux("send-keys", "-t", "t", "x")
        self.wait_for(b"F1=main")
        self.tmux("send-keys", "-t", "t", "F1")
        self.wait_for(b"row 12")
        after = self.tmux("capture-pane", "-p", "-e", "-t", "t").decode()
        self.tmux("send-keys", "-t", "t", "q")
        for old, new in zip(pane_cells(before, 8, 30), pane_cells(after, 8, 30)):
            self.assertEqual([c and c[0] for c in old], [c and c[0] for c in new])
            # Blanks the terminal left out are green in the redraw.
            self.assertEqual([c for c in old if c], [c for c in new if c][:len([c for c in old if c])])


class TmuxLineEditing(TmuxTest):
    """An edited line as the user sees it: the prompt once, in front of the
    line as edited, and the program's output after it."""

    def test_the_prompt_stays_in_front_of_the_edited_line(self):
        d = tempfile.mkdtemp(prefix="ostrune-tmux.")
        with open(os.path.join(d, "prog.ex"), "wb") as f:
            f.write(cp866('include values.e\ninclude screen.e\nsequence s\nputs(1, "начало\\n")\n'
                          's = prompt_string("Имя: ")\nputs(1, s & "|\\n")\n? get_position()\n'))
        self.start(["%s prog.ex; sleep 30" % OSTRUNE], d, size=(40, 8))
        self.wait_for("Имя:".encode())
        self.tmux("send-keys", "-t", "t", "Пётр", "Left", "Left", "BSpace", "е", "Home", "End", "Enter")
        screen = self.wait_for(b"}").decode().split("\n")
        self.assertEqual(screen[:4], ["начало", "Имя: Петр", "Петр|", "{4,1}"])


class TmuxScreen(TmuxTest):
    """What the user sees: the screen before and after Ctrl-C on the trace screen."""

    def test_ctrl_c_brings_back_the_screen_and_the_colours(self):
        d = tempfile.mkdtemp(prefix="ostrune-tmux.")
        with open(os.path.join(d, "t.ex"), "w") as f:
            f.write(TRACED)
        self.start(["sh"], d)
        self.tmux("send-keys", "-t", "t", "echo earlier text; stty -a > before", "Enter")
        before = self.wait_for(b"earlier text\n", 10)
        self.tmux("send-keys", "-t", "t", "%s t.ex; stty -a > after; echo ended-$((1+1))" % OSTRUNE, "Enter")
        self.wait_for(b"F1=main")
        self.tmux("send-keys", "-t", "t", "C-c")
        after = self.wait_for(b"\nended-2")
        lines = after.decode().split("\n")
        self.assertEqual(lines[:2], before.decode().split("\n")[:2])
        self.assertIn("до трассировки", after.decode())
        self.assertNotIn("F1=main", after.decode())
        # No colour left on the shell's line after the run.
        coloured = self.tmux("capture-pane", "-p", "-e", "-t", "t").decode().split("\n")
        done = [line for line in coloured if line.startswith("ended-2")][0]
        self.assertNotIn("\x1b[4", done)
        with open(os.path.join(d, "before"), "rb") as b, open(os.path.join(d, "after"), "rb") as a:
            self.assertEqual(b.read(), a.read())


if __name__ == "__main__":
    unittest.main()
