#pragma once

// What the macro editor knows of the language besides the interpreter: the statement keywords
// it colours, the properties it offers after an object kind word and a dot, the parameter hint
// of a statement, the words that open and close a foldable block, and the ready-made snippets of
// its code list. Plain data; the interpreter does not use it.

#include "model/data.h"

#include <span>
#include <string>
#include <string_view>

namespace kelvo {

// The 70 statement keywords in lower case, "set" first and "createdir" last.
void FillMacroKeywords(TStringList &list);

// The completion lines ("property Name: Text", ...) of an object kind word (any letter case):
// the property groups of its kind in their order; no lines for OBJECT or a word that names no
// kind.
void MacroPropertyList(std::string_view kindWord, TStringList &list);

// The parameter hint of a statement keyword written in upper case (compared exactly), and of
// COLOR; the empty text for a statement without hint and for any other word.
void MacroParameterHint(std::string_view keyword, std::string &hint);

// Every hint text MacroParameterHint can give, each once; the editor shows a hint translated
// in the context "MacroHint".
std::span<const std::string_view> MacroHintTexts();

// The words (lower case) that open a foldable block, and those that close one.
std::span<const std::string_view> MacroBlockOpeners();
std::span<const std::string_view> MacroBlockClosers();

// One snippet of the code list: its caption (Dutch, translated where shown, context
// "MacroEditor") and its code lines.
struct MacroSnippet {
    std::string_view Caption;
    std::span<const std::string_view> Lines;
};

// The fifteen snippets the code list starts with.
std::span<const MacroSnippet> MacroSnippets();

} // namespace kelvo
