/*
 * Carries out the macro statements that keep values in numbered tables, read and write numbered
 * text files, and make directories. Each Execute function evaluates the parameters of its step,
 * reports a failure through step.Err and keeps its results in the MacroContext, whose ValueTables,
 * ReadValueCells and TextFiles last from one statement to the next. A slot must be opened before
 * it is read or written, and the way it was opened decides which of the two is allowed. Stored and
 * read texts come back through AssignStoredText or TypeField, which recognise literals but never
 * evaluate other text. A written file is committed only by CloseSlot, at TFCLOSE or when
 * CloseMacroSlots ends the run.
 */
#include "macro/macroslots.h"

#include "base/localesettings.h"
#include "base/utils.h"
#include "macro/macroassign.h"
#include "macro/macroattributes.h"
#include "macro/macroerrors.h"
#include "macro/macroeval.h"
#include "macro/macrooperand.h"
#include "macro/macrostatements.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace kelvo {

namespace {

// A text file opened to be written from its start: written beside its name and put in place when
// it is closed. A name of standard output or of another open descriptor (or of the file the shell
// redirected it to), or of a device or pipe, is written through that descriptor as the shell
// opened it (appending where it appends), never truncated; null with the reason when it cannot be
// opened.
std::unique_ptr<FileWrittenBeside> OpenTextFileForWriting(const std::string &name,
                                                          std::string &reason)
{
    auto output = std::make_unique<FileWrittenBeside>();
    if (!output->Open(name, reason)) {
        return nullptr;
    }
    return output;
}

// Evaluates table, row and column in that order and stops at the first that fails, with its error
// in step.Err and null as result. Tables count from 1 to 9 and are shifted to index 0 to 8; rows
// and columns count from 0 and are used as they are.
MacroValueTable *EvaluateTableCell(MacroContext &context, MacroStep &step, std::int32_t &row,
                                   std::int32_t &column)
{
    std::int32_t table = 0;
    if (!EvaluateSlotNumber(context, step.Params[0], 1, 9, table, step.Err) ||
        !EvaluateSlotNumber(context, step.Params[1], 0, 100000, row, step.Err) ||
        !EvaluateSlotNumber(context, step.Params[2], 0, 1000, column, step.Err)) {
        return nullptr;
    }
    return &context.ValueTables[static_cast<std::size_t>(table) - 1];
}

// Grows the table just far enough to hold the cell, so reading a cell that was never stored also
// creates it, as an empty text. Rows have their own widths: asking for row 4, column 2 of an empty
// table gives five rows, of which only the last has cells, three of them. The reference holds
// until the table grows again.
std::string &Cell(MacroValueTable &table, std::int32_t row, std::int32_t column)
{
    const auto r = static_cast<std::size_t>(row);
    const auto c = static_cast<std::size_t>(column);
    if (table.size() < r + 1) {
        table.resize(r + 1);
    }
    if (table[r].size() < c + 1) {
        table[r].resize(c + 1);
    }
    return table[r][c];
}

// The text-file slot of the first parameter; null with 171 outside 1 to 9.
MacroTextFileSlot *TextFileSlot(MacroContext &context, MacroStep &step)
{
    std::int32_t index = 0;
    if (!EvaluateSlotNumber(context, step.Params[0], 1, 9, index, step.Err)) {
        return nullptr;
    }
    return &context.TextFiles[static_cast<std::size_t>(index) - 1];
}

// TextFileSlot, open the given way: 194 when not open, or open the other way.
MacroTextFileSlot *OpenSlot(MacroContext &context, MacroStep &step, bool forWriting)
{
    MacroTextFileSlot *slot = TextFileSlot(context, step);
    // A null slot already has its range error in step.Err, which must not be overwritten here.
    if (slot != nullptr && (!slot->Open || slot->ForWriting != forWriting)) {
        step.Err = meBestandNietGeopend;
        return nullptr;
    }
    return slot;
}

// Closes the slot: a file written is put in place whole; one whose bytes could not all be
// written is not (the earlier file stays; the write that failed was noted), and one that cannot
// be put in place is noted as such.
bool CloseSlot(MacroContext &context, MacroTextFileSlot &slot)
{
    bool ok = true;
    // Only a slot opened for writing has an Output. After a failed write the commit is skipped and
    // the result stays true, because the write itself has already set its error and noted the
    // failure.
    if (slot.Output != nullptr && !slot.WriteFailed) {
        std::string reason;
        ok = slot.Output->Commit(reason);
        if (!ok) {
            context.NoteFailedWrite(slot.Name, reason);
        }
    }
    // A file not put in place is dropped with its temporary file.
    slot = MacroTextFileSlot{};
    return ok;
}

// The index of the first CR or LF at or after pos, or the size of the text when there is none, so
// the result can always serve as the end of a substring.
std::size_t LineEndFrom(const std::string &text, std::size_t pos)
{
    const std::size_t end = text.find_first_of("\r\n", pos);
    return end == std::string::npos ? text.size() : end;
}

// The next field of the current line: up to and without the separator (which is passed), or
// the rest of the line (its line end is not passed).
std::string ReadField(MacroTextFileSlot &slot)
{
    // With ";" as separator the text "10;20" CR LF gives "10" and leaves Position at 3, then "20"
    // with Position at 5, on the CR. Further calls give empty fields and stay there until SkipLine
    // moves on, so reading too many fields never takes values from the next line.
    const std::string &text = slot.Text;
    const std::size_t pos = std::min(slot.Position, text.size());
    const std::size_t lineEnd = LineEndFrom(text, pos);
    if (!slot.Separator.empty()) {
        const std::size_t at = text.find(slot.Separator, pos);
        // The search runs through the whole remaining text, so a hit may lie on a later line. It
        // counts only when the separator ends at or before the line end.
        if (at != std::string::npos && at + slot.Separator.size() <= lineEnd) {
            slot.Position = at + slot.Separator.size();
            return text.substr(pos, at - pos);
        }
    }
    slot.Position = lineEnd;
    return text.substr(pos, lineEnd - pos);
}

// Passes whatever is left of the line and one line end, where CR LF, a single CR and a single LF
// each count as one. On the last line Position ends at the size of the text, after which ReadField
// gives empty fields.
void SkipLine(MacroTextFileSlot &slot)
{
    const std::string &text = slot.Text;
    std::size_t pos = LineEndFrom(text, std::min(slot.Position, text.size()));
    if (pos < text.size() && text[pos] == '\r') {
        ++pos;
        if (pos < text.size() && text[pos] == '\n') {
            ++pos;
        }
    } else if (pos < text.size() && text[pos] == '\n') {
        ++pos;
    }
    slot.Position = pos;
}

// A field typed as a new variable would be: TRUE or FALSE, a number, NIL, KIND('name') (the
// object looked up), anything else the field as it stands. The field is never evaluated.
bool TypeField(MacroContext &context, const std::string &field, TTypedValue &value,
               std::int32_t &err)
{
    // Trimming comes first because NormaliseNumberText leaves a text with blanks in it alone. The
    // result serves only to recognise the literal; the field itself is kept for the fallback to
    // text.
    const std::string t = NormaliseNumberText(Trim(field));
    std::uint8_t kind = 0;
    std::int32_t classifyError = 0;
    ClassifyOperand(t, kind, classifyError);
    if (classifyError == 0) {
        std::int32_t e = 0;
        switch (kind) {
        case okBoolean:
            value = TTypedValue::Boolean(MacroTextToBoolean(t, e));
            return true;
        case okNumber: {
            const double x = MacroTextToReal(t, e);
            if (e == 0) {
                value = TTypedValue::Number(x);
                return true;
            }
            // Something classified as a number that does not convert is no error: it falls through
            // to plain text.
            break;
        }
        case okNil:
            value = TTypedValue::Object(nullptr);
            return true;
        case okObject: {
            const std::size_t open = t.find('(');
            // From the first opening to the last closing bracket, so brackets inside the quoted
            // name stay part of it: KIND('a (b)') looks up "a (b)".
            const std::size_t close = t.rfind(')');
            const std::string inside = Trim(std::string_view(t).substr(open + 1, close - open - 1));
            if (inside.size() >= 2 && inside.front() == '\'' && inside.back() == '\'') {
                ModelObject *object = nullptr;
                FindMacroObject(*context.Netwerk, Trim(std::string_view(t).substr(0, open)),
                                inside.substr(1, inside.size() - 2), object, err);
                // A well-formed object text whose lookup fails ends with that error and does not
                // become a text.
                if (err != 0) {
                    return false;
                }
                value = TTypedValue::Object(object);
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    // The untrimmed field is stored, with its blanks and its own decimal separator. The ReadText
    // mark goes along with the value so that later statements can tell it from a text made by the
    // macro.
    value = TTypedValue::Text(field);
    value.ReadText = true;
    return true;
}

} // namespace

bool EvaluateSlotNumber(MacroContext &context, const std::string &text, std::int32_t lo,
                        std::int32_t hi, std::int32_t &number, std::int32_t &err)
{
    TTypedValue v;
    EvaluateMacroExpression(context, text, v, err);
    if (err != 0 || !CheckValueType(v, vReal, err)) {
        return false;
    }
    // Tested before rounding, so -0.4 is refused although it would round to 0. NaN needs its own
    // test because every comparison with it is false and it would pass the limits.
    if (std::isnan(v.Real) || v.Real < 0.0 || v.Real > 2147483647.0) {
        err = meNummerBuitenBereik;
        return false;
    }
    const double r = RoundHalfEven(v.Real);
    // The limits apply to the rounded value: with 1 to 9, 2.5 becomes 2 and 9.4 becomes 9, but 0.5
    // becomes 0 and 9.5 becomes 10, and both are refused. On failure number keeps its old value.
    if (r < lo || r > hi) {
        err = meNummerBuitenBereik;
        return false;
    }
    number = static_cast<std::int32_t>(r);
    return true;
}

std::string NormaliseNumberText(std::string_view text)
{
    const char sep = DecimalSeparator();
    // One foreign character is enough to leave the text alone. With a comma as decimal separator
    // "1,5" becomes "1.5", while "a,b" and " 1,5" with its leading blank stay as they are.
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'E' || c == 'e' ||
              c == sep)) {
            return std::string(text);
        }
    }
    std::string s(text);
    for (char &c : s) {
        if (c == sep) {
            c = '.';
        }
    }
    return s;
}

// The value is evaluated before the cell is touched, so a failing expression leaves the earlier
// content and its mark in place.
void ExecuteStore(MacroContext &context, MacroStep &step)
{
    std::int32_t row = 0;
    std::int32_t column = 0;
    MacroValueTable *table = EvaluateTableCell(context, step, row, column);
    if (table == nullptr) {
        return;
    }
    TTypedValue value;
    EvaluateMacroExpression(context, step.Params[3], value, step.Err);
    if (step.Err != 0) {
        return;
    }
    Cell(*table, row, column) = MacroValueText(value);
    // The position of the table within ValueTables is also the index of its set in ReadValueCells;
    // the two must keep the same order.
    auto &read =
        context.ReadValueCells[static_cast<std::size_t>(table - context.ValueTables.data())];
    // Cells hold text only, so where a value came from has to be remembered beside them. Storing
    // any other value removes the mark, otherwise it would stick to the cell from an earlier
    // STORE.
    if (value.ReadText || value.ValueType == vObject) {
        read.emplace(row, column);
    } else {
        read.erase({row, column});
    }
}

void ExecuteRestore(MacroContext &context, MacroStep &step)
{
    std::int32_t row = 0;
    std::int32_t column = 0;
    MacroValueTable *table = EvaluateTableCell(context, step, row, column);
    if (table == nullptr) {
        return;
    }
    // RESTORE hands the mark on, so a read text that passes through a table is still known as read
    // text afterwards.
    const bool read =
        context.ReadValueCells[static_cast<std::size_t>(table - context.ValueTables.data())]
            .contains({row, column});
    AssignStoredText(context, step.Params[3], Cell(*table, row, column), read, step.Changed,
                     step.Err);
}

void AssignStoredText(MacroContext &context, std::string_view target, std::string_view stored,
                      bool read, bool &changed, std::int32_t &err)
{
    std::string text = NormaliseNumberText(stored);
    std::uint8_t kind = 0;
    std::int32_t classifyError = 0;
    ClassifyOperand(text, kind, classifyError);
    const bool literal = classifyError == 0 &&
                         (kind == okBoolean || kind == okNumber || kind == okText || kind == okNil);
    // Quoting turns the text into a literal for the evaluator. A stored x+1 therefore comes back
    // as those three characters and not as the sum, and the text of an object comes back as a text
    // as well.
    if (!literal) {
        text = QuoteStr(text, false);
    }
    TTypedValue value;
    EvaluateMacroExpression(context, text, value, err);
    if (err != 0) {
        return;
    }
    // The mark has a meaning for texts only; a cell that reads as a number, a boolean or NIL loses
    // it.
    value.ReadText = read && value.ValueType == vString;
    AssignMacroTarget(context, opSet, target, value, changed, err);
}

void ExecuteTextFileOpen(MacroContext &context, MacroStep &step)
{
    MacroTextFileSlot *slot = TextFileSlot(context, step);
    if (slot == nullptr) {
        return;
    }
    // An open slot is not replaced silently: the macro has to close it first, so a file being
    // written cannot be lost by reusing its number.
    if (slot->Open) {
        step.Err = meIndexBezet;
        return;
    }
    TTypedValue name;
    TTypedValue separator;
    EvaluateMacroExpression(context, step.Params[1], name, step.Err);
    if (step.Err != 0 || !CheckValueType(name, vString, step.Err)) {
        return;
    }
    EvaluateMacroExpression(context, step.Params[2], separator, step.Err);
    if (step.Err != 0 || !CheckValueType(separator, vString, step.Err)) {
        return;
    }
    // The new slot is built up apart and moved into place at the very end, so every early return
    // below leaves the slot free.
    MacroTextFileSlot opened;
    opened.Separator = separator.Txt;
    if (step.Code == mcTfOpenForWrite) {
        opened.ForWriting = true;
        opened.Name = name.Txt;
        // The host is asked before anything is created on disk. Its refusal gives the same error
        // as a file that cannot be opened.
        if (!context.MayWrite("TFOPENFORWRITE", name.Txt)) {
            step.Err = meOpenenBestand;
            return;
        }
        std::string reason;
        opened.Output = name.Txt.empty() ? nullptr : OpenTextFileForWriting(name.Txt, reason);
        if (opened.Output == nullptr) {
            step.Err = meOpenenBestand;
            if (!name.Txt.empty()) {
                context.NoteFailedWrite(name.Txt, reason);
            }
            return;
        }
        // File is the stream of Output, which the slot keeps with it; it is not closed separately.
        opened.File = opened.Output->File();
    } else {
        // Only an ordinary file: a device or pipe could hand out bytes without end.
        std::error_code ec;
        if (name.Txt.empty() || !std::filesystem::is_regular_file(name.Txt, ec)) {
            step.Err = meOpenenBestand;
            return;
        }
        std::FILE *file = std::fopen(name.Txt.c_str(), "rb");
        if (file == nullptr) {
            step.Err = meOpenenBestand;
            return;
        }
        std::string bytes;
        char buffer[65536];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
            bytes.append(buffer, n);
        }
        // A short read means either the end of the file or a failure, and only ferror tells them
        // apart. It has to be asked before fclose; a partly read file is refused as a whole.
        const bool failed = std::ferror(file) != 0;
        std::fclose(file);
        if (failed) {
            step.Err = meOpenenBestand;
            return;
        }
        opened.Text = DecodeMacroBytes(bytes);
    }
    opened.Open = true;
    *slot = std::move(opened);
}

void ExecuteTextFileWrite(MacroContext &context, MacroStep &step)
{
    MacroTextFileSlot *slot = OpenSlot(context, step, true);
    if (slot == nullptr) {
        return;
    }
    std::string out;
    for (std::size_t i = 1; i < step.Params.size(); ++i) {
        // ValuePending outlives the statement, so a line can be built in pieces: with ";" as
        // separator, TFWRITE(1, 'a') followed by TFWRITELN(1, 'b') writes "a;b" and a line end.
        if (slot->ValuePending) {
            out += slot->Separator;
        }
        TTypedValue value;
        EvaluateMacroExpression(context, step.Params[i], value, step.Err);
        if (step.Err == 0) {
            out += MacroValueText(value);
        }
        // Set even when the value failed, so the separator before the next value is still written
        // and later columns keep their places.
        slot->ValuePending = true;
    }
    if (step.Code == mcTfWriteLn) {
        out += "\r\n";
        slot->ValuePending = false;
    }
    // Cleared first so that the reason noted below belongs to this write; when the library sets
    // none, EIO stands in. Flushing at each statement brings a full disk to light here and not
    // first at the close.
    errno = 0;
    if (std::fwrite(out.data(), 1, out.size(), slot->File) != out.size() ||
        std::fflush(slot->File) != 0) {
        step.Err = meOpenenBestand;
        // Keeps CloseSlot from putting an incomplete file in place.
        slot->WriteFailed = true;
        context.NoteFailedWrite(slot->Name, std::strerror(errno != 0 ? errno : EIO));
    }
}

void ExecuteTextFileRead(MacroContext &context, MacroStep &step)
{
    MacroTextFileSlot *slot = OpenSlot(context, step, false);
    if (slot == nullptr) {
        return;
    }
    for (std::size_t i = 1; i < step.Params.size(); ++i) {
        const std::string &target = step.Params[i];
        // The field is taken before the target is looked at, so a target that fails still uses up
        // its field and the following targets get the right ones.
        const std::string field = ReadField(*slot);
        TTypedValue current;
        std::int32_t readErr = 0;
        // The present type of the target decides how the field is read. The error is kept apart in
        // readErr, because a target that cannot be evaluated yet, such as a new variable, is no
        // failure: TypeField then picks the type.
        EvaluateMacroExpression(context, target, current, readErr);
        TTypedValue value;
        std::int32_t err = 0;
        if (readErr != 0 || current.ValueType == vObject) {
            TypeField(context, field, value, err);
        } else if (current.ValueType == vReal) {
            // Blanks around a field do not keep its decimal separator from being read.
            const std::string t = NormaliseNumberText(Trim(field));
            // An empty or blank field read into a number counts as 0, not as an error.
            const double x = t.empty() ? 0.0 : MacroTextToReal(t, err);
            value = TTypedValue::Number(x);
        } else if (current.ValueType == vBoolean) {
            value = TTypedValue::Boolean(MacroTextToBoolean(Trim(field), err));
        } else {
            value = TTypedValue::Text(field);
        }
        if (err == 0) {
            AssignMacroTarget(context, opSet, target, value, step.Changed, err);
        }
        // A failing field does not stop the others. When several fail, the error of the last one
        // remains in step.Err.
        if (err != 0) {
            step.Err = err;
        }
    }
    if (step.Code == mcTfReadLn) {
        SkipLine(*slot);
    }
}

void ExecuteTextFileClose(MacroContext &context, MacroStep &step)
{
    MacroTextFileSlot *slot = TextFileSlot(context, step);
    // Closing a slot that is not open does nothing and is no error.
    if (slot != nullptr && slot->Open && !CloseSlot(context, *slot)) {
        step.Err = meOpenenBestand;
    }
}

void ExecuteCreateDir(MacroContext &context, MacroStep &step)
{
    TTypedValue name;
    EvaluateMacroExpression(context, step.Params[0], name, step.Err);
    if (step.Err != 0 || !CheckValueType(name, vString, step.Err) || name.Txt.empty()) {
        return;
    }
    std::error_code ec;
    // create_directory makes one level only, so the parent must exist. For a directory that is
    // already there it returns false without an error code, which is reported as meMapMaken too.
    if (!std::filesystem::create_directory(name.Txt, ec) || ec) {
        step.Err = meMapMaken;
    }
}

void CloseMacroSlots(MacroContext &context, bool keep)
{
    for (MacroTextFileSlot &slot : context.TextFiles) {
        if (keep) {
            // The result is not needed here: a commit that fails has been noted with the host by
            // CloseSlot. Slots that were never opened pass through unharmed, as they have no
            // Output.
            CloseSlot(context, slot);
        } else {
            slot = MacroTextFileSlot{}; // dropped with its temporary file
        }
    }
    for (MacroValueTable &table : context.ValueTables) {
        table.clear();
        // clear alone keeps the capacity of the table; this asks for the memory itself to be given
        // back.
        table.shrink_to_fit();
    }
}

} // namespace kelvo
