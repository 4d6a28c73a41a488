#include "base/workbudget.h"

#include <utility>

namespace kelvo {

WorkBudget::WorkBudget(std::chrono::steady_clock::duration time, std::size_t characters,
                       Clock clock)
    : m_clock(std::move(clock)), m_time(time), m_characters(characters), m_start(Now())
{
}

std::chrono::steady_clock::time_point WorkBudget::Now() const
{
    return m_clock ? m_clock() : std::chrono::steady_clock::now();
}

bool WorkBudget::TimeLeft()
{
    if (m_spent != Reason::None) {
        return false;
    }
    if (Now() - m_start > m_time) {
        m_spent = Reason::Time;
        return false;
    }
    return true;
}

bool WorkBudget::TakeCharacters(std::size_t n)
{
    if (m_spent != Reason::None) {
        return false;
    }
    if (n > m_characters - m_used) {
        m_spent = Reason::Output;
        return false;
    }
    m_used += n;
    return true;
}

} // namespace kelvo
