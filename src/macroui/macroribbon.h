#pragma once

// The ribbon of the macro editor: its command table (ids 2000 to 2023, registered under
// "Ma_APPLICATION") and its layout: an application menu with the file commands beside the
// recent macro files, a quick access toolbar with save, undo and redo, the help button, and one
// tab "Start" with the groups Klembord, Bewerken and Uitvoeren.

#include "ribbon/ribboncommands.h"
#include "ribbon/ribbonlayout.h"

#include <span>
#include <string_view>

namespace kelvo {

namespace macroribbon {
inline constexpr int TabStart = 2000;
inline constexpr int GroupBewerken = 2001;
inline constexpr int GroupKlembord = 2002;
inline constexpr int GroupUitvoeren = 2003;
inline constexpr int Undo = 2004;
inline constexpr int Redo = 2005;
inline constexpr int Open = 2006;
inline constexpr int Save = 2007;
inline constexpr int Info = 2008;
inline constexpr int Help = 2009;
inline constexpr int Recent = 2010;
inline constexpr int Exit = 2011;
inline constexpr int QAT = 2012;
inline constexpr int Options = 2013;
inline constexpr int Cut = 2014;
inline constexpr int Copy = 2015;
inline constexpr int Paste = 2016;
inline constexpr int SaveAs = 2017;
inline constexpr int New = 2018;
inline constexpr int Print = 2019;
inline constexpr int Zoeken = 2020;
inline constexpr int Vervangen = 2021;
inline constexpr int SelectAll = 2022;
inline constexpr int Uitvoeren = 2023;
} // namespace macroribbon

inline constexpr std::string_view MacroRibbonApplicationName = "Ma_APPLICATION";

// The 24 commands in registration order.
std::span<const RibbonCommandDef> MacroRibbonCommandTable();
// Registers the table under MacroRibbonApplicationName (once).
void RegisterMacroRibbonCommands();
// The layout of the editor's ribbon.
const RibbonLayout &MacroRibbonLayout();

} // namespace kelvo
