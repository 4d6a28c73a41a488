/*
 * Runs the block statements of a macro by moving the line index and the block stack. A statement
 * that opens a block finds it by its line, then pushes it and lets the run go on inside, or sets
 * the index to the block's last line to pass over it. The run continues at the line after the
 * index, so a jump to the first line less one runs a loop head again. END jumps back that way for
 * WHILE, LOOP and object loops, and the head decides whether to go on or leave.
 */
#include "macro/macrocontrol.h"

#include "macro/macroerrors.h"
#include "macro/macroeval.h"
#include "macro/macrooperand.h"
#include "model/deleted.h"
#include "model/objref.h"

namespace kelvo {

namespace {

// Leaves a loop: its object list freed, its block popped when on top, the run continuing after
// its END.
void LeaveLoop(MacroContext &context, TConditional &block, MacroStep &step)
{
    block.ForObjectLijst.reset();
    block.ForObjectLijstIndex = -1;
    // An error or an empty range on the first pass comes here before the block is pushed; popping
    // regardless would then close the enclosing block.
    if (context.TopBlock() == &block) {
        context.PopBlock();
    }
    step.LineIndex = block.Eindregel;
}

// A branch counts for the kind word: OBJECT and BRANCH take every branch, CIRCUIT circuits
// (heat sources and measuring points included).
bool BranchOfKind(const TZelmarObject *object, std::int32_t kindCode)
{
    if (ObjectSoort(object) != osTak) {
        return false;
    }
    if (kindCode == okwObject || kindCode == okwBranch) {
        return true;
    }
    return kindCode == okwCircuit && TakSoort(object) == tsCircuit;
}

// Has to accept the same kind words as BranchOfKind, because it decides whether BuildObjectList
// searches the branch list at all.
bool IsBranchKind(std::int32_t kindCode)
{
    return kindCode == okwObject || kindCode == okwBranch || kindCode == okwCircuit;
}

template <typename T>
void AddLive(const std::vector<std::unique_ptr<T>> &list, std::vector<ModelObject *> &objects)
{
    for (const auto &entry : list) {
        if (entry && !entry->Deleted) {
            objects.push_back(entry.get());
        }
    }
}

// Collects the objects in the order of the location's lists, as plain pointers that own nothing.
// Deleted objects are left out. A kind code that fits no case gives an empty list, not an error.
std::vector<ModelObject *> BuildObjectList(MacroContext &context, std::uint8_t code,
                                           std::int32_t kindCode, const std::string &selection)
{
    std::vector<ModelObject *> objects;
    TNetwerk &n = *context.Netwerk;
    if (code == mcForSelection) {
        // Every selection with this exact name contributes, so an object in two of them is visited
        // twice. Only branches pass BranchOfKind, so any other kind gives an empty list here.
        for (const auto &s : n.SelectieLijst) {
            if (!s || s->Deleted || s->Naam != selection) {
                continue;
            }
            for (TZelmarObject *object : s->ZelmarObjecten) {
                if (BranchOfKind(object, kindCode) && !IsObjectDeleted(object)) {
                    objects.push_back(object);
                }
            }
        }
        return objects;
    }
    const bool selectedOnly = code == mcForSelected;
    if (IsBranchKind(kindCode)) {
        for (const auto &tak : n.TakLijst) {
            if (tak && BranchOfKind(tak.get(), kindCode) && !IsTakDeleted(*tak) &&
                (!selectedOnly || tak->Selected)) {
                objects.push_back(tak.get());
            }
        }
        return objects;
    }
    // Only branches are tested for being selected; any other kind yields nothing in a loop over
    // selected objects.
    if (selectedOnly) {
        return objects;
    }
    switch (kindCode) {
    case okwLoadBehaviour:
        AddLive(n.GedragLijst, objects);
        break;
    case okwLoadGrowth:
        AddLive(n.GroeiLijst, objects);
        break;
    case okwSelection:
        AddLive(n.SelectieLijst, objects);
        break;
    case okwSheet:
        AddLive(n.SheetLijst, objects);
        break;
    default:
        break;
    }
    return objects;
}

} // namespace

// Needs three params: left side, operator, right side. An error also returns false, so a caller
// that must tell a false condition from a failed one has to look at err.
bool EvaluateCondition(MacroContext &context, const std::vector<std::string> &params,
                       std::int32_t &err)
{
    std::int32_t sign = 0;
    ParseCompareOperator(params[1], sign, err);
    if (err != 0) {
        return false;
    }
    TTypedValue a;
    TTypedValue b;
    EvaluateMacroExpression(context, params[0], a, err);
    if (err != 0) {
        return false;
    }
    EvaluateMacroExpression(context, params[2], b, err);
    if (err != 0 || !CheckSameValueType(a, b, err)) {
        return false;
    }
    int order = 0; // -1, 0, 1
    switch (a.ValueType) {
    case vBoolean:
        // False sorts before true.
        order = a.Bool == b.Bool ? 0 : (a.Bool ? 1 : -1);
        break;
    case vReal:
        order = a.Real < b.Real ? -1 : (a.Real > b.Real ? 1 : 0);
        break;
    case vString: {
        // Compares by character code and thus with case: "Z" comes before "a".
        const int c = a.Txt.compare(b.Txt);
        order = c < 0 ? -1 : (c > 0 ? 1 : 0);
        break;
    }
    // Two objects are equal only when they are the same object; the ordering operators give false
    // without an error.
    case vObject:
        if (sign == 0) {
            return a.xObject == b.xObject;
        }
        if (sign == 1) {
            return a.xObject != b.xObject;
        }
        return false;
    }
    // For 3 against 5 the order is -1, so signs 1, 2 and 4 (unequal, less, at most) hold and 0, 3
    // and 5 (equal, greater, at least) do not.
    switch (sign) {
    case 0:
        return order == 0;
    case 1:
        return order != 0;
    case 2:
        return order < 0;
    case 3:
        return order > 0;
    case 4:
        return order <= 0;
    default:
        return order >= 0;
    }
}

void ExecuteIf(MacroContext &context, MacroStep &step)
{
    TConditional *block = context.Blocks.FindConditional(condIf, step.LineIndex);
    if (block == nullptr) {
        return;
    }
    if (EvaluateCondition(context, step.Params, step.Err)) {
        context.PushBlock(block);
    } else if (block->Midregel > 0) {
        context.PushBlock(block);
        step.LineIndex = block->Midregel;
    } else {
        step.LineIndex = block->Eindregel;
    }
}

// Reached by running out of the true part, since a false IF continues after this line. It stops
// one line short of END, so that END still runs and pops the block.
void ExecuteElse(MacroContext &context, MacroStep &step)
{
    TConditional *top = context.TopBlock();
    if (top != nullptr && top->Condition == condIf) {
        step.LineIndex = top->Eindregel - 1;
    }
}

void ExecuteWhile(MacroContext &context, MacroStep &step)
{
    TConditional *block = context.Blocks.FindConditional(condWhile, step.LineIndex);
    if (block == nullptr) {
        return;
    }
    if (EvaluateCondition(context, step.Params, step.Err)) {
        // When END has jumped back the block is still on top, so only a fresh entry pushes it and
        // restarts the count.
        if (context.TopBlock() != block) {
            block->Count = 0;
            context.PushBlock(block);
        }
        ++block->Count;
    } else {
        if (context.TopBlock() == block) {
            context.PopBlock();
        }
        step.LineIndex = block->Eindregel;
    }
}

void ExecuteRepeat(MacroContext &context, MacroStep &step)
{
    TConditional *block = context.Blocks.FindConditional(condRepeat, step.LineIndex);
    if (block == nullptr) {
        return;
    }
    // UNTIL jumps back to this line with the block still open; pushing it again would leave one
    // entry too many on the stack for each pass.
    if (context.TopBlock() != block) {
        block->Count = 0;
        context.PushBlock(block);
    }
    ++block->Count;
}

void ExecuteUntil(MacroContext &context, MacroStep &step)
{
    TConditional *block = context.TopBlock();
    if (block == nullptr || block->Condition != condRepeat) {
        return;
    }
    const bool done = EvaluateCondition(context, step.Params, step.Err);
    // An error ends the loop as well; otherwise the run would go back to REPEAT with a condition
    // that could not be evaluated.
    if (done || step.Err != 0) {
        context.PopBlock();
    } else {
        step.LineIndex = block->Beginregel - 1;
    }
}

// Counts a variable from a first to a last value. With bounds 1 and 5 and step 2 the body runs for
// 1, 3 and 5; the next pass stores 7, finds it above 5 and leaves, so the variable keeps 7
// afterwards.
void ExecuteLoop(MacroContext &context, MacroStep &step)
{
    TConditional *block = context.Blocks.FindConditional(condLoop, step.LineIndex);
    if (block == nullptr) {
        return;
    }
    TTypedValue bounds[3];
    // All three are evaluated anew on every pass, so a body that changes what they depend on moves
    // the end or the step of the running loop. The start value counts on the first pass only.
    for (int k = 0; k < 3; ++k) {
        EvaluateMacroExpression(context, step.Params[static_cast<std::size_t>(k) + 1], bounds[k],
                                step.Err);
        if (step.Err != 0 || !CheckValueType(bounds[k], vReal, step.Err)) {
            return LeaveLoop(context, *block, step);
        }
    }
    const double to = bounds[1].Real;
    const double by = bounds[2].Real;
    const std::string &name = step.Params[0];
    if (!IsOperandOfKind(name, okVariable)) {
        step.Err = meLoopParametersoort;
        return LeaveLoop(context, *block, step);
    }
    TTypedValue variable;
    std::int32_t lookup = 0;
    GetMacroVariable(context.Variables, name, variable, lookup);
    // A variable that cannot be read is first set to the number 0, so that the type check below
    // has a number to look at. One that holds another type ends the loop with an error.
    if (lookup != 0) {
        SetMacroVariable(context.Variables, name, opSet, TTypedValue::Number(0), step.Err);
        variable = TTypedValue::Number(0);
    }
    if (!CheckValueType(variable, vReal, step.Err)) {
        return LeaveLoop(context, *block, step);
    }
    const bool starting = context.TopBlock() != block;
    // The step is added to what the variable holds now, so an assignment in the body shifts the
    // count.
    const double value = starting ? bounds[0].Real : variable.Real + by;
    SetMacroVariable(context.Variables, name, opSet, TTypedValue::Number(value), step.Err);
    if (step.Err != 0) {
        return LeaveLoop(context, *block, step);
    }
    // A negative step counts down to the last value; a step of 0 is tested as an upward one.
    const bool inRange = by < 0 ? value >= to : value <= to;
    if (!inRange) {
        return LeaveLoop(context, *block, step);
    }
    if (starting) {
        block->Count = 1;
        context.PushBlock(block);
    } else {
        ++block->Count;
    }
}

// The first parameter is a kind word, or for a loop over a selection a kind word with the
// selection's name; the second is the variable that receives the object. Both are checked again on
// each pass, before the kept list is used.
void ExecuteObjectLoop(MacroContext &context, MacroStep &step)
{
    TConditional *block = context.Blocks.FindConditional(condFor, step.LineIndex);
    if (block == nullptr) {
        return;
    }
    const std::string &variable = step.Params[1];
    if (!IsOperandOfKind(variable, okVariable)) {
        step.Err = meLoopParametersoort;
        return LeaveLoop(context, *block, step);
    }
    std::string kindWord;
    std::string selection;
    if (step.Code == mcForSelection) {
        if (!IsOperandOfKind(step.Params[0], okObject)) {
            step.Err = meLoopParametersoort;
            return LeaveLoop(context, *block, step);
        }
        SplitIndexedName(context, step.Params[0], kindWord, selection, step.Err);
        if (step.Err != 0) {
            return LeaveLoop(context, *block, step);
        }
    } else {
        if (!IsOperandOfKind(step.Params[0], okVariable)) {
            step.Err = meLoopParametersoort;
            return LeaveLoop(context, *block, step);
        }
        kindWord = step.Params[0];
    }
    std::int32_t kindCode = 0;
    ObjectKindCode(kindWord, kindCode, step.Err);
    if (step.Err != 0) {
        return LeaveLoop(context, *block, step);
    }
    // Built on the first pass and kept on the block until LeaveLoop frees it, so objects that the
    // body adds to the location are not visited.
    if (!block->ForObjectLijst) {
        block->ForObjectLijst = std::make_unique<std::vector<ModelObject *>>(
            BuildObjectList(context, step.Code, kindCode, selection));
        block->ForObjectLijstIndex = -1;
    }
    // Starts from -1: with two objects the passes use 0 and 1, and 2 leaves the loop. An empty
    // list leaves at once, before the block is pushed.
    ++block->ForObjectLijstIndex;
    const auto index = static_cast<std::size_t>(block->ForObjectLijstIndex);
    if (index >= block->ForObjectLijst->size()) {
        return LeaveLoop(context, *block, step);
    }
    SetMacroVariable(context.Variables, variable, opSet,
                     TTypedValue::Object((*block->ForObjectLijst)[index]), step.Err);
    if (step.Err != 0) {
        return LeaveLoop(context, *block, step);
    }
    if (context.TopBlock() != block) {
        context.PushBlock(block);
    }
}

// What END does follows from the block on top of the stack, not from its own line, so every block
// entered must have been pushed and every inner one popped by now.
void ExecuteEnd(MacroContext &context, MacroStep &step)
{
    TConditional *top = context.TopBlock();
    if (top == nullptr) {
        return;
    }
    switch (top->Condition) {
    case condIf:
        context.PopBlock();
        return;
    case condWhile:
    case condFor:
    case condLoop:
        // The block stays on the stack, which is how WHILE and LOOP recognise a later pass.
        step.LineIndex = top->Beginregel - 1;
        return;
    case condProcedure: {
        // Taken before the pop, because the position of the procedure block is what finds its
        // return line. That is the line of the CALL, so the run goes on after it.
        const std::size_t at = context.BlockStack.size() - 1;
        if (at < context.CallReturnStack.size()) {
            step.LineIndex = context.CallReturnStack[at];
        }
        context.PopBlock();
        return;
    }
    // UNTIL closes a REPEAT block, so an END leaves it open.
    case condRepeat:
        return;
    }
}

// A procedure met in the ordinary flow is passed over; its body is entered through ExecuteCall.
void ExecuteProcedure(MacroContext &context, MacroStep &step)
{
    if (TConditional *block = context.Blocks.FindConditional(condProcedure, step.LineIndex)) {
        step.LineIndex = block->Eindregel;
    }
}

void ExecuteCall(MacroContext &context, MacroStep &step)
{
    TConditional *block = context.Blocks.FindProcedureBlock(step.Params[0]);
    if (block == nullptr) {
        step.Err = meProcedureBestaatNiet;
        return;
    }
    // The index still holds the line of the CALL here and is kept as the return line. Moving it to
    // the procedure first would make END run the body again.
    if (context.PushCall(block, step.LineIndex, step.Err)) {
        step.LineIndex = block->Beginregel;
    }
}

} // namespace kelvo
