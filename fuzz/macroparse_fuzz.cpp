// Fuzz target for the front end of the macro language: decoding a macro text, the comment
// rules, parsing every line, the structure check and the classification of every parameter.
// Macros in text objects come from other people's locations and are checked whenever labels are
// built, so arbitrary input must give error codes and messages, never a crash, a hang or a read
// outside the text.

#include "macro/macroerrors.h"
#include "macro/macrooperand.h"
#include "macro/macrostatements.h"
#include "macro/macrostructure.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace kelvo;

constexpr std::size_t MaxInput = 1 << 16;

void Require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > MaxInput) {
        return 0;
    }
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    TStringList lines;
    DecodeMacroText(bytes, lines);
    const std::vector<bool> comments = MarkBlockComments(lines);
    Require(comments.size() == lines.size());

    std::vector<std::string> params;
    for (const std::string &line : lines) {
        std::uint8_t code = 0;
        std::int32_t error = -1;
        ParseMacroStatement(line, code, params, error);
        Require(error == 0 || error == meOnbekendCommando || error == meHaakjes ||
                error == meAantalParameters || error == meVreemdeTekst);
        Require(error == meOnbekendCommando || code < MacroStatementCount);
        Require(error != meHaakjes || params.empty());
        if (error == 0) {
            const MacroStatement &s = MacroStatementOf(code);
            Require(params.size() >= s.MinParams && params.size() <= s.MaxParams);
        }
        for (const std::string &p : params) {
            std::uint8_t kind = 255;
            std::int32_t err = -1;
            ClassifyOperand(p, kind, err);
            Require(kind <= okNil && (err == 0 || err == meParametersoort));
            std::int32_t kindCode = 0;
            ObjectKindCode(p, kindCode, err);
            FunctionNameSet(p);
        }
        std::uint8_t kind = 255;
        std::int32_t err = -1;
        ClassifyOperand(line, kind, err);
        Require(kind <= okNil);
        std::string stripped = line;
        StripLineComment(stripped);
        Require(stripped.size() <= line.size());
        IsCommentLine(line);
    }

    MacroBlocks blocks;
    bool nonText = false;
    TStringList messages;
    const bool ok = CheckMacroStructure(lines, nonText, messages, blocks);
    Require(ok == messages.empty());
    for (std::size_t i = 0; i < blocks.Size(); ++i) {
        const TConditional &b = blocks[i];
        Require(b.Beginregel >= 0 && static_cast<std::size_t>(b.Beginregel) < lines.size());
        Require(b.Eindregel == 0 || b.Eindregel > b.Beginregel);
        Require(i == 0 || blocks[i - 1].Beginregel < b.Beginregel);
    }
    return 0;
}

#ifdef KELVO_FUZZ_STANDALONE
#include "macro_fuzz_driver.h"

int main(int argc, char **argv)
{
    return kelvo::fuzz::RunMacroStandalone(argc, argv, "macroparse", MaxInput);
}
#endif
