#include "model/check.h"

#include "base/numberformat.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "model/checkparts.h"

#include <algorithm>
#include <limits>
#include <random>

namespace kelvo {

namespace checkparts {

std::string T(std::string_view text)
{
    return vertaal("model", text);
}

CheckLabel Label(std::string_view source)
{
    return CheckLabel::Model(source);
}

bool NotAssigned(const std::string &noun, std::string &report)
{
    report = UpperFirstChar(noun) + " " + vertaal("model", "niet toegekend;") + " ";
    return false;
}

void AppendTooSmall(const CheckLabel &label, const std::string &value, const std::string &minimum,
                    std::string &report)
{
    report += label.Text() + " " + vertaal("model", "te klein:") + " " + value + ", " +
              vertaal("model", "minimaal") + " " + minimum + "; ";
}

void AppendTooLarge(const CheckLabel &label, const std::string &value, const std::string &maximum,
                    std::string &report)
{
    report += label.Text() + " " + vertaal("model", "te groot:") + " " + value + ", " +
              vertaal("model", "maximaal") + " " + maximum + "; ";
}

} // namespace checkparts

namespace {

using checkparts::AppendTooLarge;
using checkparts::AppendTooSmall;

std::string BoolText(bool value)
{
    return value ? "True" : "False";
}

bool FloatTooSmall(double value, double minimum)
{
    return value < minimum && value < minimum * 0.99999999;
}

bool FloatTooLarge(double value, double maximum)
{
    return value > maximum && value > maximum * 1.00000001;
}

template <typename Int>
bool CheckOrClampIntField(Int &field, std::int32_t minimum, std::int32_t maximum,
                          const CheckLabel &label, std::string &report, bool repair)
{
    if (!repair) {
        return CheckIntRange(field, minimum, maximum, label, report);
    }
    auto narrow = [](std::int32_t v) {
        if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max()) {
            throw RangeError();
        }
        return static_cast<Int>(v);
    };
    if (field < minimum) {
        field = narrow(minimum);
    }
    if (field > maximum) {
        field = narrow(maximum);
    }
    return true;
}

std::mt19937 &RandomGenerator()
{
    thread_local std::mt19937 generator{std::random_device{}()};
    return generator;
}

} // namespace

std::string CheckLabel::Text() const
{
    return m_translate ? vertaal("model", m_text) : std::string(m_text);
}

// ---------------------------------------------------------------------------------------------
// Range checks

bool CheckIntRange(std::int32_t value, std::int32_t minimum, std::int32_t maximum,
                   const CheckLabel &label, std::string &report)
{
    bool result = true;
    if (value < minimum) {
        AppendTooSmall(label, std::to_string(value), std::to_string(minimum), report);
        result = false;
    }
    if (value > maximum) {
        AppendTooLarge(label, std::to_string(value), std::to_string(maximum), report);
        result = false;
    }
    return result;
}

bool CheckFloatRange(double value, double minimum, double maximum, const CheckLabel &label,
                     std::string &report)
{
    bool result = true;
    if (FloatTooSmall(value, minimum)) {
        AppendTooSmall(label, FloatToCompactStr(value), FloatToCompactStr(minimum), report);
        result = false;
    }
    if (FloatTooLarge(value, maximum)) {
        AppendTooLarge(label, FloatToCompactStr(value), FloatToCompactStr(maximum), report);
        result = false;
    }
    return result;
}

bool CheckOrClampInt(std::int32_t &field, std::int32_t minimum, std::int32_t maximum,
                     const CheckLabel &label, std::string &report, bool repair)
{
    return CheckOrClampIntField(field, minimum, maximum, label, report, repair);
}

bool CheckOrClampInt(std::int16_t &field, std::int32_t minimum, std::int32_t maximum,
                     const CheckLabel &label, std::string &report, bool repair)
{
    return CheckOrClampIntField(field, minimum, maximum, label, report, repair);
}

bool CheckOrClampInt(std::int8_t &field, std::int32_t minimum, std::int32_t maximum,
                     const CheckLabel &label, std::string &report, bool repair)
{
    return CheckOrClampIntField(field, minimum, maximum, label, report, repair);
}

bool CheckOrClampFloat(double &field, double minimum, double maximum, const CheckLabel &label,
                       std::string &report, bool repair)
{
    if (!repair) {
        return CheckFloatRange(field, minimum, maximum, label, report);
    }
    if (field < minimum * 0.99999999) {
        field = minimum;
    }
    if (field > maximum * 1.00000001) {
        field = maximum;
    }
    return true;
}

bool CheckOrAdjustFloat(double &field, double minimum, double maximum, const CheckLabel &label,
                        std::string &report, bool repair, std::string &changeLog)
{
    if (!repair) {
        return CheckFloatRange(field, minimum, maximum, label, report);
    }
    if (field < minimum * 0.99999999) {
        AdjustFloat(field, minimum, label, changeLog);
    }
    if (field > maximum * 1.00000001) {
        AdjustFloat(field, maximum, label, changeLog);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Other checks

bool CheckIntEqual(std::int32_t value, std::int32_t required, const CheckLabel &label,
                   std::string &report)
{
    if (value == required) {
        return true;
    }
    report += label.Text() + " " + vertaal("model", "niet gelijk aan") + " " +
              std::to_string(required) + "; ";
    return false;
}

bool CheckIntOneOf(std::int32_t value, std::int32_t first, std::int32_t second,
                   const CheckLabel &label, std::string &report)
{
    if (value == first || value == second) {
        return true;
    }
    report += label.Text() + " " + vertaal("model", "niet") + " " + std::to_string(first) + " " +
              vertaal("model", "of") + " " + std::to_string(second) + "; ";
    return false;
}

bool CheckOrAdjustBool(bool &field, bool required, const CheckLabel &label, std::string &report,
                       bool repair, std::string &changeLog)
{
    if (repair) {
        AdjustBool(field, required, label, changeLog);
        return true;
    }
    if (field == required) {
        return true;
    }
    report += label.Text() + " " + vertaal("model", "onjuist:") + " " + BoolText(field) + ", " +
              vertaal("model", "moet zijn") + " " + BoolText(required) + "; ";
    return false;
}

bool CheckQuote(std::string &text, const CheckLabel &label, std::string &report, bool repair)
{
    if (repair) {
        std::replace(text.begin(), text.end(), '\'', '_');
    }
    if (text.find('\'') == std::string::npos) {
        return true;
    }
    report += label.Text() + " " + vertaal("model", "bevat quote(s);") + " ";
    return false;
}

bool CheckNotEmpty(std::string &text, const CheckLabel &label, std::string &report, bool repair)
{
    if (repair && IsBlank(text)) {
        std::uniform_int_distribution<std::int32_t> number(100000, 999999);
        text = std::to_string(number(RandomGenerator()));
    }
    if (!IsBlank(text)) {
        return true;
    }
    report += label.Text() + " " + vertaal("model", "is leeg;") + " ";
    return false;
}

void AddFailure(std::string &report, std::string_view message, bool &result)
{
    report += std::string(message) + "; ";
    result = false;
}

// ---------------------------------------------------------------------------------------------
// Logging repairs

void AdjustFloat(double &field, double newValue, const CheckLabel &label, std::string &changeLog)
{
    if (!IsWithinRelative(field, newValue, 1e-4)) {
        AppendLine(changeLog, vertaal("model", "Aanpassing van") + " " + label.Text() + ": " +
                                  FloatToCompactStr(field) + " --> " + FloatToCompactStr(newValue));
    }
    field = newValue;
}

void AdjustBool(bool &field, bool newValue, const CheckLabel &label, std::string &changeLog)
{
    if (field != newValue) {
        AppendLine(changeLog, vertaal("model", "Aanpassing van") + " " + label.Text() + ": " +
                                  BoolText(field) + " --> " + BoolText(newValue));
    }
    field = newValue;
}

void AppendLine(std::string &changeLog, std::string_view line)
{
    if (!changeLog.empty()) {
        changeLog += "\r\n";
    }
    changeLog += line;
}

} // namespace kelvo
