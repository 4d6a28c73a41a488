#!/usr/bin/env python3
"""The checks of scripts/doc_transcripts.py on small pages: a page passes only when every example
of a command with its output is a transcript that is compared with what the commands print.

Usage: doc_transcripts_test.py BUILD_DIR   (a build folder with tools/kelvo-rate)
"""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                      "doc_transcripts.py")
BUILD = None

# A page, whether --check passes it, and what its output must say when it does not.
CASES = [
    ("a marked transcript that the shell prints as shown",
     "Text.\n\n<!-- transcript -->\n\n    $ echo hi\n    hi\n", True, ""),
    ("a marked transcript whose output differs",
     "<!-- transcript -->\n\n    $ echo hi\n    ho\n", False, "-    ho"),
    ("an example of a command with its output and no mark",
     "Text.\n\n    $ echo hi\n    hi\n\nMore.\n", False, "without a line <!-- transcript -->"),
    ("a second example without a mark after a marked one",
     "<!-- transcript -->\n\n    $ echo a\n    a\n\nText.\n\n    $ echo b\n    b\n", False,
     "at line 8"),
    ("a mark with prose under it", "<!-- transcript -->\n\nprose\n", False,
     "has no block of commands"),
    ("a mark over a block that is no command", "<!-- transcript -->\n\n    usage: x\n", False,
     "has no block of commands"),
    ("a mark that keeps every command", "<!-- transcript: keep -->\n\n    $ echo hi\n    ho\n",
     False, "nothing of it is compared"),
    ("a mark written so that the script would not see it",
     "<!--transcript-->\n\n    $ echo hi\n    hi\n", False, "is no transcript mark"),
    ("a mark with more rules than commands",
     "<!-- transcript: ; fields=2 -->\n\n    $ echo hi\n    hi\n", False, "2 rules for 1"),
    ("a usage block without commands and without a mark",
     "Usage:\n\n    build/release/tools/kelvo-rate [OPTION]... FILE\n", True, ""),
    ("a CR LF line end shown as a terminal shows it",
     "<!-- transcript -->\n\n    $ printf 'a\\r\\nb\\r\\n'\n    a\n    b\n", True, ""),
]


class DocTranscriptChecks(unittest.TestCase):
    def test_pages(self):
        for name, text, passes, said in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                page = os.path.join(folder, "page.md")
                with open(page, "w", encoding="utf-8") as f:
                    f.write(text)
                done = subprocess.run([sys.executable, SCRIPT, "--check", "--build", BUILD, page],
                                      stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                      text=True, timeout=120)
                self.assertEqual(done.returncode == 0, passes, done.stdout)
                self.assertIn(said, done.stdout)
                with open(page, encoding="utf-8") as f:
                    self.assertEqual(f.read(), text, "--check wrote the page")


if __name__ == "__main__":
    BUILD = os.path.abspath(sys.argv.pop(1))
    unittest.main()
