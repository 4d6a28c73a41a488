#!/usr/bin/python3
"""Writes the .xls fixtures of the workbook and type library tests.

Run once with Debian's python3-xlwt (apt-get install python3-xlwt):
    /usr/bin/python3 tests/data/typelib/make_xls.py
The .xls files are committed; the tests write their .xlsx twins themselves from the same
*.cells sources.

A .cells source holds sheets: a line "=Name" starts a sheet, every other non-empty line that
does not begin with "//" is one row of tab-separated cells. A cell "#2.5" is a number, "?1" and
"?0" are Booleans, "~" is an empty cell, "_" is a text holding one blank; anything else is a
text as written.
"""
import datetime
import os

import xlwt

HERE = os.path.dirname(os.path.abspath(__file__))


def parse_cells(path):
    sheets = []
    with open(path, encoding="utf-8") as f:
        for line in f.read().split("\n"):
            if line.startswith("//") or line == "":
                continue
            if line.startswith("="):
                sheets.append((line[1:], []))
                continue
            sheets[-1][1].append(line.split("\t"))
    return sheets


def write_cell(ws, r, c, token):
    if token == "~":
        return
    if token == "_":
        ws.write(r, c, " ")
    elif token.startswith("#"):
        ws.write(r, c, float(token[1:]))
    elif token in ("?1", "?0"):
        ws.write(r, c, token == "?1")
    else:
        ws.write(r, c, token)


def write_cells_file(name):
    book = xlwt.Workbook(encoding="utf-8")
    for sheet_name, rows in parse_cells(os.path.join(HERE, name + ".cells")):
        ws = book.add_sheet(sheet_name)
        for r, row in enumerate(rows):
            for c, token in enumerate(row):
                write_cell(ws, r, c, token)
    book.save(os.path.join(HERE, name + ".xls"))


def write_cells_xls():
    """Cells of every kind for the workbook reader test."""
    book = xlwt.Workbook(encoding="utf-8")
    ws = book.add_sheet("Kabels")
    ws.write(0, 0, "NAME ")
    ws.write(0, 1, 2.5)
    ws.write(0, 2, -3)
    ws.write(1, 0, True)
    ws.write(2, 0, 123456789012)
    date_style = xlwt.easyxf(num_format_str="YYYY-MM-DD")
    ws.write(3, 1, datetime.date(2020, 3, 2), date_style)
    other = book.add_sheet("Zwaar öß")
    other.write(4, 1, "€ 5")
    book.save(os.path.join(HERE, "cells.xls"))


if __name__ == "__main__":
    write_cells_xls()
    for entry in sorted(os.listdir(HERE)):
        if entry.endswith(".cells"):
            write_cells_file(entry[: -len(".cells")])
