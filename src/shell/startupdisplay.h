#pragma once

// The program's connection to the window system, made by its application object: without a
// display (none set, one that cannot be reached, or a platform that is not there) the program
// ends with one line that says so and that kelvo-rate computes without one, and the status
// ExitNoDisplay, in place of Qt's fatal error and abort.

#include <string>
#include <string_view>

namespace kelvo {

// What the program tried to show its windows on: the platform (-platform, else
// QT_QPA_PLATFORM), the X display (-display, else DISPLAY) and the Wayland display
// (WAYLAND_DISPLAY); empty where none was named.
struct DisplayNamed {
    std::string Program; // the program's name, which the line starts with
    std::string Platform;
    std::string Display;
    std::string WaylandDisplay;
};

// The environment's part of it, with the platform and display the arguments name taking
// precedence.
DisplayNamed DisplayFromEnvironment(std::string program, const std::string &platformArgument,
                                    const std::string &displayArgument);

// "<program>: geen beeldscherm voor de vensters (...). Zonder beeldscherm rekent kelvo-rate:
// ...", translated, with what was named, or that nothing was.
std::string NoDisplayLine(const DisplayNamed &named);

// Watches the making of the application object, from its construction to End (or its own end).
// Qt's messages of that time are held and passed on at End; when Qt gives up for want of a
// platform the program ends at once: NoDisplayLine on standard error, then, when a display or
// platform was named, Qt's own messages on why (they name what could not be reached or loaded),
// and the status ExitNoDisplay. Only one watch at a time.
class DisplayWatch {
public:
    explicit DisplayWatch(DisplayNamed named);
    ~DisplayWatch();
    DisplayWatch(const DisplayWatch &) = delete;
    DisplayWatch &operator=(const DisplayWatch &) = delete;

    // The application object is made: Qt's held messages go on to where they would have gone.
    void End();

private:
    bool m_watching = true;
};

} // namespace kelvo
