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
messages on standard error stand among the lines as on a terminal.

A RULE shortens what a command printed, as the page shows it:
    fields=N   the first N tab-separated fields of each line, then "..." where there were more
    lines=R,R  only these lines (1-based ranges "A-B", single lines, "$" the last), a line "..."
               where lines were left out
    keep       the command is not run and its lines stay as they are (its output depends on
               files the reader has, not on the samples)
An empty RULE shows everything.

Usage:
    scripts/doc_transcripts.py [--build DIR] [--check] FILE.md...
Without --check the pages are rewritten; with --check nothing is written and the exit status is 1
when a page differs from what the programs print, with the first difference of each.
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
        self.status = 0

    def run(self, command):
        # The status of the command before is the one `$?` gives.
        script = "(exit %d); %s" % (self.status, command)
        # Standard output line by line, as to a terminal, so that it interleaves with the
        # messages on standard error as a user sees them.
        done = subprocess.run(["stdbuf", "-oL", "bash", "-c", script], cwd=self.folder, env=self.env,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=600)
        self.status = done.returncode
        text = done.stdout.decode("utf-8")
        lines = text.split("\n")
        if lines and lines[-1] == "":
            lines.pop()
        return lines

    def close(self):
        shutil.rmtree(self.folder, ignore_errors=True)


def regenerate(path, build, root):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    out = []
    i = 0
    while i < len(lines):
        out.append(lines[i])
        match = MARK.match(lines[i])
        i += 1
        if not match:
            continue
        rules = [s.strip() for s in (match.group(1) or "").split(";")]
        # The block, after any empty lines.
        while i < len(lines) and lines[i].strip() == "":
            out.append(lines[i])
            i += 1
        end = block_end(lines, i)
        commands = commands_of(lines[i:end])
        shell = Shell(build, root)
        try:
            for number, (text, old) in enumerate(commands):
                rule = parse_rule(rules[number] if number < len(rules) else "")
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


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default="build/release",
                        help="the build folder whose programs are run (default build/release)")
    parser.add_argument("--check", action="store_true",
                        help="write nothing; exit status 1 when a page differs")
    parser.add_argument("pages", nargs="+")
    args = parser.parse_args()
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    build = os.path.abspath(args.build)
    if not os.path.isfile(os.path.join(build, "tools", "kelvo-rate")):
        sys.exit("no kelvo-rate in %s/tools: build it first" % build)
    differ = False
    for page in args.pages:
        before, after = regenerate(page, build, root)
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
    if differ:
        print("\nThe pages differ from what the programs print. Regenerate them with "
              "scripts/make_docs.sh.")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
