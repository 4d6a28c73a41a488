#pragma once

// A share of time and of output characters that several pieces of work draw on together, such
// as all text macros of one label refresh: a location holding many of them cannot stall the
// program for longer than one budget. The clock can be replaced, so that tests decide when the
// time is over.

#include <chrono>
#include <cstddef>
#include <functional>

namespace kelvo {

class WorkBudget {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    enum class Reason { None, Time, Output };

    // The time runs from now; an empty clock is the system's steady clock.
    WorkBudget(std::chrono::steady_clock::duration time, std::size_t characters, Clock clock = {});

    // Reads the clock: true while time is left. Once the time is over, or the budget was spent
    // otherwise, the answer stays false.
    bool TimeLeft();
    // Takes n characters of output: false, and the budget spent, when they do not fit in what
    // is left.
    bool TakeCharacters(std::size_t n);

    bool Spent() const { return m_spent != Reason::None; }
    Reason SpentOn() const { return m_spent; }
    std::chrono::steady_clock::duration Time() const { return m_time; }
    std::size_t Characters() const { return m_characters; }
    std::size_t CharactersUsed() const { return m_used; }

private:
    std::chrono::steady_clock::time_point Now() const;

    Clock m_clock;
    std::chrono::steady_clock::duration m_time;
    std::size_t m_characters;
    std::chrono::steady_clock::time_point m_start;
    std::size_t m_used = 0;
    Reason m_spent = Reason::None;
};

} // namespace kelvo
