// The page docs/validation.md: Kelvo's values beside the published ones, case by case.

#include "validation.h"
#include "validationcases.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace kelvo::validation {

// v with `digits` significant digits: plain notation from 0.001 to 10^6, else 1.23456e-5.
std::string Number(double v, int digits)
{
    // Zero has no logarithm, so it is answered before the exponent is taken below, and it is shown
    // as a bare "0" whatever the digits asked for.
    if (v == 0.0) {
        return "0";
    }
    char buffer[64];
    const double magnitude = std::fabs(v);
    if (magnitude >= 1e-3 && magnitude < 1e6) {
        // The power of ten of the leading digit sets the decimals. With 6 digits, 823.4 has
        // exponent 2 and gets 3 decimals, "823.400"; 0.0123 has exponent -2 and gets 7,
        // "0.0123000".
        const int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
        // A value with more integer digits than asked for would give a negative count, so it is
        // held at 0: 123456 with 4 digits is written in full as "123456", not rounded to hundreds.
        const int decimals = std::max(0, digits - 1 - exponent);
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
        return buffer;
    }
    // One digit stands before the point in this notation, so digits - 1 follow it.
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, v);
    // 1.23456e-05 -> 1.23456e-5
    std::string text = buffer;
    const auto e = text.find('e');
    std::string mantissa = text.substr(0, e);
    std::string exponent = text.substr(e + 1);
    // The sign has to be read before the next line erases it. printf writes a sign on every
    // exponent, and only a minus is put back, so 1.5e7 with 3 digits goes from "1.50e+07" to
    // "1.50e7".
    const bool negative = exponent[0] == '-';
    exponent.erase(0, 1);
    // Strips the zeros that pad the exponent to two digits: "05" becomes "5", and "10" stays
    // because its first character is no zero. The limit of size - 1 keeps one digit if the
    // exponent were zeros throughout, where the search finds nothing.
    exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
    return mantissa + "e" + (negative ? "-" : "") + exponent;
}

namespace {

// Four decimals resolve a ratio to 0.01 %, so a value that differs by less than half of that reads
// "1.0000".
std::string RatioText(double ratio)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4f", ratio);
    return buffer;
}

// A bare | would end the table cell in Markdown and shift the columns after it, so texts that come
// from the case data pass through here. Numbers made by Number and Percent hold no such character
// and are put in directly.
std::string Cell(const std::string &text)
{
    std::string out;
    for (const char ch : text) {
        if (ch == '|') {
            out += "\\|";
        } else {
            out += ch;
        }
    }
    return out;
}

// What a row is checked against and within what: "TB 880 ± 0.001 %", "method ± 0.01 °C",
// "TB 880, exactly", or "–" for a row that is shown only.
std::string ToleranceText(const Row &row, const std::string &published)
{
    // Tested first because the tolerance of a row that is only shown has no meaning; a tolerance
    // of 0 would otherwise be written as "exactly".
    if (row.check == Check::Shown) {
        return "–";
    }
    // The parameter published is the name of the source, the same text that heads the column ("TB
    // 880", "by hand"), not the published number.
    const std::string against = row.check == Check::Method ? "method" : published;
    if (row.tolerance == 0.0) {
        return against + ", exactly";
    }
    char buffer[32];
    // An absolute tolerance is written as the bare number, since the unit belongs to the text of
    // the quantity. %g drops trailing zeros, so 0.01 reads "± 0.01".
    if (row.absolute) {
        std::snprintf(buffer, sizeof buffer, "%g", row.tolerance);
        return against + " ± " + buffer;
    }
    // A relative tolerance is stored as a fraction and shown in per cent: 0.00001 becomes "± 0.001
    // %".
    std::snprintf(buffer, sizeof buffer, "%g %%", row.tolerance * 100.0);
    return against + " ± " + buffer;
}

// Appends the rows of one case. The source names the reference in both the column heading and the
// tolerance text, so a case checked against something other than the brochure has to pass its own.
void Table(std::string &page, const Case &c, const std::string &source = "TB 880")
{
    // A case that failed has no values to show. The sentence sends the reader to the list written
    // last by ValidationPage, so the reason has to be among the problems of the Validation.
    if (!c.computed) {
        page += "Not computed: the reason is under Problems at the end of the page.\n";
        return;
    }
    page += "| quantity | " + source + " | Kelvo | ratio | checked against | note |\n";
    page += "|---|---|---|---|---|---|\n";
    for (const Row &row : c.rows) {
        // The flag decides, not the number: without a published value there is nothing to format,
        // and the row shows a dash.
        const std::string published = row.hasPublished ? Number(row.published, row.digits) : "–";
        // A ratio of 0 stands for "no ratio" throughout this page and is shown as a dash;
        // LargestRatioDeviation and the summary skip it in the same way.
        const double ratio = Ratio(row);
        const std::string ratioText = ratio != 0.0 ? RatioText(ratio) : "–";
        std::string note = row.note;
        if (row.check == Check::Method) {
            note = "*Method.* " + note;
        }
        page += "| " + Cell(row.quantity) + " | " + published + " | " +
                Number(row.kelvo, row.digits) + " | " + ratioText + " | " +
                ToleranceText(row, source) + " | " + Cell(note) + " |\n";
    }
}

void EffectTable(std::string &page, const Case &c)
{
    // Nothing is written for a case without differences, not even the introduction, so no empty
    // table appears.
    if (c.effects.empty()) {
        return;
    }
    // The leading line break makes the blank line that closes the table before it; without it
    // Markdown would take this sentence as a further row.
    page += "\nThe differences of method, one at a time, in TB 880's rating equation:\n\n";
    page += "| current | A | against the published |\n";
    page += "|---|---|---|\n";
    page += "| published | " + Number(c.publishedCurrent, 6) + " | |\n";
    // Each current is set against the published one, not against the line above, so the
    // percentages do not add up step by step. With 800 A published, 792 A gives 0.99 and reads
    // "-1.00 %".
    for (const Effect &e : c.effects) {
        page += "| " + Cell(e.what) + " | " + Number(e.current, 6) + " | " +
                Percent(e.current / c.publishedCurrent) + " |\n";
    }
    page += "| **Kelvo** | **" + Number(c.kelvoCurrent, 6) + "** | **" +
            Percent(c.kelvoCurrent / c.publishedCurrent) + "** |\n";
}

// The currents the brochure gives itself, beside its equation with λ1 held and followed.
void BrochureTable(std::string &page, const Case &c)
{
    if (c.brochure.empty()) {
        return;
    }
    page += "\nTB 880 gives currents of its own for some of these differences. The table above "
            "holds λ1 at its published value, so that each difference shows on its own; the "
            "brochure's figures are those of its equation with λ1 at the sheath temperature of "
            "the new current (a higher current sends more heat through T1: the sheath runs "
            "cooler, and its resistance, and with it λ1, changes):\n\n";
    page += "| current | TB 880 (A) | its equation, λ1 as published (A) | its equation, λ1 at the "
            "sheath temperature of the current (A) |\n";
    page += "|---|---|---|---|\n";
    // Five significant digits give two decimals for currents from 100 A to below 1000 A, such as
    // 823.41. The two computed currents get six, one decimal more.
    for (const BrochureCurrent &b : c.brochure) {
        // The brochure's figures have two decimals.
        page += "| " + Cell(b.what) + " | " + Number(b.published, 5) + " | " + Number(b.held, 6) +
                " | " + Number(b.followed, 6) + " |\n";
    }
}

// Finds the ratio farthest from 1 in either direction and hands it out through the parameter. When
// no row has a ratio, the parameter is left as it was and -1 is returned, so the caller must set
// it beforehand.
double LargestRatioDeviation(const Case &c, double &ratio)
{
    // Starts below any possible deviation, so that a ratio of exactly 1 still counts as found. Of
    // equal deviations the first row wins, because the comparison is strict.
    double largest = -1.0;
    for (const Row &row : c.rows) {
        const double r = Ratio(row);
        if (r != 0.0 && std::fabs(r - 1.0) > largest) {
            largest = std::fabs(r - 1.0);
            ratio = r;
        }
    }
    return largest;
}

} // namespace

// Stands outside the unnamed namespace because validationcases.h declares it for other code too.
// The + flag writes the sign of a rise as well: 1.0123 gives "+1.23 %", 0.95 gives "-5.00 %".
std::string Percent(double ratio)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%+.2f %%", (ratio - 1.0) * 100.0);
    return buffer;
}

// Builds the whole page as one string from values already computed; apart from ratios and changes
// in per cent nothing is calculated here. Since the test compares the page with the stored one,
// even a change of wording or of a line break requires docs/validation.md to be written anew.
std::string ValidationPage(const Validation &v)
{
    std::string page;
    page += "# Kelvo beside CIGRE TB 880\n\n";
    page +=
        "CIGRE Technical Brochure 880 (2022), *Power cable rating examples for calculation tool "
        "verification*, works IEC 60287 ratings through by hand, step by step, so that programs "
        "can be checked against it. This page sets Kelvo's results beside the values it "
        "publishes for the cases available to us: case 0-1 with two of its variants, case 0-2 "
        "in ducts, the 33 kV land cable and case 10, and a few single formulas. The published "
        "values are taken from the brochure as quoted, with page numbers, by open test suites "
        "that cite it: [A] FEMTB880Case-0 (`tb880_case0_data.py`), [B] cable-thermal-model "
        "(`test_TB880_case_0.py`, `test_TB880_case_10.py`), [C] cbl_CIGRE_TB880 (the notebooks "
        "of cases 0-1 and 0-2) and [D] simona (`CigreT880LandCable33kV.scala`).\n\n";
    page +=
        "Each case is a location in `tests/data/validation/` with its cable type, which comes "
        "from the type workbook made of `tests/data/validation/TB880.csv` as the shipped library "
        "is made (`kelvo_mktypelib`). Kelvo computes the permissible current of the location as "
        "the program does (Calculate > Maximum current, or `kelvo-rate --max-current`); the "
        "values at TB 880's own temperatures come from the same loss functions of the program, "
        "evaluated at those temperatures.\n\n";
    page += "Where Kelvo's method differs from the brochure's by design, the row is marked "
            "*Method*: the test checks Kelvo's value against the value its method gives from the "
            "published inputs, and a second table per case evaluates TB 880's own rating equation "
            "with each such value in turn, so that the difference in the current is accounted "
            "for. The ratio is Kelvo / TB 880. The column *checked against* gives what the test "
            "holds each row to: the published value (TB 880) or the value of Kelvo's method, "
            "within a relative tolerance in % or an absolute one in the quantity's unit; the "
            "tolerances allow for the digits the brochure publishes.\n\n";
    page +=
        "This page is written by the development tool `kelvo-validation` from the same "
        "computation (`build/release/tools/kelvo-validation > docs/validation.md`); the test "
        "`kelvo_validation_tests` fails when a value leaves its tolerance or when this page "
        "differs from what the tool writes now, so regenerate it after a change of the rating.\n\n";

    page += "## Summary\n\n";
    page += "| case | published current (A) | Kelvo (A) | ratio | largest deviation of a ratio |\n";
    page += "|---|---|---|---|---|\n";
    for (const Case &c : v.cases) {
        if (!c.computed) {
            // Nothing of Kelvo's to set beside the published current.
            page += "| [" + Cell(c.title) + "](#" + c.id + ") | " + Number(c.publishedCurrent, 6) +
                    " | – | – | – |\n";
            continue;
        }
        // The starting value stays when no row of the case has a ratio.
        double ratio = 1.0;
        LargestRatioDeviation(c, ratio);
        std::string name;
        // LargestRatioDeviation gives only the ratio, so its row is looked up again. Exact
        // comparison works because Ratio is taken from the same row both times, and the first
        // match is the row that was chosen there.
        for (const Row &row : c.rows) {
            const double r = Ratio(row);
            if (r == ratio && r != 0.0) {
                name = row.quantity;
                break;
            }
        }
        page += "| [" + Cell(c.title) + "](#" + c.id + ") | " + Number(c.publishedCurrent, 6) +
                " | " + Number(c.kelvoCurrent, 6) + " | " +
                RatioText(c.kelvoCurrent / c.publishedCurrent) + " | " + RatioText(ratio) + " (" +
                Cell(name) + ") |\n";
    }
    page += "\n";
    // The effect of each kind of difference on the current, over the cases that have it.
    const auto effect = [&](const std::string &kind) {
        double low = 0.0;
        double high = 0.0;
        // The first change found sets both limits. Without this flag the starting 0 would remain
        // as the lowest value, since ratios of currents lie above it.
        bool any = false;
        for (const Case &c : v.cases) {
            for (const Effect &e : c.effects) {
                // The kinds are compared as whole texts, so "T4" does not take in "T4 duct". A
                // kind misspelt here or in the case data raises no error: its effect drops out, or
                // shows as a dash.
                if (e.kind == kind) {
                    const double change = e.current / c.publishedCurrent;
                    low = any ? std::min(low, change) : change;
                    high = any ? std::max(high, change) : change;
                    any = true;
                }
            }
        }
        if (!any) {
            return std::string("–");
        }
        // The texts are compared, not the numbers, so changes that differ only beyond the second
        // decimal are shown once instead of as a range from a value to itself.
        return Percent(low) == Percent(high) ? Percent(low) : Percent(low) + " to " + Percent(high);
    };
    // The ratio of Kelvo's T4 to the closed form, over the cases of touching cables.
    double t4Low = 0.0;
    double t4High = 0.0;
    bool t4Any = false;
    // Only cases with a difference of kind "T4" count as touching, which leaves out those in
    // ducts. The row is found by its exact quantity text, so renaming it in the case data would
    // turn the range in the text below into a dash.
    for (const Case &c : v.cases) {
        const bool touching = std::any_of(c.effects.begin(), c.effects.end(),
                                          [](const Effect &e) { return e.kind == "T4"; });
        for (const Row &row : c.rows) {
            if (touching && row.quantity == "T4 (K·m/W)") {
                const double r = Ratio(row);
                t4Low = t4Any ? std::min(t4Low, r) : r;
                t4High = t4Any ? std::max(t4High, r) : r;
                t4Any = true;
            }
        }
    }
    page += "The differences of method, over all cases (the change of the current in TB 880's "
            "rating equation when Kelvo's value takes the place of the brochure's):\n\n";
    page +=
        "- **External thermal resistance of touching cables.** Kelvo rates every buried cable as "
        "a cable by itself and adds the heating of every other cable, those of its own circuit "
        "included, by the image method. For three touching cables in trefoil that is IEC's form "
        "for cables without a metal sheath; for metal-sheathed cables TB 880 (and IEC 60287-2-1) "
        "take the closed form 1.5/π · ρ · (ln 2u − 0.630), to which Kelvo's T4 stands as " +
        (t4Any ? RatioText(t4Low) + " to " + RatioText(t4High) : std::string("–")) + ": " +
        effect("T4") +
        ", with partial drying too. In ducts (case 0-2) the two lie close together: " +
        effect("T4 duct") + ".\n";
    page += "- **No factor 1.6 on T3** of touching trefoil cables (IEC 60287-2-1:2015): " +
            effect("T3") + ".\n";
    page += "- **No dielectric loss of XLPE below U0 = 127 kV**, as IEC 60287-1-1 allows: " +
            effect("Wd") + ".\n";
    page += "- **One insulation layer.** A cable type has one insulation from the conductor to the "
            "sheath, at the resistivity of the insulation, and one serving: the semiconducting "
            "screens and tapes of TB 880's build-ups cannot have their own resistivity. T1: " +
            effect("T1") + "; the 33 kV cable's serving is in its T3 above.\n";
    page += "- **Sector conductors** count as round ones of 1.1 · √(4A/π) for the proximity "
            "effect and T1 (TB 880: √(4A/π)), and the factor 1.5 on ys + yp is kept for pipe-type "
            "cables (TB 880 applies it to case 10): R " +
            effect("R") + ", T1 " + effect("T1 sector") + ".\n";
    // The percentage in this paragraph is fixed text and does not follow the computation, unlike
    // the values put in by effect() above.
    page += "- **The eddy-current loss of sheaths bonded at both ends** is added for Milliken "
            "conductors only, as IEC 60287-1-1 asks (case 0-1's third variant expresses it so); "
            "Kelvo's eddy-current loss keeps the term (β1 ts)⁴/12·10¹² that TB 880 leaves out "
            "for case 0 (0.05 % of λ1'').\n\n";

    for (const Case &c : v.cases) {
        // The anchor carries the id that the link in the summary points to. The blank line after
        // it is needed for Markdown to read the next line as a heading.
        page += "<a id=\"" + c.id + "\"></a>\n\n## " + c.title + "\n\n";
        page += c.text + "\n\n";
        page += "Location: `tests/data/validation/" + c.location + "`.\n\n";
        Table(page, c);
        EffectTable(page, c);
        BrochureTable(page, c);
        page += "\n";
    }
    // The single formulas have no location and no rating of their own, so this section has only
    // the text and the table.
    page += "<a id=\"" + v.checkpoints.id + "\"></a>\n\n## " + v.checkpoints.title + "\n\n";
    page += v.checkpoints.text + "\n\n";
    Table(page, v.checkpoints);
    page += "\n<a id=\"" + v.ductBank.id + "\"></a>\n\n## " + v.ductBank.title + "\n\n";
    page += "TB 880 has no duct bank among the cases available to us; this case sets Kelvo "
            "beside IEC 60287-2-1's duct-bank formula worked out by hand (plain formulas, "
            "independent of the program's code). " +
            v.ductBank.text + "\n\n";
    page += "Location: `tests/data/validation/" + v.ductBank.location + "`.\n\n";
    // These values are not the brochure's, so the column and the "checked against" texts name the
    // hand calculation instead of the default "TB 880".
    Table(page, v.ductBank, "by hand");
    const Case &two = v.ductBankTwoCircuits;
    page += "\n<a id=\"" + two.id + "\"></a>\n\n## " + two.title + "\n\n";
    page += two.text + "\n\n";
    page += "Location: `tests/data/validation/" + two.location + "`.\n\n";
    Table(page, two, "by hand");
    const Case &wall = v.ductWallInTime;
    page += "\n<a id=\"" + wall.id + "\"></a>\n\n## " + wall.title + "\n\n";
    page += wall.text + "\n\n";
    page += "Location: `tests/data/validation/" + wall.location + "`.\n\n";
    // The reference changes once more, to the standard this case is held to.
    Table(page, wall, "IEC 60853-2");
    // Comes last, where the sentence of an uncomputed case sends the reader, and is left out
    // entirely when there is nothing to report.
    if (!v.problems.empty()) {
        page += "\n## Problems\n\n";
        for (const auto &p : v.problems) {
            page += "- " + Cell(p) + "\n";
        }
    }
    return page;
}

} // namespace kelvo::validation
