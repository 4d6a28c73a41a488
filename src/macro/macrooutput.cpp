/*
 * Carries out the macro statements that write lines, ask the user something, mark branches or fill
 * a selection, and hands them to the run through the executor table. Each executor evaluates its
 * parameters in order and stops at the first error, which it leaves in step.Err; step.Success and
 * step.Changed tell the run afterwards that a view reached a branch or that an assignment altered
 * something. TEXT and DEBUG share one path: the save form is read from the unevaluated first
 * parameter, then the joined line is either appended or taken as a file name. The views evaluate
 * objects of the run but write on the user's originals behind them.
 */
#include "macro/macrooutput.h"

#include "base/safefile.h"
#include "base/utf8.h"
#include "base/utils.h"
#include "macro/macroassign.h"
#include "macro/macroerrors.h"
#include "macro/macroeval.h"
#include "macro/macroexec.h"
#include "macro/macroinput.h"
#include "macro/macrooperand.h"
#include "model/nieuw.h"
#include "model/objref.h"
#include "model/statemode.h"
#include "model/zoek.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

namespace kelvo {

namespace {

// The blank at the end belongs to the prefix: it keeps "SaveAsUnicode x" from matching this one,
// so the order in which the two are tested does not matter.
constexpr std::string_view SaveAsPrefix = "SaveAs ";
constexpr std::string_view SaveAsUnicodePrefix = "SaveAsUnicode ";

// The size test comes first, so a text shorter than the prefix is simply no match; 'Save' against
// the seven characters of "SaveAs " gives false.
bool BeginsWith(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && SameTextAscii(text.substr(0, prefix.size()), prefix);
}

// The branch of the user's location that an object of the run stands for; null for an object
// that stands for none (a text, an object of a location the run read itself).
TTak *UserBranchOf(const TTypedValue &value)
{
    // A value without an object, or with one that is no TZelmarObject, ends here as null. For the
    // others DevObject[2] holds the link that LinkCopyToOriginals set when the working copy was
    // made.
    auto *object = dynamic_cast<TZelmarObject *>(value.xObject);
    if (object == nullptr) {
        return nullptr;
    }
    ModelObject *original = object->DevObject[2];
    if (original == nullptr || ObjectSoort(original) != osTak) {
        return nullptr;
    }
    return dynamic_cast<TTak *>(original);
}

// VIEW and VIEWCOLOR: the object of the first parameter, evaluated; err 91 when it is no object.
bool EvaluateViewObject(MacroContext &context, MacroStep &step, TTypedValue &value)
{
    // Params[0] is read without a size test; Dispatch has already turned away a line with too few
    // parameters.
    EvaluateMacroExpression(context, step.Params[0], value, step.Err);
    return step.Err == 0 && CheckValueType(value, vObject, step.Err);
}

// The result to write on, made new when the branch has none or when bMacro is not in its
// Resultaten. The set decides: strings left in an object whose flag was taken away are dropped
// with it, so a view does not add to lines of an earlier run.
TMacroResult &MacroResultOf(TTak &tak)
{
    if (!tak.Resultaten.contains(bMacro) || !tak.MacroResult) {
        tak.MacroResult = std::make_unique<TMacroResult>();
        tak.Resultaten.include(bMacro);
    }
    return *tak.MacroResult;
}

// TEXT and DEBUG: the line joined, then saved in the form given, or handed on.
void JoinThenSaveOrAppend(MacroContext &context, MacroStep &step, MacroSaveForm form,
                          const std::function<TStringList()> &lines,
                          const std::function<void(std::string &&)> &append)
{
    // The line is joined before the form matters, so an evaluation error leaves both the list and
    // the file as they were.
    std::string line;
    if (!JoinMacroValues(context, step.Params, line, step.Err)) {
        return;
    }
    if (form == MacroSaveForm::None) {
        append(std::move(line));
        return;
    }
    std::string reason;
    const std::string file = MacroSaveFileName(line, form);
    // Permission is asked with the statement word and the evaluated file name, before the lines
    // are fetched or the file is touched. A refusal gives the same error as a failed write, but no
    // note of a failed write.
    if (!context.MayWrite(form == MacroSaveForm::Utf16 ? "SaveAsUnicode" : "SaveAs", file)) {
        step.Err = meOpenenBestand;
        return;
    }
    // lines() is called only here, so the list is copied only for a line that really saves. The
    // saving line itself is not part of what is written.
    if (!SaveMacroLines(lines(), file, form, reason)) {
        step.Err = meOpenenBestand;
        if (!file.empty()) {
            context.NoteFailedWrite(file, reason);
        }
    }
}

// The type of the target's present value decides the question. miSwitch and miSupply do not come
// from here, though ExecuteInput accepts them as an answer.
TInputSoort InputSoortOf(TValueType type)
{
    switch (type) {
    case vBoolean:
        return miBoolean;
    case vReal:
        return miValue;
    case vString:
        return miText;
    case vObject:
        return miObject;
    }
    // Reached only for a type value outside the four cases, which is then asked as text.
    return miText;
}

} // namespace

bool JoinMacroValues(MacroContext &context, std::span<const std::string> params, std::string &line,
                     std::int32_t &err)
{
    line.clear();
    for (const std::string &param : params) {
        TTypedValue value;
        EvaluateMacroExpression(context, param, value, err);
        if (err != 0) {
            return false;
        }
        line += MacroValueText(value);
        // Tested after each parameter and not once at the end, so the line cannot go on growing
        // through the remaining parameters.
        if (IsMacroTextTooLong(line)) {
            err = meWaardeBuitenBereik;
            return false;
        }
    }
    return true;
}

// Looks at the parameter as written and not at its value: a variable that holds "SaveAs x.txt"
// gives None, while the literal 'SaveAs x.txt' gives Utf8.
MacroSaveForm MacroSaveFormOf(std::span<const std::string> params)
{
    if (params.empty() || !IsOperandOfKind(params.front(), okText)) {
        return MacroSaveForm::None;
    }
    // The quoted text itself must begin with the word: its apostrophe comes first.
    const std::string literal = Trim(params.front());
    // A text operand starts with its apostrophe, so there is a first character to skip. The
    // closing apostrophe stays on, which does no harm when only the beginning is compared.
    const std::string_view inside = std::string_view(literal).substr(1);
    if (BeginsWith(inside, SaveAsUnicodePrefix)) {
        return MacroSaveForm::Utf16;
    }
    if (BeginsWith(inside, SaveAsPrefix)) {
        return MacroSaveForm::Utf8;
    }
    return MacroSaveForm::None;
}

std::string MacroSaveFileName(const std::string &line, MacroSaveForm form)
{
    // "SaveAs out.txt" has 14 characters and a prefix of 7, which leaves "out.txt". A line that is
    // no longer than its prefix gives an empty name, and SaveMacroLines refuses that.
    const std::size_t prefix =
        form == MacroSaveForm::Utf16 ? SaveAsUnicodePrefix.size() : SaveAsPrefix.size();
    return line.size() > prefix ? line.substr(prefix) : std::string();
}

bool SaveMacroLines(const TStringList &lines, const std::string &fileName, MacroSaveForm form,
                    std::string &reason)
{
    // The empty reason goes with the empty name: JoinThenSaveOrAppend then sets the error without
    // noting a failed write.
    if (fileName.empty()) {
        reason.clear();
        return false;
    }
    std::string text;
    for (const std::string &line : lines) {
        text += line;
        text += "\r\n";
    }
    std::string content;
    if (form == MacroSaveForm::Utf16) {
        // The two bytes are the UTF-16 little-endian mark. The text is converted after the line
        // ends were added, so these become two-byte characters as well.
        content = "\xFF\xFE" + Utf8ToUtf16Le(text);
    } else {
        content = std::move(text);
    }
    return ReplaceFileSafely(fileName, content, ReplaceFileOptions{}, reason);
}

void ExecuteOutputText(MacroContext &context, MacroStep &step)
{
    // A text macro is given None whatever its parameter says, so it has no way to a file through
    // TEXT.
    const MacroSaveForm form =
        context.TextMacro ? MacroSaveForm::None : MacroSaveFormOf(step.Params);
    if (form == MacroSaveForm::None) {
        ExecuteText(context, step);
        return;
    }
    // The form is not None at this point, so the append function is not called and may be empty.
    // Without an output list an empty file is saved.
    JoinThenSaveOrAppend(
        context, step, form,
        [&context] { return context.Output != nullptr ? *context.Output : TStringList{}; },
        [](std::string &&) {});
}

void ExecuteDebug(MacroContext &context, MacroStep &step)
{
    // The debug port may be null: a plain line is then dropped without an error, and a saving line
    // writes an empty file.
    MacroDebugPort *debug = context.Host.Debug;
    JoinThenSaveOrAppend(
        context, step, MacroSaveFormOf(step.Params),
        [debug] { return debug != nullptr ? debug->Lines() : TStringList{}; },
        [debug](std::string &&line) {
            if (debug != nullptr) {
                debug->AppendLine(line);
            }
        });
}

void ExecuteInput(MacroContext &context, MacroStep &step)
{
    const std::string &target = step.Params[0];
    // The target is evaluated before it is asked about: its value gives the kind of question and
    // the answer proposed in it. A target that cannot be evaluated therefore ends the statement
    // with that error.
    TTypedValue present;
    EvaluateMacroExpression(context, target, present, step.Err);
    if (step.Err != 0) {
        return;
    }
    TTypedValue kenmerk;
    EvaluateMacroExpression(context, step.Params[1], kenmerk, step.Err);
    if (step.Err != 0 || !CheckValueType(kenmerk, vString, step.Err)) {
        return;
    }
    // Only a target that can take the answer is asked about.
    if (!IsOperandOfKind(target, okVariable) && !IsOperandOfKind(target, okDottedName) &&
        !IsOperandOfKind(target, okObjectAttribute)) {
        step.Err = meEersteParametersoort;
        return;
    }
    MacroInputQuestion question;
    question.Kenmerk = kenmerk.Txt;
    question.Soort = InputSoortOf(present.ValueType);
    question.Bool = present.Bool;
    question.Real = present.Real;
    question.Txt = present.Txt;
    question.Object = dynamic_cast<TTak *>(present.xObject);
    question.Netwerk = context.Netwerk;
    // No input port, or a question the user does not answer, is no error: the target keeps its
    // value and step.Changed is not set here.
    if (context.Host.Input == nullptr || !context.Host.Input->Ask(question)) {
        return;
    }
    TTypedValue answer;
    // The answer is read back from the question, from the one field that belongs to its Soort; the
    // other fields may still hold the proposed values.
    switch (question.Soort) {
    case miText:
        answer = TTypedValue::Text(question.Txt);
        break;
    case miValue:
        answer = TTypedValue::Number(question.Real);
        break;
    case miBoolean:
    case miSwitch:
    case miSupply:
        answer = TTypedValue::Boolean(question.Bool);
        break;
    case miObject:
        answer = TTypedValue::Object(question.Object);
        break;
    }
    AssignMacroTarget(context, opSet, target, answer, step.Changed, step.Err);
}

void ExecuteView(MacroContext &context, MacroStep &step)
{
    TTypedValue object;
    if (!EvaluateViewObject(context, step, object)) {
        return;
    }
    std::string line;
    // The first parameter is the object and is left out of the line. The line is joined before the
    // branch is looked up, so errors in the texts are reported for an object without a user's
    // branch too.
    if (!JoinMacroValues(context, std::span(step.Params).subspan(1), line, step.Err)) {
        return;
    }
    // An object that stands for no branch of the user is passed over without an error; Success
    // then stays unset and the run does not mark the location as having macro results.
    if (TTak *tak = UserBranchOf(object)) {
        MacroResultOf(*tak).Strings.push_back(std::move(line));
        step.Success = true;
    }
}

void ExecuteViewColor(MacroContext &context, MacroStep &step)
{
    TTypedValue object;
    if (!EvaluateViewObject(context, step, object)) {
        return;
    }
    TTypedValue kleur;
    EvaluateMacroExpression(context, step.Params[1], kleur, step.Err);
    if (step.Err != 0 || !CheckValueType(kleur, vReal, step.Err)) {
        return;
    }
    // NaN and the infinities are turned away before the palette sees the number.
    if (!std::isfinite(kleur.Real)) {
        step.Err = meWaardeBuitenBereik;
        return;
    }
    if (TTak *tak = UserBranchOf(object)) {
        // Called for its effect only: it puts bMacro in the branch's Resultaten, so a colour
        // without any text still counts as a macro result.
        MacroResultOf(*tak);
        tak->ResultKleuren[static_cast<std::int32_t>(bMacro)] = MacroPaletteColour(kleur.Real);
        step.Success = true;
    }
}

void ExecuteAddSelectedToSelection(MacroContext &context, MacroStep &step)
{
    TTypedValue naam;
    EvaluateMacroExpression(context, step.Params[0], naam, step.Err);
    // An empty name ends the statement without an error and without making a selection.
    if (step.Err != 0 || !CheckValueType(naam, vString, step.Err) || naam.Txt.empty()) {
        return;
    }
    TNetwerk &netwerk = *context.Netwerk;
    TSelectie *selectie = FindSelectieByName(netwerk, naam.Txt);
    if (selectie == nullptr) {
        auto made = CreateSelectie();
        made->Naam = naam.Txt;
        // The plain pointer is taken before the move; the object itself stays where it is when the
        // list takes over its ownership.
        selectie = made.get();
        netwerk.SelectieLijst.push_back(std::move(made));
    }
    // Collected from the location of the run. The selection is made before this, so it exists even
    // when no object is selected.
    std::vector<TZelmarObject *> selected;
    CollectNetwerkObjects(netwerk, nullptr, smAlles, true, TTakSoortSet{1, 2}, true, true, true,
                          selected);
    std::vector<TZelmarObject *> &objects = selectie->ZelmarObjecten;
    for (TZelmarObject *object : selected) {
        // Objects already in the selection keep their place and are not added twice, so running
        // the statement again with the same objects changes nothing.
        if (std::find(objects.begin(), objects.end(), object) == objects.end()) {
            objects.push_back(object);
        }
    }
}

// Overwrites the entries of these six statements and leaves the others alone. It has to come after
// whatever else fills mcText, or TEXT loses its saving form.
void AddOutputExecutors(std::array<MacroExecutor, MacroStatementCount> &executors)
{
    executors[mcText] = ExecuteOutputText;
    executors[mcDebug] = ExecuteDebug;
    executors[mcInput] = ExecuteInput;
    executors[mcView] = ExecuteView;
    executors[mcViewColor] = ExecuteViewColor;
    executors[mcAddSelectedToSelection] = ExecuteAddSelectedToSelection;
}

} // namespace kelvo
