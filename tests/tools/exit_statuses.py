#!/usr/bin/env python3
"""Keeps what the documents say of exit statuses in step with the programs.

Every passage of the pages (README.md, docs/*.md), the man pages' own parts (share/man/*.h2m) and
the programs' --help (of which the man pages are made) that gives an exit status is found by its
words ("exit status 1", "status 2", "Afsluitstatus: 0 ...; 1 ...", a row of the table of statuses)
and must stand in the table PASSAGES below, with for each status it gives a command that ends
with that status. The test fails when
  - a page gives a status that no entry of its passage has a command for (a new or changed
    sentence: add the command that shows it);
  - an entry's passage is no longer on its page (the sentence changed or went: follow it);
  - a command ends with another status than the page says (the program or the page is wrong).
Each distinct command runs once, in a scratch folder with a copy of the samples, the Dutch texts
(LANG=nl_NL.UTF-8) and no display. A status that only a fault inside the program gives (out of
memory while a result is handed on) is produced by the in-process test an entry names instead.
Commands of programs that this build does not have (the windows' kelvo and kelvo-view without the
GUI) are not run, and the help of such a program is not read.

Usage: exit_statuses.py BUILD_DIR SOURCE_DIR
"""

import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

RATE = "build/release/tools/kelvo-rate"
MACRO = "build/release/tools/kelvo-macro"
VIEW = "build/release/tools/kelvo-view"
VALIDATION = "build/release/tools/kelvo-validation"
KELVO = "build/release/kelvo"
NO_DISPLAY = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "
ONE = "examples/enkel_circuit_in_grond.kln"  # partial drying: no heat map
THREE = "examples/drie_circuits_onderlinge_opwarming.kln"
CHANGED = "examples/drie_circuits_gewijzigd.kln"
MACRO_SAMPLE = "examples/circuits_overzicht.kmc"

# Files the commands use, made in the scratch folder before they run.
SETUP = r"""
printf 'K2.4\r\nNETWORK\r\n\0' > nul.kln
printf 'IF(\n' > broken.kmc
mkdir -p validation && printf 'NOT A LOCATION\n' > validation/case_1.kln
cp examples/enkel_circuit_in_grond.kln own.kln
head -c 2000000 /dev/zero | tr '\0' '1' > big.txt
printf "TFOPENFORWRITE(1, 'self.kmc', ';')\nTFCLOSE(1)\n" > self.kmc
cp examples/drie_circuits_onderlinge_opwarming.kln kept.kln && mkdir kept.~kln
"""

# The commands, by what they show.
C = {
    "rate done": f"{RATE} {THREE}",
    "rate help": f"{RATE} --help",
    "rate not read": f"{RATE} missing.kln",
    "rate refused file": f"{RATE} nul.kln",
    "rate unknown option": f"{RATE} --bogus {ONE}",
    "rate empty argument": f"{RATE} ''",
    "rate bad KELVO_THREADS": f"KELVO_THREADS=0 {RATE} {ONE} {THREE}",
    "rate output over its input": f"{RATE} -o own.kln own.kln",
    "rate one location only": f"{RATE} --save out.kln {ONE} {THREE}",
    "rate output lost": f"{RATE} {THREE} > /dev/full",
    "rate heat map refused": f"{RATE} --heatmap map.tsv {ONE}",
    "rate heat map not written": f"{RATE} --heatmap no/such/folder/map.tsv {THREE}",
    "rate heat map without calculation": f"{RATE} --heatmap map.tsv --no-calc {THREE}",
    "rate heat map into the results":
        f"{RATE} --format json --heatmap /dev/stdout {THREE}",
    "rate profile too large": f"{RATE} --daily-cycle big.txt {THREE}",
    "rate analysis of no circuit": f"{RATE} --circuit Nobody --step-load 200:350:24 {ONE}",
    "rate step without steady state":
        f"{RATE} --circuit 'Voeding wijk Noord' --step-load 200:5000:24 {ONE}",
    "rate analysis without calculation":
        f"{RATE} --circuit 'Voeding wijk Noord' --step-load 200:350:24 --no-calc {ONE}",
    "rate report not written": f"{RATE} --report docx -o no/such/folder/r.docx {THREE}",
    "rate compare": f"{RATE} --compare {CHANGED} {THREE}",
    "rate compare not read": f"{RATE} --compare missing.kln {THREE}",
    "rate difference workbook not saved":
        f"{RATE} --difference-workbook no/such/folder/d.xlsx --compare {CHANGED} {THREE}",
    "rate serial without compare": f"{RATE} --serial {THREE}",
    "rate two-zone": f"{RATE} --two-zone",
    "rate two-zone refused value": f"{RATE} --two-zone --circuit 'Circuit A2' {THREE} GLG=50",
    "rate two-zone without margin":
        f"{RATE} --two-zone kabel=1-aderig configuratie=driehoek T1=0.45 T3=0.08 lambda1=0.2 "
        "De=100 s1=0.2 L=1.0 Wd=0.5 theta_omg=150 theta_gel=90 GLG=3.0 g_nat=1.0 g_droog=2.5",
    "rate two-zone unknown name": f"{RATE} --two-zone bogus=1",
    "rate save without its backup": f"{RATE} --no-calc --save kept.kln {THREE}",
    "macro ran": f"{MACRO} --location {THREE} {MACRO_SAMPLE}",
    "macro did not run": f"{MACRO} --location {THREE} broken.kmc",
    "macro no macro": f"{MACRO}",
    "macro output lost": f"{MACRO} --location {THREE} {MACRO_SAMPLE} > /dev/full",
    "macro not saved": f"{MACRO} --location {THREE} --save no/such/folder/x.kln {MACRO_SAMPLE}",
    "macro writes over its macro": f"{MACRO} self.kmc",
    # Out of memory: the test narrows the address space until the run fails.
    "macro broke off":
        "test:tests/tools/toolfiles_test.cpp:ToolFilesTest, AMacroOutOfMemoryKeepsTheEarlierFile",
    "validation done": f"{VALIDATION} > page.md",
    "validation problem": f"{VALIDATION} --data validation > page.md",
    "validation usage": f"{VALIDATION} --bogus",
    "validation page lost": f"{VALIDATION} > /dev/full",
    "view drawn": f"{VIEW} --png picture.png {THREE}",
    "view not read": f"{VIEW} --png picture.png missing.kln",
    "view no file": f"{VIEW}",
    "view picture not written": f"{VIEW} --png no/such/folder/p.png {THREE}",
    "view no display": NO_DISPLAY + f"{VIEW} {THREE}",
    "kelvo version": f"{KELVO} --version",
    "kelvo unknown option": f"{KELVO} --bogus",
    "kelvo help not written": f"{KELVO} --help > /dev/full",
    "kelvo no display": NO_DISPLAY + f"{KELVO}",
    # Out of memory while a result is handed on: the batch's test makes an allocation fail there.
    "rate broke off": "test:tests/tools/ratebatch_test.cpp:RateBatchRun, AnErrorHandingOverEndsTheRun",
    # Workers of the task scheduler that cannot be started: the test narrows the address space.
    "rate workers not started":
        "test:tests/tools/toolfiles_test.cpp:ToolFilesTest, ARunWhoseWorkersCannotStartKeepsTheEarlierOutput",
}

# page, a piece of the passage (unique on the page, spaces as they come), and per status the
# command that gives it; where a passage gives several statuses, also the words that name what the
# command shows, which must stand with that status's number (from it to the next number).
PASSAGES = [
    ("docs/formats.md", "Saving a location replaces its file in one rename",
     {3: "rate save without its backup"}),
    ("docs/driver.md", "both on standard output with exit status 0", {0: "rate help"}),
    ("docs/driver.md", "the usage line on standard error, with exit status 2",
     {2: "rate unknown option"}),
    ("docs/driver.md", "| 0 | done: everything read and calculated", {0: "rate done"}),
    ("docs/driver.md", "| 1 | a location (or the type library", {1: "rate not read"}),
    ("docs/driver.md", "| 2 | usage: an unknown option", {2: "rate unknown option"}),
    ("docs/driver.md", "| 3 | `kelvo` and `kelvo-view`: no display", {3: "rate output lost"}),
    ("docs/driver.md", "| 4 | `kelvo-rate`: the run broke off", {4: "rate broke off"}),
    ("docs/driver.md", "were unknown options before (status 2)", {2: "rate unknown option"}),
    ("docs/driver.md", "Exit status 0 on success, 1 when reading or a calculation failed",
     {0: ("rate done", "success"), 1: ("rate not read", "reading"),
      2: ("rate unknown option", "bad arguments"), 3: ("rate output lost", "output was lost"),
      4: ("rate broke off", "broke off")}),
    ("docs/driver.md", "An empty argument is refused (status 2)", {2: "rate empty argument"}),
    ("docs/driver.md", "A clash ends the run with status 2",
     {2: "rate output over its input", 3: ("macro writes over its macro", "kelvo-macro")}),
    ("docs/driver.md", "is refused with a message that names the limit",
     {1: ("rate refused file", "for that location"), 2: ("rate profile too large", "bad profile"),
      4: "rate broke off"}),
    ("docs/driver.md", "is refused with status 2 unless `-j` is given",
     {2: "rate bad KELVO_THREADS"}),
    ("docs/driver.md", "the run ends with status 2 before anything is read or written",
     {2: "rate one location only"}),
    ("docs/driver.md", "ends the run with its message and status 4",
     {3: ("rate output lost", "3"), 4: ("rate broke off", "4")}),
    ("docs/driver.md", "for want of memory ends the run with status 4 and the reason",
     {4: "rate workers not started"}),
    ("docs/driver.md", "so it is refused (exit status 1, no file)", {1: "rate heat map refused"}),
    ("docs/driver.md", "`--heatmap MAP.tsv` computes, after the temperatures",
     {2: ("rate heat map into the results", "--format json"),
      3: ("rate heat map not written", "leaves the table")}),
    ("docs/driver.md", "Exit status 1 also when a point of the map could not be calculated",
     {1: ("rate heat map refused", "point of the map"),
      2: ("rate heat map without calculation", "--no-calc"),
      3: ("rate heat map not written", "cannot be written")}),
    ("docs/driver.md", "and the exit status is 1. The summary row `Laatste`",
     {1: "rate step without steady state"}),
    ("docs/driver.md", "Exit status 1 when the circuit is not found",
     {1: ("rate analysis of no circuit", "circuit is not found"),
      2: ("rate analysis without calculation", "--no-calc")}),
    ("docs/driver.md", "a report that could not be written (status 3, with the reason)",
     {3: "rate report not written"}),
    ("docs/driver.md", "Exit status 0 after a comparison",
     {0: ("rate compare", "after a comparison"), 1: ("rate compare not read", "not read"),
      2: ("rate serial without compare", "bad arguments"),
      3: ("rate difference workbook not saved", "workbook was not saved")}),
    ("docs/driver.md", "the other results are printed and the exit status is 1",
     {1: "rate two-zone refused value"}),
    ("docs/driver.md", "Inputs without a margin for the conductor's losses",
     {1: "rate two-zone without margin"}),
    ("docs/driver.md", "Exit status 0 when the inputs were accepted",
     {0: ("rate two-zone", "inputs were accepted"),
      1: ("rate two-zone refused value", "value was refused"),
      2: ("rate two-zone unknown name", "unknown name")}),
    ("docs/driver.md", "Exit status 0 when every file was read",
     {0: ("view drawn", "every file was read"), 1: ("view not read", "one was not"),
      2: ("view no file", "no file"), 3: ("view picture not written", "the picture")}),
    ("docs/driver.md", "Exit status 0 when every case was computed",
     {0: ("validation done", "every case was computed"),
      1: ("validation problem", "not read or not calculated"),
      2: ("validation usage", "bad argument"),
      3: ("validation page lost", "could not be written")}),
    ("docs/macros.md", "Exit status 0 when the macro ran",
     {0: ("macro ran", "macro ran"), 1: ("macro did not run", "did not"),
      2: ("macro no macro", "bad"), 3: ("macro not saved", "did not save"),
      4: ("macro broke off", "want of memory")}),
    ("docs/commands.md", "option is refused with status 2", {2: "kelvo unknown option"}),
    ("docs/building.md", "`kelvo-rate` refuses any other value with status 2",
     {2: "rate bad KELVO_THREADS"}),
    ("docs/building.md", "`kelvo` without a display (status 3)", {3: "kelvo no display"}),
    ("share/man/kelvo.h2m", "Without a display kelvo ends with exit status 3",
     {3: "kelvo no display"}),
    ("share/man/kelvo-macro.h2m", "0 the macro ran; 1 it did not run",
     {0: ("macro ran", "macro ran"), 1: ("macro did not run", "did not run"),
      2: ("macro no macro", "bad arguments"), 3: ("macro not saved", "--save did not save"),
      4: ("macro broke off", "want of memory")}),
    ("share/man/kelvo-view.h2m", "0 every file was read; 1 a file was not read",
     {0: ("view drawn", "every file was read"), 1: ("view not read", "was not read"),
      2: ("view no file", "bad arguments"),
      3: ("view picture not written", "the picture")}),
    ("kelvo-rate --help", "Exit status: 0 done;",
     {0: ("rate done", "done"), 1: ("rate not read", "not read"),
      2: ("rate unknown option", "invalid arguments"), 3: ("rate output lost", "output lost"),
      4: ("rate broke off", "broke off")}),
    ("kelvo-macro --help", "Afsluitstatus: 0 de macro liep",
     {0: ("macro ran", "macro liep"), 1: ("macro did not run", "liep niet"),
      2: ("macro no macro", "ongeldige"), 3: ("macro not saved", "opslaan"),
      4: ("macro broke off", "onvoldoende geheugen")}),
    ("kelvo-validation --help", "Exit status: 0 every case computed",
     {0: ("validation done", "every case computed"), 1: ("validation problem", "a problem"),
      2: ("validation usage", "usage"), 3: ("validation page lost", "could not be written")}),
    ("kelvo-view --help", "Afsluitstatus: 0 elk bestand gelezen",
     {0: ("view drawn", "elk bestand gelezen"), 1: ("view not read", "niet gelezen"),
      2: ("view no file", "ongeldige"), 3: ("view picture not written", "niet geschreven")}),
    ("kelvo --help", "Exit status: 0 done; 1 the output not written",
     {0: ("kelvo version", "done"), 1: ("kelvo help not written", "output not written"),
      2: ("kelvo unknown option", "invalid arguments"), 3: ("kelvo no display", "no display")}),
]

# The programs of the build whose --help is read, with the locale the man page is made in.
HELPS = {"kelvo-rate --help": "tools/kelvo-rate", "kelvo-macro --help": "tools/kelvo-macro",
         "kelvo-validation --help": "tools/kelvo-validation", "kelvo-view --help": "tools/kelvo-view",
         "kelvo --help": "kelvo"}


def squeeze(text):
    return " ".join(text.split())


def markdown_passages(text):
    """Paragraphs and table rows; code blocks, headings and marks left out."""
    passages, paragraph = [], []
    for line in text.split("\n"):
        if line.startswith("|") or line.strip() == "" or line.startswith("    ") or \
                line.startswith("#") or line.startswith("<!--"):
            if paragraph:
                passages.append(squeeze(" ".join(paragraph)))
                paragraph = []
            if line.startswith("|"):
                passages.append(squeeze(line))
            continue
        paragraph.append(line)
    if paragraph:
        passages.append(squeeze(" ".join(paragraph)))
    return passages


def roff_passages(text):
    """The paragraphs of a help2man include file, its font changes and escapes taken out; a
    sub-heading opens the paragraph under it ("Exit status: 0 ...")."""
    text = re.sub(r"\\f[BRIP]", "", text).replace("\\-", "-")
    passages, paragraph = [], []
    for line in text.split("\n"):
        if line.startswith(".SS"):
            if paragraph:
                passages.append(squeeze(" ".join(paragraph)))
            paragraph = [line[3:].strip().strip('"') + ":"]
            continue
        if line.startswith("[") or line.startswith(".") or line.strip() == "":
            if paragraph:
                passages.append(squeeze(" ".join(paragraph)))
                paragraph = []
            continue
        paragraph.append(line)
    if paragraph:
        passages.append(squeeze(" ".join(paragraph)))
    return passages


def help_passages(text):
    return [squeeze(p) for p in re.split(r"\n\s*\n", text) if p.strip()]


WORD = r"(?:exit status|afsluitstatus|status(?:es)?)"
# A number that does not stand for a status: a range, a count, a size.
NOT_A_STATUS = r"(?!\s*(?:to|or|and|of|per|tot|van|x|%|MiB|KiB|ms|s|h|A|K|m|mm)\b)"


def statuses_in(passage, in_status_table):
    """The statuses a passage gives, each with the words it goes with: a number right after a
    status word ("exit status 1", "status 2", "Afsluitstatus: 0"), the further items of such a
    list in the same sentence ("..., 1 when ...; 2 ..."), and the first cell of a row of the
    table of statuses. Where a passage gives several statuses, each goes with the words from its
    number to the next one's; where it gives one, with the whole passage."""
    places = []
    for m in re.finditer(WORD + r"(?: is| of)?:?\s+(\d)\b", passage, re.I):
        places.append((m.start(1), int(m.group(1))))
    for m in re.finditer(WORD + r":?\s+\d\b[^.]*", passage, re.I):
        for item in re.finditer(r"[,;:]\s+(\d)\b" + NOT_A_STATUS, m.group(0)):
            places.append((m.start() + item.start(1), int(item.group(1))))
    row = re.match(r"\|\s*(\d)\s*\|", passage)
    if row and in_status_table:
        places.append((row.start(1), int(row.group(1))))
    places = sorted(set(places))
    found = {}
    if len({status for _, status in places}) == 1:
        found[places[0][1]] = [passage]
        return found
    for n, (at, status) in enumerate(places):
        end = places[n + 1][0] if n + 1 < len(places) else len(passage)
        found.setdefault(status, []).append(passage[at:end])
    return found


def pages_of(build, source):
    """Each page's passages, with whether it is a row of the table of statuses."""
    pages = {}
    for path in ["README.md"] + sorted(glob.glob("docs/*.md", root_dir=source)):
        with open(os.path.join(source, path), encoding="utf-8") as f:
            text = f.read()
        passages = markdown_passages(text)
        table = False
        marked = []
        for passage in passages:
            if passage.startswith("|"):
                table = table or re.match(r"\|\s*status\s*\|", passage) is not None
            else:
                table = False
            marked.append((passage, table))
        pages[path] = marked
    for path in sorted(glob.glob("share/man/*.h2m", root_dir=source)):
        with open(os.path.join(source, path), encoding="utf-8") as f:
            pages[path] = [(p, False) for p in roff_passages(f.read())]
    for page, program in HELPS.items():
        exe = os.path.join(build, program)
        if not os.path.exists(exe):
            continue
        env = dict(os.environ, LANG="C.UTF-8", QT_QPA_PLATFORM="offscreen",
                   ASAN_OPTIONS="detect_leaks=0")
        env.pop("LC_ALL", None)
        env.pop("LC_MESSAGES", None)
        text = subprocess.run([exe, "--help"], stdout=subprocess.PIPE, env=env, timeout=120,
                              check=False).stdout.decode("utf-8")
        pages[page] = [(p, False) for p in help_passages(text)]
    return pages


def available(command, build):
    for program in (RATE, MACRO, VIEW, VALIDATION, KELVO):
        if program in command and not os.path.exists(
                os.path.join(build, program[len("build/release/"):])):
            return False
    return True


def run_all(build, source, names):
    """The status of each named command: a number, or a text saying why it has none."""
    folder = tempfile.mkdtemp(prefix="kelvo_exit_statuses_")
    try:
        os.makedirs(os.path.join(folder, "build"))
        os.symlink(build, os.path.join(folder, "build", "release"))
        shutil.copytree(os.path.join(source, "examples"), os.path.join(folder, "examples"))
        env = {k: v for k, v in os.environ.items()
               if not k.startswith("LC_") and k not in ("LANG", "LANGUAGE")}
        env.update(LANG="nl_NL.UTF-8", QT_QPA_PLATFORM="offscreen", TMPDIR=folder,
                   HOME=folder)
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
        subprocess.run(["bash", "-c", SETUP], cwd=folder, env=env, check=True)
        results = {}
        for name in names:
            command = C[name]
            if command.startswith("test:"):
                path, test = command[len("test:"):].split(":", 1)
                with open(os.path.join(source, path), encoding="utf-8") as f:
                    results[name] = ("produced by the test " + test) if test in f.read() \
                        else "no test " + test + " in " + path
                continue
            done = subprocess.run(["bash", "-c", command], cwd=folder, env=env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                  timeout=600, check=False)
            results[name] = (done.returncode, done.stderr.decode("utf-8", "replace")[-300:])
        return results
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    build, source = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    problems = []
    pages = pages_of(build, source)
    # Every passage that gives a status has its entries, and they give the same statuses.
    for page, passages in pages.items():
        for passage, in_table in passages:
            given = statuses_in(passage, in_table)
            entries = [e for e in PASSAGES if e[0] == page and squeeze(e[1]) in passage]
            claimed = {}
            for entry in entries:
                claimed.update(entry[2])
            if given and not entries:
                problems.append("%s gives status %s with no command that shows it: \"%s\"" % (
                    page, ", ".join(map(str, sorted(given))), passage[:160]))
            elif entries and set(given) != set(claimed):
                problems.append("%s gives status %s, its entry shows %s: \"%s\"" % (
                    page, sorted(given), sorted(claimed), passage[:160]))
            for status, claim in claimed.items():
                # The words that name what the command shows go with the status it gives.
                if isinstance(claim, tuple) and status in given and not any(
                        claim[1] in words for words in given[status]):
                    problems.append("%s: \"%s\" does not go with status %d in \"%s\"" % (
                        page, claim[1], status, passage[:160]))
    # Every entry's passage is still on its page, once.
    for page, piece, _ in PASSAGES:
        if page not in pages:
            if page.endswith("--help"):
                continue  # a program this build does not have
            problems.append("no page " + page)
            continue
        found = sum(1 for passage, _ in pages[page] if squeeze(piece) in passage)
        if found != 1:
            problems.append("%s: \"%s\" is in %d passages, not one" % (page, piece, found))
    # Every command gives the status its passages say, each run once.
    wanted = {}
    for page, piece, claims in PASSAGES:
        for status, claim in claims.items():
            name = claim[0] if isinstance(claim, tuple) else claim
            wanted.setdefault(name, set()).add(status)
    names = [n for n in wanted if available(C[n], build)]
    results = run_all(build, source, names)
    for name in sorted(wanted):
        if name not in results:
            print("not run (its program is not in this build): %s" % C[name])
            continue
        result = results[name]
        if isinstance(result, str):
            if result.startswith("no test"):
                problems.append("%s: %s" % (name, result))
            else:
                print("status %s: %s" % (sorted(wanted[name]), result))
            continue
        status, err = result
        if len(wanted[name]) != 1 or status not in wanted[name]:
            problems.append("%s ended with status %d, the pages say %s\n    %s\n    %s" % (
                name, status, sorted(wanted[name]), C[name], err.strip().replace("\n", "\n    ")))
        else:
            print("status %d: %s" % (status, C[name]))
    for problem in problems:
        print("FAIL: " + problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
