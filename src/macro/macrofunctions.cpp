/*
 * Carries out the library functions that macro expressions call. CallMacroFunction folds the name
 * to upper case, asks FunctionNameSet for its group and switches on that; as a rule a group shares
 * one list of argument types, checked first by Need, and the name then picks the function. The
 * last function of a group is often reached without a name test, so a new name needs its own
 * branch before it. Numbers and texts go through SetReal and SetText, which refuse what is not
 * finite or too long. File searches and the random generator live in the host and last from call
 * to call.
 */
#include "macro/macrofunctions.h"

#include "base/numberformat.h"
#include "base/utf8.h"
#include "base/utils.h"
#include "macro/macroattributes.h"
#include "macro/macrocontext.h"
#include "macro/macroerrors.h"
#include "macro/macroexec.h"
#include "macro/macrooperand.h"
#include "model/netutils.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <numbers>
#include <system_error>

namespace kelvo {

namespace {

// Checks the number of arguments (103) and then their types in order (91).
bool Need(const std::vector<TTypedValue> &args, std::initializer_list<TValueType> types,
          std::int32_t &err)
{
    if (args.size() != types.size()) {
        err = meAantalFunctieParameters;
        return false;
    }
    std::size_t i = 0;
    for (const TValueType t : types) {
        if (!CheckValueType(args[i++], t, err)) {
            return false;
        }
    }
    return true;
}

// The nearest 32-bit integer (halves to even); false when it does not fit.
bool RoundInt32(double x, std::int32_t &value)
{
    const double r = RoundHalfEven(x);
    // The comparison is on the double, before the cast, as a cast out of range is undefined; the
    // negated form also turns NaN away. 2147483647.5 rounds to 2147483648 and is refused.
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) {
        return false;
    }
    value = static_cast<std::int32_t>(r);
    return true;
}

bool SetReal(TTypedValue &result, double x, std::int32_t &err)
{
    // Catches overflow of the arithmetic in one place: EXP(1000) is infinite and gives the range
    // error, and result keeps its old value.
    if (!std::isfinite(x)) {
        err = meWaardeBuitenBereik;
        return false;
    }
    result = TTypedValue::Number(x);
    return true;
}

bool SetText(TTypedValue &result, std::string text, std::int32_t &err)
{
    if (IsMacroTextTooLong(text)) {
        err = meWaardeBuitenBereik;
        return false;
    }
    result = TTypedValue::Text(text);
    return true;
}

// The code point of a text of one character (an invalid byte gives its own value).
char32_t FirstCodePoint(std::string_view s)
{
    // s must not be empty. The bytes C3 A9 give 3 times 64 plus 41, so 233; a lone byte from 80 to
    // FF is returned as it is, as there is no following byte to join.
    const auto b0 = static_cast<unsigned char>(s[0]);
    auto cont = [&](std::size_t i) { return static_cast<char32_t>(s[i] & 0x3F); };
    if (b0 < 0x80 || s.size() == 1) {
        return b0;
    }
    if (b0 >= 0xF0 && s.size() >= 4) {
        return ((b0 & 0x07u) << 18) | (cont(1) << 12) | (cont(2) << 6) | cont(3);
    }
    if (b0 >= 0xE0 && s.size() >= 3) {
        return ((b0 & 0x0Fu) << 12) | (cont(1) << 6) | cont(2);
    }
    if (b0 >= 0xC0) {
        return ((b0 & 0x1Fu) << 6) | cont(1);
    }
    return b0;
}

// Day of a date value: the integer part.
bool DateParts(double x, std::int32_t &y, std::int32_t &m, std::int32_t &d, std::int32_t &err)
{
    if (!IsMacroDateInRange(x)) {
        err = meWaardeBuitenBereik;
        return false;
    }
    DecodeDate(x, y, m, d);
    return true;
}

std::int64_t DayNumber(double x)
{
    return static_cast<std::int64_t>(std::trunc(x));
}

std::int64_t FloorMod(std::int64_t a, std::int64_t b)
{
    // The % operator takes the sign of a, so for -1 and 7 it gives -1, and adding b makes it 6.
    // This holds for b above 0; the weekdays of days before day 0 depend on it.
    const std::int64_t r = a % b;
    return r < 0 ? r + b : r;
}

// ISO 8601 week number of the day.
std::int32_t IsoWeek(std::int64_t day)
{
    const std::int64_t isoDow = FloorMod(day - 2, 7) + 1; // 1 Monday .. 7 Sunday
    // A week belongs to the year its Thursday falls in, so the year is taken from that day and not
    // from the given one. A day early in January can thus have week 52 or 53, and one late in
    // December week 1. Day 2 is a Monday with its Thursday on day 5.
    const std::int64_t thursday = day - isoDow + 4;
    std::int32_t y = 0;
    std::int32_t m = 0;
    std::int32_t d = 0;
    DecodeDate(static_cast<double>(thursday), y, m, d);
    TDateTime jan1 = 0;
    TryEncodeDate(y, 1, 1, jan1);
    return static_cast<std::int32_t>((thursday - static_cast<std::int64_t>(jan1)) / 7 + 1);
}

bool Function3(MacroContext &context, const std::string &name, double x, TTypedValue &result,
               std::int32_t &err)
{
    auto real = [&](double v) { return SetReal(result, v, err); };
    auto outOfRange = [&] {
        err = meWaardeBuitenBereik;
        return false;
    };
    if (name == "ABS") {
        return real(std::abs(x));
    }
    if (name == "ARCCOS") {
        return x < -1.0 || x > 1.0 ? outOfRange() : real(std::acos(x));
    }
    if (name == "ARCSIN") {
        return x < -1.0 || x > 1.0 ? outOfRange() : real(std::asin(x));
    }
    if (name == "ARCTAN") {
        return real(std::atan(x));
    }
    if (name == "CEIL" || name == "FLOOR") {
        const double r = name == "CEIL" ? std::ceil(x) : std::floor(x);
        return r >= -2147483648.0 && r <= 2147483647.0 ? real(r) : outOfRange();
    }
    if (name == "COS") {
        return real(std::cos(x));
    }
    if (name == "SIN") {
        return real(std::sin(x));
    }
    if (name == "TAN") {
        return real(std::tan(x));
    }
    if (name == "EXP") {
        return real(std::exp(x));
    }
    if (name == "LN" || name == "LOG10" || name == "LOG2") {
        if (!(x > 0.0)) {
            return outOfRange();
        }
        return real(name == "LN" ? std::log(x) : name == "LOG10" ? std::log10(x) : std::log2(x));
    }
    if (name == "FRAC") {
        return real(x - std::trunc(x));
    }
    if (name == "TRUNC" || name == "ROUND") {
        const double r = name == "TRUNC" ? std::trunc(x) : RoundHalfEven(x);
        // The upper bound is exclusive because 2 to the power 63 is the first value past a signed
        // 64-bit integer, while its negative still fits. CEIL and FLOOR above keep to 32 bits.
        return r >= -9223372036854775808.0 && r < 9223372036854775808.0 ? real(r) : outOfRange();
    }
    if (name == "SIGN") {
        return real(x > 0 ? 1.0 : x < 0 ? -1.0 : 0.0);
    }
    if (name == "SQR") {
        return real(x * x);
    }
    if (name == "SQRT") {
        return x < 0.0 ? outOfRange() : real(std::sqrt(x));
    }
    if (name == "NEG") {
        return real(-x);
    }
    if (name == "PIF") {
        return real(x * 3.141592653589793);
    }
    if (name == "RAD") {
        return real(x * 0.017453292519943295);
    }
    if (name == "GRAD") {
        return real(x * 57.29577951308232);
    }
    if (name == "RANDOM") {
        std::int32_t n = 0;
        // An n below 1 would leave the distribution an empty range. RANDOM(6) gives 0 to 5 and
        // RANDOM(1) gives 0; the generator belongs to the host, so calls go on with one sequence.
        if (!RoundInt32(x, n) || n < 1) {
            return outOfRange();
        }
        std::uniform_int_distribution<std::int32_t> pick(0, n - 1);
        return real(pick(context.Host.Random));
    }
    std::int32_t y = 0;
    std::int32_t m = 0;
    std::int32_t d = 0;
    // What is left here are the date functions, so the range check sits at this point: placed
    // higher it would refuse ordinary numbers to functions such as ABS.
    if (!DateParts(x, y, m, d, err)) {
        return false;
    }
    if (name == "WEEKDAY") {
        // Sunday is 1 and Saturday 7: day 2, a Monday, gives (2 - 1) mod 7 + 1 = 2. IsoWeek counts
        // from Monday instead.
        return real(static_cast<double>(FloorMod(DayNumber(x) - 1, 7) + 1));
    }
    if (name == "YEARDAY") {
        TDateTime jan1 = 0;
        TryEncodeDate(y, 1, 1, jan1);
        return real(static_cast<double>(DayNumber(x) - static_cast<std::int64_t>(jan1) + 1));
    }
    if (name == "YEARWEEK") {
        return real(IsoWeek(DayNumber(x)));
    }
    if (name == "DAY") {
        return real(d);
    }
    if (name == "MONTH") {
        return real(m);
    }
    return real(y); // YEAR
}

void FileSearchStart(MacroFileSearch &search, std::string_view pattern, bool folders)
{
    // A new search wipes the old one in the slot. The whole list is read here, so files that come
    // or go later do not change what FileSearchNext hands out.
    search = MacroFileSearch{};
    search.Active = true;
    const std::filesystem::path path{std::string(pattern)};
    const std::string mask = path.filename().string();
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    std::error_code ec;
    if (folders) {
        if (MatchesFileMask("..", mask) && std::filesystem::is_directory(folder, ec)) {
            search.Names.push_back("..");
        }
    }
    std::vector<std::string> names;
    std::filesystem::directory_iterator it(folder, ec);
    // A folder that cannot be read raises nothing: the constructor leaves ec set and the loop is
    // not entered. An error while going on ends the loop and keeps the names found so far.
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.' || !MatchesFileMask(name, mask)) {
            continue;
        }
        std::error_code kindError;
        const bool isFolder = it->is_directory(kindError);
        const bool isFile = it->is_regular_file(kindError);
        if (folders ? isFolder : isFile) {
            names.push_back(name);
        }
    }
    // directory_iterator gives no fixed order. The second comparison settles names that differ in
    // case alone, so the same folder gives the same list each time.
    std::sort(names.begin(), names.end(), [](const std::string &a, const std::string &b) {
        const int c = CompareTextIgnoreCase(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    search.Names.insert(search.Names.end(), names.begin(), names.end());
}

std::string FileSearchNext(MacroFileSearch &search)
{
    if (!search.Active || search.Next >= search.Names.size()) {
        return {};
    }
    return search.Names[search.Next++];
}

// On a mismatch after a star, that star swallows one more character and matching resumes behind
// it. For ABAC and *AC the first A matches, B does not, and the star grows until it covers AB.
bool MaskMatch(std::u32string_view name, std::u32string_view mask)
{
    // Iterative wildcard match with back-tracking to the last "*".
    std::size_t n = 0;
    std::size_t m = 0;
    std::size_t star = std::u32string_view::npos;
    std::size_t mark = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == U'?' || mask[m] == name[n])) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == U'*') {
            star = m++;
            mark = n;
        } else if (star != std::u32string_view::npos) {
            m = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == U'*') {
        ++m;
    }
    return m == mask.size();
}

} // namespace

std::string ColumnLetterText(std::int32_t column)
{
    // One to three letters without a zero digit: 26 + 676 + 17576 = 18278 columns, the last being
    // ZZZ. A column outside gives an empty text.
    if (column < 1 || column > 18278) {
        return {};
    }
    auto letter = [](std::int32_t i) { return static_cast<char>('A' + i); };
    std::string s;
    if (column <= 26) {
        s += letter(column - 1);
    } else if (column <= 702) {
        // Column 28 gives 27 / 26 - 1 = 0 and 27 mod 26 = 1, so AB; the extra -1 is there because
        // A stands for 1 in the leading place.
        s += letter((column - 1) / 26 - 1);
        s += letter((column - 1) % 26);
    } else {
        // rest folds the column back to the two-letter range 27 to 702, so the last two letters
        // follow the rule above. Column 703 gives rest 27 and first letter 0, hence AAA.
        const std::int32_t rest = (column - 27) % 676 + 27;
        s += letter((column - 27) / 676 - 1);
        s += letter((rest - 1) / 26 - 1);
        s += letter((rest - 1) % 26);
    }
    return s;
}

bool MatchesFileMask(std::string_view name, std::string_view mask)
{
    // By the general rule *.* would ask for a dot; here it matches names without one as well, such
    // as README.
    if (mask == "*.*" || mask == "*") {
        return true;
    }
    return MaskMatch(FoldedText(name), FoldedText(mask));
}

void CallMacroFunction(MacroContext &context, TTypedValue &result, std::string_view rawName,
                       const std::vector<TTypedValue> &args, std::int32_t &err)
{
    const std::string name = UpperStr(Trim(rawName));
    const std::int32_t set = FunctionNameSet(name);
    // The lambdas drop the bool of SetReal and SetText, as err already carries the failure; err
    // must be 0 on entry, since success does not clear it.
    auto real = [&](double v) { SetReal(result, v, err); };
    auto text = [&](std::string s) { SetText(result, std::move(s), err); };
    auto boolean = [&](bool b) { result = TTypedValue::Boolean(b); };
    auto outOfRange = [&] { err = meWaardeBuitenBereik; };

    switch (set) {
    case 1:
    case 2: {
        const bool first = set == 2;
        if (!(first ? Need(args, {vReal, vString}, err) : Need(args, {vReal}, err))) {
            return;
        }
        std::int32_t slot = 0;
        if (!RoundInt32(args[0].Real, slot)) {
            return outOfRange();
        }
        // A text macro finds nothing: its labels must not list the user's folders.
        if (slot < 1 || slot > 9 || context.TextMacro) {
            return text({});
        }
        const bool folders = name == "FINDFIRSTDIR" || name == "FINDNEXTDIR";
        // Folders and files have separate searches, so slot 3 can hold one of each at the same
        // time.
        MacroFileSearch &search =
            folders ? context.Host.FolderSearches[slot - 1] : context.Host.FileSearches[slot - 1];
        if (first) {
            FileSearchStart(search, args[1].Txt, folders);
        }
        return text(FileSearchNext(search));
    }
    case 3:
        if (Need(args, {vReal}, err)) {
            TTypedValue value;
            if (Function3(context, name, args[0].Real, value, err)) {
                result = std::move(value);
            }
        }
        return;
    case 4: {
        if (!Need(args, {vReal}, err)) {
            return;
        }
        const double x = args[0].Real;
        if (name == "CHR") {
            std::int32_t code = 0;
            // D800 to DFFF are surrogates, which are no characters of their own and have no valid
            // UTF-8 form; 10FFFF is the last code point.
            if (!RoundInt32(x, code) || code < 0 || code > 0x10FFFF ||
                (code >= 0xD800 && code <= 0xDFFF)) {
                return outOfRange();
            }
            std::string s;
            AppendUtf8(s, static_cast<char32_t>(code));
            return text(s);
        }
        if (name == "REALTOSTR") {
            return text(MacroRealToText(x));
        }
        if (!IsMacroDateInRange(x)) {
            return outOfRange();
        }
        return text(name == "REALTODATE" ? FormatShortDate(std::trunc(x)) : FormatMacroDateTime(x));
    }
    case 5: {
        if (!Need(args, {vReal}, err)) {
            return;
        }
        std::int32_t slot = 0;
        if (!RoundInt32(args[0].Real, slot)) {
            return outOfRange();
        }
        return boolean(MacroTextFileAtEnd(context, slot, name == "TFEOLN"));
    }
    case 6: {
        if (!Need(args, {vReal, vReal}, err)) {
            return;
        }
        const double a = args[0].Real;
        const double b = args[1].Real;
        if (name == "MAX") {
            return real(std::max(a, b));
        }
        if (name == "MIN") {
            return real(std::min(a, b));
        }
        if (name == "MID") {
            // Halving first keeps large numbers from overflowing: for 1e308 and 1.2e308 the sum is
            // infinite, while this gives 1.1e308.
            return real(a / 2 + b / 2);
        }
        if (name == "DIF") {
            return real(std::abs(a - b));
        }
        if (name == "POWER") {
            return real(std::pow(a, b));
        }
        if (name == "SUM") {
            return real(a + b);
        }
        if (name == "DIFFERENCE") {
            return real(a - b);
        }
        if (name == "PRODUCT") {
            return real(a * b);
        }
        if (b == 0.0) {
            err = meDelenDoorNul;
            return;
        }
        if (name == "QUOTIENT") {
            return real(a / b);
        }
        if (name == "DIV") {
            // Rounds towards zero, which goes with MOD below: for -7 and 2, DIV is -3 and MOD -1,
            // and -3 * 2 - 1 is -7 again.
            return real(std::trunc(a / b));
        }
        return real(std::fmod(a, b)); // MOD: the sign of a
    }
    case 7:
    case 9: {
        const bool range = set == 9;
        if (!(range ? Need(args, {vReal, vReal, vReal, vReal}, err)
                    : Need(args, {vReal, vReal}, err))) {
            return;
        }
        // The arguments come as row, column and again row, column: 3, 28 gives AB3, and 3, 28, 5,
        // 30 gives AB3:AD5.
        std::int32_t v[4] = {0, 0, 0, 0};
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (!RoundInt32(args[i].Real, v[i])) {
                return outOfRange();
            }
        }
        if (v[1] < 1 || v[1] > 18278 || (range && (v[3] < 1 || v[3] > 18278))) {
            return outOfRange();
        }
        std::string s = ColumnLetterText(v[1]) + std::to_string(v[0]);
        if (range) {
            s += ":" + ColumnLetterText(v[3]) + std::to_string(v[2]);
        }
        return text(s);
    }
    case 8: {
        if (!Need(args, {vReal, vReal}, err)) {
            return;
        }
        const double a = args[0].Real;
        const double b = args[1].Real;
        if (name == "GT") {
            return boolean(a > b);
        }
        if (name == "GE") {
            return boolean(a >= b);
        }
        if (name == "LT") {
            return boolean(a < b);
        }
        if (name == "LE") {
            return boolean(a <= b);
        }
        if (name == "EQ") {
            // Exact comparison without tolerance: SUM(0.1,0.2) is not EQ to 0.3.
            return boolean(a == b);
        }
        return boolean(a != b);
    }
    case 10:
        if (!Need(args, {vString}, err)) {
            return;
        }
        if (name == "UPPERCASE") {
            return text(UpperStr(args[0].Txt));
        }
        if (name == "LOWERCASE") {
            return text(LowerStr(args[0].Txt));
        }
        return text(Trim(args[0].Txt));
    case 11: {
        if (!Need(args, {vString, vReal}, err)) {
            return;
        }
        std::int32_t n = 0;
        if (!RoundInt32(args[1].Real, n)) {
            return outOfRange();
        }
        const std::string &s = args[0].Txt;
        if (n <= 0) {
            return text({});
        }
        const std::int32_t length = CharLength(s);
        if (n >= length) {
            return text(s);
        }
        // Here n lies between 1 and length - 1. With ABCDE and 2, LEFTSTR gives AB; the other
        // function drops 5 - 2 = 3 characters and gives DE.
        return text(name == "LEFTSTR" ? LeftChars(s, n) : DropFirstChars(s, length - n));
    }
    case 12: {
        if (!Need(args, {vString, vReal, vReal}, err)) {
            return;
        }
        std::int32_t start = 0;
        std::int32_t count = 0;
        if (!RoundInt32(args[1].Real, start) || !RoundInt32(args[2].Real, count)) {
            return outOfRange();
        }
        if (count <= 0) {
            return text({});
        }
        // A start below 1 counts as 1 and does not shorten the count: -3 and 2 give the first two
        // characters. ABCDE with 2 and 3 drops one character and keeps BCD.
        start = std::max(start, 1);
        return text(LeftChars(DropFirstChars(args[0].Txt, start - 1), count));
    }
    case 13: {
        if (!Need(args, {vString}, err)) {
            return;
        }
        const std::string &s = args[0].Txt;
        // A date text that cannot be read is no error but gives 0, the value set here.
        double value = 0.0;
        if (name == "DATETOREAL") {
            TDateTime date = 0;
            if (TryParseDate(s, date)) {
                value = date;
            }
        } else if (name == "DATETIMETOREAL") {
            TDateTime date = 0;
            if (TryParseMacroDateTime(s, date)) {
                value = date;
            }
        } else {
            value = StrToRealOrZero(s);
        }
        return real(value);
    }
    case 14:
        if (!Need(args, {vString}, err)) {
            return;
        }
        if (name == "LENGTH") {
            return real(static_cast<double>(MacroTextLength(args[0].Txt)));
        }
        return real(MacroTextLength(args[0].Txt) == 1 ? FirstCodePoint(args[0].Txt) : 0);
    case 15:
        if (name == "FILEEXISTS") {
            if (!Need(args, {vString}, err)) {
                return;
            }
            if (context.TextMacro) {
                return boolean(false); // nor tell which files the user has
            }
            std::error_code ec;
            return boolean(!args[0].Txt.empty() &&
                           std::filesystem::is_regular_file(args[0].Txt, ec));
        }
        if (args.size() != 1) {
            err = meAantalFunctieParameters;
            return;
        }
        if (!CheckValueTypeIn(args[0], {vReal, vString}, err)) {
            return;
        }
        if (args[0].ValueType == vReal) {
            return boolean(true);
        }
        return boolean(IsRealStr(args[0].Txt));
    case 16: {
        if (!Need(args, {vString, vString}, err)) {
            return;
        }
        const std::string &sub = args[0].Txt;
        const std::string &s = args[1].Txt;
        // An empty search text counts as not found, although find would report it at the start. at
        // counts bytes, so the part before it is measured in characters: b behind one two-byte
        // letter has at 2 and position 2.
        const std::size_t at = sub.empty() ? std::string::npos : s.find(sub);
        return real(
            at == std::string::npos
                ? 0.0
                : static_cast<double>(MacroTextLength(std::string_view(s).substr(0, at)) + 1));
    }
    case 17:
        if (Need(args, {vString, vString}, err)) {
            boolean(SameTextIgnoreCase(args[0].Txt, args[1].Txt));
        }
        return;
    case 18:
    case 20:
    case 19: {
        const bool replace = name == "REPLACESTR";
        const std::size_t count = name == "CONCAT2STR" ? 2 : name == "CONCAT4STR" ? 4 : 3;
        if (args.size() != count) {
            err = meAantalFunctieParameters;
            return;
        }
        for (const TTypedValue &a : args) {
            if (!CheckValueType(a, vString, err)) {
                return;
            }
        }
        if (!replace) {
            std::size_t total = 0;
            for (const TTypedValue &a : args) {
                total += MacroTextLength(a.Txt);
            }
            if (total > MaxMacroTextLength) {
                return outOfRange();
            }
            std::string s;
            for (const TTypedValue &a : args) {
                s += a.Txt;
            }
            return text(s);
        }
        const std::string &s = args[0].Txt;
        const std::string &from = args[1].Txt;
        const std::string &to = args[2].Txt;
        // An empty from is found everywhere and would keep the loops below on one spot for ever.
        if (from.empty()) {
            return text(s);
        }
        std::size_t occurrences = 0;
        for (std::size_t at = s.find(from); at != std::string::npos;
             at = s.find(from, at + from.size())) {
            ++occurrences;
        }
        // Reckoned in double because the difference is negative when to is the shorter one, which
        // unsigned sizes could not hold. Replacing ab by x in abcab: 5 + 2 * (1 - 2) = 3, for xcx.
        const double length =
            static_cast<double>(MacroTextLength(s)) +
            static_cast<double>(occurrences) * (static_cast<double>(MacroTextLength(to)) -
                                                static_cast<double>(MacroTextLength(from)));
        if (length > static_cast<double>(MaxMacroTextLength)) {
            return outOfRange();
        }
        std::string out;
        std::size_t last = 0;
        // The search goes on in s behind the last match, not in out, so inserted text is not
        // searched again and replacing a by aa comes to an end.
        for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, last)) {
            out.append(s, last, at - last);
            out += to;
            last = at + from.size();
        }
        out.append(s, last, std::string::npos);
        return text(out);
    }
    case 21:
        if (Need(args, {vBoolean}, err)) {
            boolean(!args[0].Bool);
        }
        return;
    case 22: {
        if (!Need(args, {vBoolean, vBoolean}, err)) {
            return;
        }
        const bool a = args[0].Bool;
        const bool b = args[1].Bool;
        // Both arguments were evaluated before the call, so a failing second one is an error even
        // after a false first. The last case is true when the two differ.
        return boolean(name == "AND" ? (a && b) : name == "OR" ? (a || b) : (a != b));
    }
    default:
        return;
    }
}

} // namespace kelvo
