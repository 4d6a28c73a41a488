#include "base/vertaal.h"

#include <utility>

namespace kelvo {

namespace {
Vertaler &currentVertaler()
{
    static Vertaler v;
    return v;
}
} // namespace

std::string vertaal(std::string_view context, std::string_view text)
{
    const Vertaler &v = currentVertaler();
    if (v)
        return v(context, text);
    return std::string(text);
}

void SetVertaler(Vertaler vertaler) { currentVertaler() = std::move(vertaler); }

} // namespace kelvo
