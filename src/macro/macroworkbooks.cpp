/*
 * Carries out the macro statements that open, read, fill, copy, save and close workbooks. Numbers
 * 1 to 9 stand for slots holding files opened from disk, at index number - 1; number 0 is one
 * workbook that is made when a statement first needs it. An executor as a rule evaluates its
 * parameters, turns the number into a MacroWorkbookTarget, selects the sheet, and then does the
 * work under GuardWorkbook. The first error goes into step.Err and ends the statement. Changes set
 * a flag on the slot or on workbook 0, and closing uses that flag to decide whether a file must be
 * written.
 */
#include "macro/macroworkbooks.h"

#include "base/numberformat.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "macro/macroassign.h"
#include "macro/macroerrors.h"
#include "macro/macroeval.h"
#include "macro/macroslots.h"
#include "macro/macroworkbookutil.h"
#include "model/opties.h"
#include "reports/exporteren.h"
#include "workbook/xlsutils.h"
#include "workbook/xlsxpackage.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <new>
#include <system_error>

namespace kelvo {

namespace {

namespace fs = std::filesystem;

// Just the text is lowered, so the suffix has to be passed in lower case: ".xls" can match
// "A.XLS", but a suffix ".XLS" would match nothing.
bool EndsWithIgnoreCase(const std::string &text, std::string_view suffix)
{
    return LowerStr(text).ends_with(suffix);
}

// Lowers no more than the first prefix.size() characters, so a long cell text is not converted
// whole. The prefix itself must be in lower case.
bool StartsWithIgnoreCase(const std::string &text, std::string_view prefix)
{
    return text.size() >= prefix.size() && LowerStr(text.substr(0, prefix.size())) == prefix;
}

void AddRunMessage(MacroContext &context, std::string message)
{
    // RunMessages is optional; without it the message is dropped.
    if (context.RunMessages != nullptr)
        context.RunMessages->push_back(std::move(message));
}

// Saves a slot's workbook under the name. The .xls format is never written: a workbook read from
// one is saved only as a new .xlsx, and no workbook under a name ending in ".xls". A file that
// could not be written is noted as such.
bool SaveSlot(MacroContext &context, MacroWorkbookSlot &slot, const std::string &fileName)
{
    // A name ending in ".xlsx" passes the first test, since its last four characters are "xlsx"
    // and not ".xls". A changed workbook read from "a.xls" therefore cannot be saved by CLOSE
    // under its own name; it needs a SAVEAS to an .xlsx name first.
    if (EndsWithIgnoreCase(fileName, ".xls") ||
        (slot.FromXls && !EndsWithIgnoreCase(fileName, ".xlsx")))
        return false;
    // Permission is asked before the file is touched. A refusal returns false without
    // NoteFailedWrite, which is kept for writes that were tried.
    if (!context.MayWrite("SAVEAS", fileName))
        return false;
    std::string reason;
    if (SaveWorkbookFile(*slot.Workbook, fileName, reason, OutOfMemory::Raised))
        return true;
    context.NoteFailedWrite(fileName, reason);
    return false;
}

// Writes the text of a value table entry into a cell: a formula, an HTML text (a slot only), a
// Boolean, a number or a text; an empty entry empties the cell. Read text (a name from the
// location) is never a formula.
void WriteEntry(EditableWorkbook &book, int sheet, int row, int col, const std::string &text,
                bool slot, bool read)
{
    bool truth = false;
    double number = 0.0;
    // The empty text must be handled first, because the tests below call front(), which needs at
    // least one character.
    if (text.empty()) {
        book.SetValue(sheet, row, col, CellValue{});
    } else if (slot && !read && text.front() == '=') {
        // In workbook 0, or for a read text, a leading "=" has no special meaning here and the
        // text falls through to the tests below.
        book.SetFormula(sheet, row, col, text);
    } else if (slot && StartsWithIgnoreCase(text, "<html>")) {
        // No sheet number is passed on here; ExecuteWorkbookPut has already made the sheet the
        // active one through OpenWorkbookSheet.
        WriteHtmlCell(book, row, col, text);
    } else if (TryStrToBoolNL(text, truth)) {
        book.SetValue(sheet, row, col, CellValue::MakeBoolean(truth));
    } else if (text.front() != 'E' && text.front() != 'e' && TryStrToReal(text, number)) {
        // A text starting with E or e is not offered to the number parser, so an entry such as
        // "E5" stays a text.
        book.SetValue(sheet, row, col, CellValue::MakeNumber(number));
    } else {
        book.SetValue(sheet, row, col, CellValue::MakeText(text));
    }
}

} // namespace

// ---- shared -------------------------------------------------------------------------------

bool EvaluateOfType(MacroContext &context, const std::string &text, TValueType type,
                    TTypedValue &value, std::int32_t &err)
{
    // The type is checked only when the evaluation succeeded, so an evaluation error is not
    // replaced by a type error.
    EvaluateMacroExpression(context, text, value, err);
    return err == 0 && CheckValueType(value, type, err);
}

bool EvaluateWholeNumber(MacroContext &context, const std::string &text, std::int32_t &number,
                         std::int32_t &err)
{
    TTypedValue value;
    if (!EvaluateOfType(context, text, vReal, value, err))
        return false;
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const double r = RoundHalfEven(value.Real);
    // A double outside the 32-bit range may not be cast, so it becomes the lowest integer instead,
    // and so does NaN, for which both comparisons fail. 3000000000 thus gives -2147483648 and the
    // function still returns true; callers that refuse negative numbers or sheets below 1 then
    // report it.
    number = r >= std::numeric_limits<std::int32_t>::min() &&
                     r <= std::numeric_limits<std::int32_t>::max()
                 ? static_cast<std::int32_t>(r)
                 : std::numeric_limits<std::int32_t>::min();
    return true;
}

bool EvaluateWholeNumbers(MacroContext &context, const std::vector<std::string> &params,
                          std::size_t first, std::initializer_list<std::int32_t *> numbers,
                          std::int32_t &err)
{
    // Takes consecutive parameters starting at first and stops at the first failure, leaving the
    // remaining targets as they were. The caller must make sure that params has an entry for each
    // target.
    for (std::int32_t *number : numbers)
        if (!EvaluateWholeNumber(context, params[first++], *number, err))
            return false;
    return true;
}

bool EvaluateWorkbookCell(MacroContext &context, const std::vector<std::string> &params,
                          WorkbookCellArgs &args, std::int32_t &err)
{
    // Expects workbook, sheet, row and column as parameters 0 to 3. Only the workbook number is
    // held to a range here; the sheet is checked later by SelectWorkbookSheet.
    return EvaluateSlotNumber(context, params[0], 0, 9, args.Number, err) &&
           EvaluateWholeNumbers(context, params, 1, {&args.Sheet, &args.Row, &args.Col}, err);
}

bool EvaluateBlockNumbers(MacroContext &context, const std::vector<std::string> &params,
                          std::size_t first, std::initializer_list<std::int32_t *> numbers,
                          std::int32_t &err)
{
    // Works like EvaluateWholeNumbers with a lower limit of 0 added. Zero is allowed because rows
    // and columns of a value table count from 0.
    for (std::int32_t *number : numbers) {
        if (!EvaluateWholeNumber(context, params[first++], *number, err))
            return false;
        // This also catches numbers too large for 32 bits, which EvaluateWholeNumber returns as
        // the lowest integer.
        if (*number < 0) {
            err = meNummerBuitenBereik;
            return false;
        }
    }
    return true;
}

bool EvaluateText(MacroContext &context, const std::string &text, std::string &value,
                  std::int32_t &err)
{
    TTypedValue v;
    if (!EvaluateOfType(context, text, vString, v, err))
        return false;
    // The caller's string is changed only after the expression has proved to be a text.
    value = std::move(v.Txt);
    return true;
}

bool OpenWorkbookTarget(MacroContext &context, std::int32_t number, MacroWorkbookTarget &target,
                        std::int32_t &err)
{
    // The number must already lie in 0 to 9, as EvaluateSlotNumber is asked to ensure. Asking for
    // workbook 0 makes it if needed, and its target has a null Slot, by which other code tells it
    // from a slot.
    if (number == 0) {
        if (!SpreadsheetReady(context, err))
            return false;
        target = MacroWorkbookTarget{context.Workbooks.Spreadsheet.Book.get(), nullptr};
        return true;
    }
    // Slots count from 0 and numbers from 1, so number 3 is Slots[2].
    MacroWorkbookSlot &slot = context.Workbooks.Slots[static_cast<std::size_t>(number) - 1];
    if (!slot.Workbook) {
        err = meBestandNietGeopend;
        return false;
    }
    // The target only borrows the workbook: its pointers must not be used after the slot has been
    // closed or released.
    target = MacroWorkbookTarget{slot.Workbook.get(), &slot};
    return true;
}

void MarkWorkbookChanged(MacroContext &context, const MacroWorkbookTarget &target)
{
    // Modified makes CLOSE save the slot. Changed makes FinishMacroSpreadsheet write a new file
    // even when SAVEAS has already stored an earlier state.
    if (target.Slot != nullptr)
        target.Slot->Modified = true;
    else
        context.Workbooks.Spreadsheet.Changed = true;
}

bool SelectWorkbookSheet(EditableWorkbook &book, std::int32_t sheet, std::int32_t &err)
{
    // Sheets count from 1 up to and including SheetCount().
    if (sheet < 1 || sheet > book.SheetCount()) {
        err = meWerkbladRijKolom;
        return false;
    }
    book.SetActiveSheet(sheet);
    return true;
}

bool OpenWorkbookSheet(MacroContext &context, std::int32_t number, std::int32_t sheet,
                       MacroWorkbookTarget &target, std::int32_t &err)
{
    // The workbook is resolved before the sheet is checked, so workbook 0 comes into being even
    // when the sheet number is then refused.
    return OpenWorkbookTarget(context, number, target, err) &&
           SelectWorkbookSheet(*target.Book, sheet, err);
}

// ---- workbook 0 ----------------------------------------------------------------------------

bool SpreadsheetReady(MacroContext &context, std::int32_t &err)
{
    MacroSpreadsheet &s = context.Workbooks.Spreadsheet;
    // err is left alone here: the failure was reported by the statement that first asked for the
    // workbook, and later ones just stop.
    if (s.State == ssFailed)
        return false;
    // The state stays ssMade after the workbook has been finished and Book is empty. That keeps a
    // later statement from making a second workbook 0 before ReleaseMacroWorkbooks resets the
    // state.
    if (s.State == ssMade) {
        if (!s.Book) {
            err = meWerkbladRijKolom; // ended by CLOSE(0)
            return false;
        }
        return true;
    }
    // Built in a local variable, so that an out-of-memory exception leaves the shared state as it
    // was.
    std::unique_ptr<WorkbookModel> book;
    try {
        // A host without MakeWorkbook leaves book empty and ends in the same error as a failed
        // attempt.
        if (context.Host.MakeWorkbook)
            book = context.Host.MakeWorkbook();
        if (book) {
            book->SetTitle(AppName);
            for (int i = 0; i < 3; ++i)
                book->AddSheet("");
            book->SetActiveSheet(1);
        }
    } catch (const std::bad_alloc &) {
        throw; // the run's, not the line's
    } catch (const std::exception &) {
        // Drops a workbook that was made but not completely set up, so that it counts as failed
        // below.
        book.reset();
    }
    if (!book) {
        s.State = ssFailed;
        err = meStartRekenblad;
        return false;
    }
    s.State = ssMade;
    s.Book = std::move(book);
    s.Changed = false;
    return true;
}

std::string MacroSpreadsheetFileName(const std::tm &moment)
{
    // The folder is joined without a separator, so ExportFolder() has to supply its own.
    return ExportFolder() + AppName + " macro " + ExportTimeStamp(moment) + ".xlsx";
}

// Returns false only when the file could not be saved; a saved file that does not open still
// counts as success. Calling it again does nothing, since the workbook has been moved out of the
// state.
bool FinishMacroSpreadsheet(MacroContext &context)
{
    MacroSpreadsheet &s = context.Workbooks.Spreadsheet;
    if (!s.Book)
        return true;
    // It ends here in every case; a failed save is reported, not retried.
    std::unique_ptr<WorkbookModel> book = std::move(s.Book);
    std::string file;
    // When nothing changed since the last SAVEAS, that file is used and nothing is written again.
    // Otherwise the workbook goes to a new time-stamped file, and the file from SAVEAS keeps what
    // it held.
    if (!s.SavedAs.empty() && !s.Changed) {
        file = s.SavedAs;
    } else {
        file = MacroSpreadsheetFileName(context.Host.LocalClock ? context.Host.LocalClock()
                                                                : LocalNow());
        std::string reason;
        if (!SaveNewWorkbookFile(*book, file, reason)) {
            AddRunMessage(context, vertaal("macro", "Het exportbestand is niet opgeslagen.") +
                                       (reason.empty() ? "" : " " + reason));
            context.NoteFailedWrite(file, reason);
            return false;
        }
    }
    std::function<bool(const std::string &)> open;
    if (context.Host.OpenDocument) {
        // An exception from the host, std::bad_alloc included, counts as "not opened", because by
        // now the file is already in place.
        open = [&context](const std::string &name) {
            try {
                return context.Host.OpenDocument(name);
            } catch (const std::exception &) {
                return false;
            }
        };
    }
    // A workbook in the home folder for want of a temporary folder is told even when it opened.
    const std::string note = ExportFolderNote(file);
    const std::string savedAs = vertaal("macro", "Het exportbestand is opgeslagen als");
    // With a message handler, OpenSavedFile gets both the opener and the texts; without one, the
    // steps below open the file and add to the run messages.
    if (context.Host.Messages != nullptr) {
        OpenSavedFile(*context.Host.Messages, open, file, savedAs, 0, note);
        return true;
    }
    const bool opened = open && open(file);
    // A file that opened and has no note needs no message. In the other cases the user is told
    // where it was saved, with the note in front if there is one.
    if (!opened || !note.empty())
        AddRunMessage(context,
                      (note.empty() ? std::string() : note + " ") + savedAs + " " + file + ".");
    return true;
}

void ReleaseMacroWorkbooks(MacroContext &context)
{
    // Assigning fresh values destroys the workbooks without saving them. Anything that must be
    // kept has to be saved or finished before this call.
    for (MacroWorkbookSlot &slot : context.Workbooks.Slots)
        slot = MacroWorkbookSlot{};
    context.Workbooks.Spreadsheet = MacroSpreadsheet{};
}

// ---- OPEN, CLOSE, SAVEAS -----------------------------------------------------------------

void ExecuteWorkbookOpen(MacroContext &context, MacroStep &step)
{
    std::int32_t number = 0;
    if (!EvaluateSlotNumber(context, step.Params[0], 0, 9, number, step.Err))
        return;
    // The range check lets 0 through, but workbook 0 is made by the run and not read from a file,
    // so it is refused here.
    if (number == 0) {
        step.Err = meNummerBuitenBereik;
        return;
    }
    MacroWorkbookSlot &slot = context.Workbooks.Slots[static_cast<std::size_t>(number) - 1];
    // An occupied slot has to be closed first; replacing it here would lose its unsaved changes.
    if (slot.Workbook) {
        step.Err = meIndexBezet;
        return;
    }
    std::string name;
    if (!EvaluateText(context, step.Params[1], name, step.Err))
        return;
    // With an error code, exists() returns false on a failed lookup instead of throwing, so such a
    // path is reported as a missing file.
    std::error_code ec;
    if (name.empty() || !fs::exists(name, ec)) {
        step.Err = meBestandBestaatNiet;
        return;
    }
    // The slot is filled only after everything succeeded; a failed OPEN leaves it empty and free
    // for another try.
    MacroWorkbookSlot opened;
    try {
        switch (DetectWorkbookFormat(name)) {
        case WorkbookFormat::Xlsx:
            opened.Workbook = XlsxPackage::Open(name);
            break;
        case WorkbookFormat::Xls: {
            const WorkbookResult read = OpenWorkbook(name);
            if (read.Ok()) {
                // The read result is copied into an editable model. FromXls then makes SaveSlot
                // insist on an .xlsx name for this slot.
                opened.Workbook = WorkbookModel::CopyOf(*read.Book);
                opened.FromXls = true;
            }
            break;
        }
        // Workbook stays empty here, as it does after a failed .xls read, and the check below
        // turns both into meOpenenWerkboek.
        case WorkbookFormat::Unknown:
            break;
        }
    } catch (const std::bad_alloc &) {
        throw; // the run's, not the line's
    } catch (const std::exception &) {
        opened.Workbook.reset();
    }
    if (!opened.Workbook) {
        step.Err = meOpenenWerkboek;
        return;
    }
    opened.FileName = name;
    slot = std::move(opened);
}

void ExecuteWorkbookClose(MacroContext &context, MacroStep &step)
{
    std::int32_t number = 0;
    if (!EvaluateSlotNumber(context, step.Params[0], 0, 9, number, step.Err))
        return;
    if (number == 0) {
        MacroSpreadsheet &s = context.Workbooks.Spreadsheet;
        if (s.State != ssMade)
            return; // not made in this run: nothing to close
        // Made but without a workbook means that it was already closed: a second CLOSE(0) is an
        // error, while closing an empty slot is not.
        if (!s.Book) {
            step.Err = meWerkbladRijKolom;
            return;
        }
        if (!FinishMacroSpreadsheet(context))
            step.Err = meOpslaanWerkboek;
        return;
    }
    MacroWorkbookSlot &slot = context.Workbooks.Slots[static_cast<std::size_t>(number) - 1];
    if (!slot.Workbook)
        return;
    // An unchanged workbook is not written at all.
    const bool saved = !slot.Modified || SaveSlot(context, slot, slot.FileName);
    // The slot is emptied even when saving failed, so the number can be used again, but the
    // unsaved changes are gone. The result is kept in saved because the slot can no longer tell.
    slot = MacroWorkbookSlot{};
    if (!saved)
        step.Err = meOpslaanWerkboek;
}

void ExecuteWorkbookSaveAs(MacroContext &context, MacroStep &step)
{
    std::int32_t number = 0;
    std::string name;
    if (!EvaluateSlotNumber(context, step.Params[0], 0, 9, number, step.Err) ||
        !EvaluateText(context, step.Params[1], name, step.Err))
        return;
    if (name.empty()) {
        step.Err = meOpslaanWerkboek;
        return;
    }
    if (number == 0) {
        // SAVEAS may be the first statement to use workbook 0; it is then made here and saved as
        // it starts out.
        if (!SpreadsheetReady(context, step.Err))
            return;
        MacroSpreadsheet &s = context.Workbooks.Spreadsheet;
        // Only a name without an extension is completed: "rapport" becomes "rapport.xlsx", while
        // "rapport.v2" is left as it is. This comes before MayWrite so that the permission covers
        // the final name. Names for slots are not completed.
        if (fs::path(name).extension().empty())
            name += ".xlsx";
        if (!context.MayWrite("SAVEAS", name)) {
            step.Err = meOpslaanWerkboek;
            return;
        }
        std::string reason;
        if (!SaveWorkbookFile(*s.Book, name, reason, OutOfMemory::Raised)) {
            step.Err = meOpslaanWerkboek;
            context.NoteFailedWrite(name, reason);
            return;
        }
        // These two let FinishMacroSpreadsheet use this file again as long as no later statement
        // changes the workbook.
        s.SavedAs = name;
        s.Changed = false;
        return;
    }
    MacroWorkbookSlot &slot = context.Workbooks.Slots[static_cast<std::size_t>(number) - 1];
    if (!slot.Workbook) {
        step.Err = meBestandNietGeopend;
        return;
    }
    if (!SaveSlot(context, slot, name)) {
        step.Err = meOpslaanWerkboek;
        return;
    }
    // A later CLOSE saves further changes under the new name, not the one the workbook was opened
    // from.
    slot.FileName = name;
    slot.Modified = false;
}

// ---- GETSHEETS, GETTITLE, CLEARSHEET, FREEZEPANES, SETSCREENUPDATING ----------------------

void ExecuteGetSheets(MacroContext &context, MacroStep &step)
{
    std::int32_t number = 0;
    MacroWorkbookTarget target;
    if (!EvaluateSlotNumber(context, step.Params[0], 0, 9, number, step.Err) ||
        !OpenWorkbookTarget(context, number, target, step.Err))
        return;
    AssignMacroTarget(context, opSet, step.Params[1],
                      TTypedValue::Number(target.Book->SheetCount()), step.Changed, step.Err);
}

void ExecuteGetTitle(MacroContext &context, MacroStep &step)
{
    std::int32_t number = 0;
    std::int32_t sheet = 0;
    MacroWorkbookTarget target;
    if (!EvaluateSlotNumber(context, step.Params[0], 0, 9, number, step.Err) ||
        !EvaluateWholeNumber(context, step.Params[1], sheet, step.Err) ||
        !OpenWorkbookSheet(context, number, sheet, target, step.Err))
        return;
    // The name goes to the target as a text value; it is never read as an expression.
    AssignMacroTarget(context, opSet, step.Params[2],
                      TTypedValue::Text(target.Book->SheetName(sheet)), step.Changed, step.Err);
}

void ExecuteClearSheet(MacroContext &context, MacroStep &step)
{
    std::int32_t number = 0;
    std::int32_t sheet = 0;
    MacroWorkbookTarget target;
    if (!EvaluateSlotNumber(context, step.Params[0], 0, 9, number, step.Err) ||
        !EvaluateWholeNumber(context, step.Params[1], sheet, step.Err) ||
        !OpenWorkbookSheet(context, number, sheet, target, step.Err))
        return;
    // Marked before clearing, so that a clearing that stops halfway still counts as a change.
    MarkWorkbookChanged(context, target);
    GuardWorkbook(step.Err, [&] {
        // The two kinds are cleared by different methods. ClearCellsAndFormats is called on the
        // WorkbookModel itself, because target.Book is held as an EditableWorkbook.
        if (target.Slot != nullptr)
            target.Book->ClearSheet(sheet);
        else
            context.Workbooks.Spreadsheet.Book->ClearCellsAndFormats(sheet);
    });
}

void ExecuteFreezePanes(MacroContext &context, MacroStep &step)
{
    WorkbookCellArgs at;
    MacroWorkbookTarget target;
    if (!EvaluateWorkbookCell(context, step.Params, at, step.Err) ||
        !OpenWorkbookSheet(context, at.Number, at.Sheet, target, step.Err))
        return;
    // Marked only when the panes were really frozen, so a refused position does not cause a save.
    if (GuardWorkbook(step.Err, [&] { target.Book->FreezePanes(at.Sheet, at.Row, at.Col); }))
        MarkWorkbookChanged(context, target);
}

void ExecuteSetScreenUpdating(MacroContext &context, MacroStep &step)
{
    // Workbook 0 is drawn only when the run has ended: the setting has nothing to switch.
    TTypedValue value;
    // The parameter is still evaluated, so a faulty or non-Boolean expression gives an error even
    // though the value is not used.
    EvaluateOfType(context, step.Params[0], vBoolean, value, step.Err);
}

// ---- COPY, GET, PUT ----------------------------------------------------------------------

void ExecuteWorkbookCopy(MacroContext &context, MacroStep &step)
{
    std::int32_t number = 0;
    std::int32_t sheet = 0;
    std::int32_t r1 = 0;
    std::int32_t c1 = 0;
    std::int32_t r2 = 0;
    std::int32_t c2 = 0;
    std::int32_t toSheet = 0;
    std::int32_t toRow = 0;
    std::int32_t toCol = 0;
    if (!EvaluateSlotNumber(context, step.Params[0], 0, 9, number, step.Err) ||
        !EvaluateWholeNumbers(context, step.Params, 1,
                              {&sheet, &r1, &c1, &r2, &c2, &toSheet, &toRow, &toCol}, step.Err))
        return;
    MacroWorkbookTarget source;
    // The source is checked before workbook 0 is made, so a copy from a slot that is not open does
    // not bring workbook 0 into being.
    if (number != 0 && !OpenWorkbookTarget(context, number, source, step.Err))
        return;
    // The copy always lands in workbook 0.
    if (!SpreadsheetReady(context, step.Err))
        return;
    WorkbookModel &book = *context.Workbooks.Spreadsheet.Book;
    if (number == 0) {
        // Within workbook 0 the corners may come in either order: rows 5 to 2 count as |2 - 5| + 1
        // = 4 rows.
        const std::int64_t rows = std::abs(static_cast<std::int64_t>(r2) - r1) + 1;
        const std::int64_t cols = std::abs(static_cast<std::int64_t>(c2) - c1) + 1;
        if (rows * cols > MaxMacroBlockCells) {
            step.Err = meNummerBuitenBereik;
            return;
        }
        if (!SelectWorkbookSheet(book, sheet, step.Err))
            return;
        // Set beforehand, because a copy that fails partway may already have altered cells.
        context.Workbooks.Spreadsheet.Changed = true;
        GuardWorkbook(step.Err, [&] {
            book.CopyRange(sheet, CellRange{r1, c1, r2, c2}, toSheet, toRow, toCol);
            book.SetActiveSheet(toSheet);
        });
        return;
    }
    EditableWorkbook &from = *source.Book;
    if (!SelectWorkbookSheet(from, sheet, step.Err))
        return;
    // From a slot, reversed corners mean an empty block: rows 5 to 2 give max(0, -2) = 0. Nothing
    // is copied then, but both sheet numbers are still checked and both sheets made active.
    const std::int64_t rows = std::max<std::int64_t>(0, static_cast<std::int64_t>(r2) - r1 + 1);
    const std::int64_t cols = std::max<std::int64_t>(0, static_cast<std::int64_t>(c2) - c1 + 1);
    if (rows * cols > MaxMacroBlockCells) {
        step.Err = meNummerBuitenBereik;
        return;
    }
    // Both corners of the source and of the destination must lie on a sheet. With toRow 10 and 3
    // rows, the last row tested is 10 + 3 - 1 = 12. An empty block has no corners to test.
    if (rows > 0 && cols > 0 &&
        (!IsOnSheet(r1, c1) || !IsOnSheet(r2, c2) || !IsOnSheet(toRow, toCol) ||
         !IsOnSheet(toRow + rows - 1, toCol + cols - 1))) {
        step.Err = meWerkbladRijKolom;
        return;
    }
    std::vector<PlacedCell> block;
    // NextRow steps to the next row in use and gives 0 when there is none, so starting from r1 - 1
    // includes r1 itself. Positions are shifted while collecting: with r1 = 5 and toRow = 2, a
    // cell in row 7 goes to row 4.
    for (int r = rows > 0 ? from.NextRow(sheet, r1 - 1) : 0; r != 0 && r <= r2;
         r = from.NextRow(sheet, r))
        for (const WorkbookCell &cell : from.RowCells(sheet, r))
            if (cell.Col >= c1 && cell.Col <= c2)
                block.push_back(PlacedCell{r - r1 + toRow, cell.Col - c1 + toCol, cell.Value});
    if (!SelectWorkbookSheet(book, toSheet, step.Err))
        return;
    context.Workbooks.Spreadsheet.Changed = true;
    GuardWorkbook(step.Err, [&] {
        if (rows == 0 || cols == 0)
            return;
        // The empty cells of the block empty the cells they land on.
        std::vector<std::pair<int, int>> emptied;
        const int lastRow = static_cast<int>(toRow + rows - 1);
        const int lastCol = static_cast<int>(toCol + cols - 1);
        // The positions are gathered first and emptied afterwards, so that RowCells is not being
        // walked while SetValue changes the sheet.
        for (int r = book.NextRow(toSheet, toRow - 1); r != 0 && r <= lastRow;
             r = book.NextRow(toSheet, r))
            for (const WorkbookCell &cell : book.RowCells(toSheet, r))
                if (cell.Col >= toCol && cell.Col <= lastCol)
                    emptied.emplace_back(r, cell.Col);
        for (const auto &[r, c] : emptied)
            book.SetValue(toSheet, r, c, CellValue{});
        // Must come after the emptying, which would otherwise wipe the values just copied.
        for (const PlacedCell &cell : block)
            book.SetValue(toSheet, cell.Row, cell.Col, cell.Value);
    });
}

void ExecuteWorkbookGet(MacroContext &context, MacroStep &step)
{
    std::int32_t number = 0;
    std::int32_t sheet = 0;
    std::int32_t r1 = 0;
    std::int32_t c1 = 0;
    std::int32_t r2 = 0;
    std::int32_t c2 = 0;
    std::int32_t table = 0;
    std::int32_t row = 0;
    std::int32_t col = 0;
    if (!EvaluateSlotNumber(context, step.Params[0], 0, 9, number, step.Err) ||
        !EvaluateWholeNumber(context, step.Params[1], sheet, step.Err) ||
        !EvaluateBlockNumbers(context, step.Params, 2, {&r1, &c1, &r2, &c2}, step.Err) ||
        !EvaluateSlotNumber(context, step.Params[6], 1, 9, table, step.Err) ||
        !EvaluateBlockNumbers(context, step.Params, 7, {&row, &col}, step.Err))
        return;
    // The block and where it lands are checked before anything is read: at most the cells of a
    // whole workbook, within the rows and columns of a value table.
    const std::int64_t rows = static_cast<std::int64_t>(r2) - r1 + 1;
    const std::int64_t cols = static_cast<std::int64_t>(c2) - c1 + 1;
    // Both counts are tested for being positive because two negative ones would give a positive
    // product. The other limits apply to the last index used: from table row 99999, two rows end
    // at 100000 and pass, three end at 100001 and are refused.
    if ((rows > 0 && cols > 0 && rows * cols > MaxMacroBlockCells) ||
        row + std::max<std::int64_t>(rows - 1, 0) > 100000 ||
        col + std::max<std::int64_t>(cols - 1, 0) > 1000) {
        step.Err = meNummerBuitenBereik;
        return;
    }
    MacroWorkbookTarget target;
    if (!OpenWorkbookSheet(context, number, sheet, target, step.Err))
        return;
    if (rows > 0 && cols > 0 && (!IsOnSheet(r1, c1) || !IsOnSheet(r2, c2))) {
        step.Err = meWerkbladRijKolom;
        return;
    }
    MacroValueTable &values = context.ValueTables[static_cast<std::size_t>(table) - 1];
    // The table only grows: row 2 with 3 rows needs 5 rows, indexes 0 to 4. A reversed block can
    // make this number negative, hence the signed comparison.
    const std::int64_t wantRows = row + rows;
    if (wantRows > static_cast<std::int64_t>(values.size()))
        values.resize(static_cast<std::size_t>(wantRows));
    const EditableWorkbook &book = *target.Book;
    for (std::int64_t i = 0; i < rows; ++i) {
        std::vector<std::string> &line = values[static_cast<std::size_t>(row + i)];
        // Lines grow one by one, so they may differ in length; entries outside the block keep
        // their text.
        if (cols > 0 && static_cast<std::int64_t>(line.size()) < col + cols)
            line.resize(static_cast<std::size_t>(col + cols));
        for (std::int64_t j = 0; j < cols; ++j) {
            // A table entry holds text only. The type of the cell is not stored with it;
            // WriteEntry works it out again from the text when PUT writes the entry.
            line[static_cast<std::size_t>(col + j)] =
                CellTextForm(book.Cell(sheet, static_cast<int>(r1 + i), static_cast<int>(c1 + j)));
            // What the workbook held replaces a read text stored there.
            context.ReadValueCells[static_cast<std::size_t>(table) - 1].erase(
                {static_cast<std::int32_t>(row + i), static_cast<std::int32_t>(col + j)});
        }
    }
}

void ExecuteWorkbookPut(MacroContext &context, MacroStep &step)
{
    std::int32_t table = 0;
    std::int32_t r1 = 0;
    std::int32_t c1 = 0;
    std::int32_t r2 = 0;
    std::int32_t c2 = 0;
    std::int32_t number = 0;
    std::int32_t sheet = 0;
    std::int32_t row = 0;
    std::int32_t col = 0;
    if (!EvaluateSlotNumber(context, step.Params[0], 1, 9, table, step.Err) ||
        !EvaluateBlockNumbers(context, step.Params, 1, {&r1, &c1, &r2, &c2}, step.Err) ||
        !EvaluateSlotNumber(context, step.Params[5], 0, 9, number, step.Err) ||
        !EvaluateWholeNumber(context, step.Params[6], sheet, step.Err) ||
        !EvaluateBlockNumbers(context, step.Params, 7, {&row, &col}, step.Err))
        return;
    const MacroValueTable &values = context.ValueTables[static_cast<std::size_t>(table) - 1];
    const auto &read = context.ReadValueCells[static_cast<std::size_t>(table) - 1];
    // Only entries the table has are written.
    const std::int64_t lastRow =
        std::min<std::int64_t>(r2, static_cast<std::int64_t>(values.size()) - 1);
    std::int64_t entries = 0;
    for (std::int64_t i = r1; i <= lastRow; ++i) {
        // Lines may differ in length, so the last column is found per line. With c1 = 1, c2 = 5
        // and a line of 4 entries, lastCol is 3 and the line counts 3 entries.
        const std::int64_t lastCol = std::min<std::int64_t>(
            c2, static_cast<std::int64_t>(values[static_cast<std::size_t>(i)].size()) - 1);
        entries += std::max<std::int64_t>(0, lastCol - c1 + 1);
    }
    // Counted before the target is opened, so a block that is too large does not make workbook 0.
    if (entries > MaxMacroBlockCells) {
        step.Err = meNummerBuitenBereik;
        return;
    }
    MacroWorkbookTarget target;
    if (!OpenWorkbookSheet(context, number, sheet, target, step.Err))
        return;
    EditableWorkbook &book = *target.Book;
    const bool slot = target.Slot != nullptr;
    GuardWorkbook(step.Err, [&] {
        for (std::int64_t i = r1; i <= lastRow; ++i) {
            const std::vector<std::string> &line = values[static_cast<std::size_t>(i)];
            const std::int64_t lastCol =
                std::min<std::int64_t>(c2, static_cast<std::int64_t>(line.size()) - 1);
            for (std::int64_t j = c1; j <= lastCol; ++j) {
                // The offset within the block is added to the target: with r1 = 2 and row = 4,
                // table row 3 lands in sheet row 5.
                const std::int64_t r = row + i - r1;
                const std::int64_t c = col + j - c1;
                // The position is tested cell by cell, so entries before the first one outside the
                // sheet stay written when the exception ends the loops.
                if (!IsOnSheet(r, c))
                    throw WorkbookError(vertaal("model", "Cel buiten het blad:") + " " +
                                        std::to_string(r) + ", " + std::to_string(c));
                WriteEntry(
                    book, sheet, static_cast<int>(r), static_cast<int>(c),
                    line[static_cast<std::size_t>(j)], slot,
                    read.contains({static_cast<std::int32_t>(i), static_cast<std::int32_t>(j)}));
                // Marked after each written cell: a PUT that fails later still counts as a change,
                // and one without entries does not.
                MarkWorkbookChanged(context, target);
            }
        }
    });
}

// ---- the table of executors --------------------------------------------------------------

void AddWorkbookExecutors(std::array<MacroExecutor, MacroStatementCount> &executors)
{
    // The statement code is the index into the table. Entries for codes not named here are left as
    // they were.
    executors[mcOpen] = ExecuteWorkbookOpen;
    executors[mcClose] = ExecuteWorkbookClose;
    executors[mcSaveAs] = ExecuteWorkbookSaveAs;
    executors[mcGetSheets] = ExecuteGetSheets;
    executors[mcGetTitle] = ExecuteGetTitle;
    executors[mcClearSheet] = ExecuteClearSheet;
    executors[mcFreezePanes] = ExecuteFreezePanes;
    executors[mcSetScreenUpdating] = ExecuteSetScreenUpdating;
    executors[mcCopy] = ExecuteWorkbookCopy;
    executors[mcGet] = ExecuteWorkbookGet;
    executors[mcPut] = ExecuteWorkbookPut;
    executors[mcTitle] = ExecuteTitle;
    executors[mcAddSheets] = ExecuteAddSheets;
    executors[mcWrite] = ExecuteWorkbookWrite;
    executors[mcRead] = ExecuteWorkbookRead;
    // These eight codes share one executor, which receives just the context and the step and so
    // has to tell the statements apart from those.
    for (const std::uint8_t code : {mcBold, mcFit, mcFontColor, mcAlign, mcBackColor, mcBorder,
                                    mcMerge, mcAddFormatCondition})
        executors[code] = ExecuteRangeFormat;
}

} // namespace kelvo
