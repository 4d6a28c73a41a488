#!/usr/bin/env python3
"""Runs the command transcripts of the documentation and writes what the programs print now.

A transcript is an indented code block right under a line

    <!-- transcript -->                      every command's whole output
    <!-- transcript: RULE; RULE; ... -->     one RULE per command of the block, in order

Its lines that start with "$ " are commands (a line ending in a backslash goes on in the next
one); the lines after a command are what it printed, standard output and standard error as one
stream. All commands of a block run one after another in one bash, in a scratch folder where
build/release/ is the build folder given and examples/ the samples, with the Dutch texts of the
programs (LANG=nl_NL.UTF-8), so that `echo $?` and files written by one command and read by the
next work as a user sees them; standard output is line-buffered (stdbuf -oL), so that the
messages on standard error stand among the lines as on a terminal. The temporary folder (TMPDIR)
lies in the scratch folder too, so that what the programs put there goes with it.

Every example of a command with what it printed is written this way, as an indented block whose
commands start with "$ ", and stands under a mark. A page is refused (exit status 1, in both
modes) when such a block has no mark, when a line that looks like a mark is none, when a mark has
no block of commands under it, gives more RULEs than its block has commands, or keeps every
command of its block (a block that is compared with nothing), and when a command does not end
within 600 s.

A RULE shortens what a command printed, as the page shows it:
    fields=N   the first N tab-separated fields of each line, then "..." where there were more
    lines=R,R  only these lines (1-based ranges "A-B", single lines, "$" the last), a line "..."
               where lines were left out
    keep       the command is not run and its lines stay as they are (its output depends on
               files the reader has, not on the samples)
An empty RULE shows everything.

Usage:
    scripts/doc_transcripts.py [--build DIR] [--check] [FILE.md...]
Without pages, README.md and every page of docs/. Without --check the pages are rewritten; with
--check nothing is written and the exit status is 1 when a page differs from what the programs
print, with the first difference of each.
"""

import argparse
import difflib
import os
import re
import shutil
import subprocess
import sys
import tempfile

MARK = re.compile(r"^<!-- transcript(?::(.*))? -->\s*$")
# A line that is meant as a mark, well formed or not.
MARK_LIKE = re.compile(r"^\s*<!--\s*transcript", re.IGNORECASE)
INDENT = "    "


def parse_rule(text):
    rule = {"fields": None, "lines": None, "keep": False}
    for word in text.split():
        if word == "keep":
            rule["keep"] = True
        elif word.startswith("fields="):
            rule["fields"] = int(word[len("fields="):])
        elif word.startswith("lines="):
            rule["lines"] = word[len("lines="):].split(",")
        else:
            raise ValueError("unknown transcript option: " + word)
    return rule


def shorten(lines, rule):
    if rule["lines"] is not None:
        count = len(lines)
        wanted = set()
        for part in rule["lines"]:
            def number(s):
                return count if s == "$" else int(s)
            if "-" in part:
                first, last = part.split("-", 1)
                wanted.update(range(number(first), number(last) + 1))
            else:
                wanted.add(number(part))
        shown = []
        gap = False
        for i, line in enumerate(lines, start=1):
            if i in wanted:
                if gap:
                    shown.append("...")
                    gap = False
                shown.append(line)
            else:
                gap = True
        if gap:
            shown.append("...")
        lines = shown
    if rule["fields"] is not None:
        n = rule["fields"]
        out = []
        for line in lines:
            fields = line.split("\t")
            out.append("\t".join(fields[:n] + ["..."]) if len(fields) > n else line)
        lines = out
    return lines


def block_end(lines, start):
    """The index after the indented block that starts at `start` (trailing empty lines not in it)."""
    end = start
    last = start
    while end < len(lines) and (lines[end].startswith(INDENT) or lines[end].strip() == ""):
        if lines[end].strip() != "":
            last = end + 1
        end += 1
    return last


def commands_of(block):
    """The block's commands: (command text lines, output lines) in order."""
    commands = []
    i = 0
    while i < len(block):
        line = block[i][len(INDENT):] if block[i].startswith(INDENT) else block[i].strip()
        if not line.startswith("$ "):
            if not commands:
                raise ValueError("a transcript starts with a command: " + block[i])
            commands[-1][1].append(line)
            i += 1
            continue
        text = [line]
        while text[-1].endswith("\\") and i + 1 < len(block):
            i += 1
            text.append(block[i][len(INDENT):])
        commands.append((text, []))
        i += 1
    return commands


class PageProblem(Exception):
    """A page whose transcripts cannot be compared as they stand."""


def is_command_line(line):
    return line.startswith(INDENT) and line[len(INDENT):].startswith("$ ")


def unmarked_blocks(lines):
    """The line numbers (1-based) of indented blocks with commands that stand under no mark."""
    found = []
    i = 0
    while i < len(lines):
        if MARK.match(lines[i]):
            i += 1
            while i < len(lines) and lines[i].strip() == "":
                i += 1
            i = block_end(lines, i) if i < len(lines) else i
            continue
        if lines[i].startswith(INDENT) and lines[i].strip() != "":
            end = block_end(lines, i)
            if any(is_command_line(line) for line in lines[i:end]):
                found.append(i + 1)
            i = max(end, i + 1)
            continue
        i += 1
    return found


class Shell:
    """One bash in a scratch folder, running commands one at a time."""

    def __init__(self, build, root):
        self.folder = tempfile.mkdtemp(prefix="kelvo_doc_transcripts_")
        os.makedirs(os.path.join(self.folder, "build"))
        os.symlink(os.path.abspath(build), os.path.join(self.folder, "build", "release"))
        os.symlink(os.path.join(root, "examples"), os.path.join(self.folder, "examples"))
        self.env = {k: v for k, v in os.environ.items()
                    if not k.startswith("LC_") and k not in ("LANG", "LANGUAGE")}
        self.env["LANG"] = "nl_NL.UTF-8"
        self.env["QT_QPA_PLATFORM"] = "offscreen"
        self.env["TMPDIR"] = os.path.join(self.folder, "tmp")
        os.makedirs(self.env["TMPDIR"])
        self.status = 0

    def run(self, command):
        # The status of the command before is the one `$?` gives.
        script = "(exit %d); %s" % (self.status, command)
        # Standard output line by line, as to a terminal, so that it interleaves with the
        # messages on standard error as a user sees them.
        try:
            done = subprocess.run(["stdbuf", "-oL", "bash", "-c", script], cwd=self.folder,
                                  env=self.env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                  timeout=600)
        except subprocess.TimeoutExpired as e:
            raise PageProblem("the command did not end within 600 s: " + command) from e
        self.status = done.returncode
        text = done.stdout.decode("utf-8")
        # A line ends as a terminal shows it: without the carriage return of a CR LF line end.
        lines = [line.removesuffix("\r") for line in text.split("\n")]
        if lines and lines[-1] == "":
            lines.pop()
        return lines

    def close(self):
        shutil.rmtree(self.folder, ignore_errors=True)


def regenerate(path, build, root):
    """The page's lines as they are and as the programs print them now; PageProblem when the
    page's transcripts cannot be compared as they stand."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for number, line in enumerate(lines, start=1):
        if MARK_LIKE.match(line) and not MARK.match(line):
            raise PageProblem("line %d is no transcript mark as the script reads them: %s"
                              % (number, line.strip()))
    unmarked = unmarked_blocks(lines)
    if unmarked:
        raise PageProblem("examples of a command with its output without a line "
                          "<!-- transcript --> above them, so compared with nothing, at line "
                          + ", ".join(str(number) for number in unmarked))
    out = []
    i = 0
    while i < len(lines):
        out.append(lines[i])
        match = MARK.match(lines[i])
        mark_line = i + 1
        i += 1
        if not match:
            continue
        rules = [s.strip() for s in (match.group(1) or "").split(";")]
        # The block, after any empty lines.
        while i < len(lines) and lines[i].strip() == "":
            out.append(lines[i])
            i += 1
        end = block_end(lines, i)
        if end == i or not is_command_line(lines[i]):
            raise PageProblem("the transcript mark of line %d has no block of commands under it"
                              % mark_line)
        try:
            commands = commands_of(lines[i:end])
            parsed = [parse_rule(rules[n] if n < len(rules) else "") for n in range(len(commands))]
        except ValueError as e:
            raise PageProblem("the transcript of line %d: %s" % (mark_line, e)) from e
        if len(rules) > max(len(commands), 1):
            raise PageProblem("the transcript mark of line %d gives %d rules for %d commands"
                              % (mark_line, len(rules), len(commands)))
        if all(rule["keep"] for rule in parsed):
            raise PageProblem("the transcript of line %d keeps every command: nothing of it is "
                              "compared" % mark_line)
        shell = Shell(build, root)
        try:
            for (text, old), rule in zip(commands, parsed):
                out.extend(INDENT + t if t else "" for t in text)
                if rule["keep"]:
                    shown = old
                else:
                    command = "\n".join(text)[2:]
                    shown = shorten(shell.run(command), rule)
                out.extend(INDENT + s if s else "" for s in shown)
        finally:
            shell.close()
        i = end
    return lines, out


def default_pages(root):
    """README.md and every page of docs/, as paths from the current folder."""
    docs = os.path.join(root, "docs")
    pages = [os.path.join(root, "README.md")]
    pages += sorted(os.path.join(docs, name) for name in os.listdir(docs) if name.endswith(".md"))
    return [os.path.relpath(page) for page in pages]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default="build/release",
                        help="the build folder whose programs are run (default build/release)")
    parser.add_argument("--check", action="store_true",
                        help="write nothing; exit status 1 when a page differs")
    parser.add_argument("pages", nargs="*",
                        help="the pages (default: README.md and every page of docs/)")
    args = parser.parse_args()
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    build = os.path.abspath(args.build)
    if not os.path.isfile(os.path.join(build, "tools", "kelvo-rate")):
        sys.exit("no kelvo-rate in %s/tools: build it first" % build)
    differ = False
    problems = False
    for page in args.pages or default_pages(root):
        try:
            before, after = regenerate(page, build, root)
        except PageProblem as e:
            print("%s: %s" % (page, e))
            problems = True
            continue
        if before == after:
            continue
        if args.check:
            differ = True
            diff = difflib.unified_diff(before, after, page + " (the page)",
                                        page + " (the programs now)", n=2, lineterm="")
            print("\n".join(list(diff)[:60]))
        else:
            with open(page, "w", encoding="utf-8") as f:
                f.write("\n".join(after))
            print("rewritten:", page)
    if problems:
        print("\nMark every example of a command with its output as a transcript "
              "(scripts/doc_transcripts.py says how).")
    if differ:
        print("\nThe pages differ from what the programs print. Regenerate them with "
              "scripts/make_docs.sh.")
    return 1 if problems or differ else 0


if __name__ == "__main__":
    sys.exit(main())
