#!/usr/bin/env python3
"""`ostrune -i` on a real terminal: typed and edited lines, values,
continued input, errors, Ctrl-C, Ctrl-D, the history file, Russian
keywords, a file run first, trace and profile.

    python3 prompt_test.py <ostrune> [unittest arguments]
"""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import terminal_test  # noqa: E402  (takes the interpreter's path from argv)
from terminal_test import Run  # noqa: E402

LEFT = b"\x1b[D"
UP = b"\x1b[A"
CTRL_C = b"\x03"
CTRL_D = b"\x04"


def session(lines, **options):
    """A prompt given `lines` (each typed once the output is quiet), ended
    by Ctrl-D unless the last step ends it; HOME is the run's directory."""
    steps = [line if isinstance(line, bytes) else line.encode() + b"\r" for line in lines]
    if not options.pop("keep_open", False):
        steps.append(CTRL_D)
    home = options.pop("home", None)
    env = dict(options.pop("env", {}))
    args = options.pop("args", ("-i",))
    run = Run(options.pop("source", ""), steps=steps, args=args, env=env, **options) if home is None else None
    if run is None:
        env["HOME"] = home
        run = Run("", steps=steps, args=args, env=env, **options)
    return run


class Prompt(unittest.TestCase):
    def test_values_statements_and_the_end(self):
        r = session(["integer n", "n = 41", "n + 1", "n", "length({1, 2, 3})"])
        text = r.text()
        self.assertIn(b"> n + 1\n42\n> n\n41\n> length({1, 2, 3})\n3\n", text)
        self.assertEqual(r.status, 0)
        self.assertEqual(r.stty_after, r.stty_before)

    def test_arrow_keys_edit_the_line_and_recall_the_last(self):
        # Four steps left from the end of "? 1 + 3" stand right after the 1.
        r = session([b"? 1 + 3" + LEFT * 4 + b"2\r", UP + b"\r"])
        text = r.text()
        self.assertEqual(text.count(b"\n15\n"), 2, text)
        self.assertNotIn(b"\n4\n", text)

    def test_an_unfinished_construct_continues_on_the_second_prompt(self):
        r = session(["function twice(integer x)", "return 2 * x", "end function",
                     "if twice(3) = 6 then", 'puts(1, "six\\n")', "end if", "{1,", "2}"])
        text = r.text()
        self.assertIn(b"> function twice(integer x)\n... return 2 * x\n... end function\n", text)
        self.assertIn(b"... end if\nsix\n", text)
        self.assertIn(b"> {1,\n... 2}\n{1,2}\n", text)

    def test_a_compile_error_takes_the_input_back(self):
        r = session(["integer kept", "integer gone  gone = )", "gone = 1", "kept = 2", "kept"])
        text = r.text()
        self.assertIn(b"expected to see an expression, not ')'\ninteger gone  gone = )\n", text)
        self.assertIn(b"gone has not been declared", text)
        self.assertIn(b"> kept\n2\n", text)
        self.assertFalse(os.path.exists(os.path.join(r.dir, "ex.err")))

    def test_a_run_time_error_keeps_the_values_and_writes_no_report(self):
        r = session(["sequence s", 's = "ab"', "integer n",
                     "for i = 1 to 5 do n = i ? s[i] end for", "n", "s"])
        text = r.text()
        self.assertIn(b"subscript value 3 is out of bounds", text)
        self.assertIn(b"> n\n3\n> s\n{97,98}\n", text)
        self.assertEqual(r.status, 0)
        self.assertFalse(os.path.exists(os.path.join(r.dir, "ex.err")))

    def test_ctrl_c_stops_the_statement_not_the_prompt(self):
        r = session(["integer n", "n = 0", "while 1 do n += 1 end while", CTRL_C, "n > 0",
                     "procedure spin() while 1 do end while end procedure", "spin()", CTRL_C, "? 5"])
        text = r.text()
        self.assertEqual(text.count(b"interrupted by Ctrl-C"), 2, text)
        self.assertIn(b"> n > 0\n1\n", text)
        self.assertIn(b"> ? 5\n5\n", text)
        self.assertEqual(r.status, 0)

    def test_ctrl_c_drops_the_line_being_typed(self):
        r = session([b"integer half", CTRL_C, "if 1 then", CTRL_C, "? 9"])
        text = r.text()
        self.assertIn(b"> integer half^C\n", text)
        self.assertIn(b"> ? 9\n9\n", text)
        self.assertNotIn(b"half has", text)

    def test_ctrl_d_in_an_unfinished_construct_shows_its_error(self):
        r = session(["if 1 then", CTRL_D, "? 3"])
        text = r.text()
        self.assertIn(b"expected to see possibly 'end', not the end of file", text)
        self.assertIn(b"> ? 3\n3\n", text)
        self.assertEqual(r.status, 0)

    def test_without_editing_in_the_c_locale(self):
        # The terminal's own line discipline: the prompt, the echo, Ctrl-C
        # and Ctrl-D as it gives them; CP866 bytes in and out.
        r = session(["integer n", "n = 2", b"abc", CTRL_C, "n", '? "ёж"'.encode("cp866") + b"\r",
                     "while 1 do end while", CTRL_C, "if 1 then", CTRL_D, "? 3"], locale="C")
        text = r.text()
        self.assertIn(b"> integer n\n> n = 2\n> abc^C\n> n\n2\n", text)
        self.assertIn(b"{241,166}\n", text)
        self.assertIn(b"interrupted by Ctrl-C", text)
        self.assertIn(b"... \n<prompt>:", text)
        self.assertIn(b"> ? 3\n3\n", text)
        self.assertEqual(r.status, 0)

    def test_abort_ends_with_its_status(self):
        r = session(["abort(6)"], keep_open=True)
        self.assertEqual(r.status, 6)
        self.assertEqual(r.stty_after, r.stty_before)

    def test_the_history_is_kept_in_a_file_under_home(self):
        home = tempfile.mkdtemp(prefix="ostrune-home.")
        session(["integer first_session", "first_session = 5"], home=home)
        with open(os.path.join(home, ".ostrune_history"), "rb") as f:
            self.assertIn(b"first_session\\040=\\0405", f.read())
        r = session([UP + b"\r", "first_session"], home=home)
        self.assertIn(b"first_session has not been declared", r.text())  # the recalled line ran

    def test_russian_and_english_keywords(self):
        r = session(["целое сумма", "сумма = 0", "от к = 1 до 4 цикл", "сумма += к", "стоп от",
                     "сумма", 'если сумма = 10 то puts(1, "десять\\n") end если', 'вывести(1, "ёж\\n")'])
        text = r.text()
        self.assertIn("> сумма\n10\n".encode(), text)
        self.assertIn("десять\n".encode(), text)
        self.assertIn("ёж\n".encode(), text)

    def test_backspace_over_a_cyrillic_letter(self):
        r = session(['вывести(1, "ёжж' .encode() + b"\x7f" + b'\\n")\r'])
        self.assertIn("ёж\n".encode(), r.text())

    def test_a_file_runs_first_and_its_names_stay(self):
        r = session(["total", "add(5)", "total"], source="integer total\ntotal = 10\n"
                     "procedure add(integer k)\n    total += k\nend procedure\nputs(1, \"loaded\\n\")\n",
                     args=("-i", "prog.ex"))
        text = r.text()
        self.assertIn(b"loaded\n", text)
        self.assertIn(b"> total\n10\n", text)
        self.assertIn(b"> total\n15\n", text)

    def test_trace_works_inside(self):
        r = session(["with trace", "integer t", "trace(1)", 'for j = 1 to 2 do t = j puts(1, "step\\n") end for',
                     b"q", "t"])
        text = r.text()
        self.assertIn(b"t = j", text)  # the source on the trace screen
        self.assertIn(b"> t\n2\n", text)
        self.assertEqual(r.status, 0)

    def test_the_profile_is_written_at_the_end(self):
        r = session(["with profile", "integer c", "c = 0", "for k = 1 to 3 do c += k end for", "c"])
        self.assertIn(b"> c\n6\n", r.text())
        self.assertIn(b"c += k", r.file("ex.pro"))


if __name__ == "__main__":
    unittest.main()
