#pragma once

namespace kelvo {

// Routes the core's translation lookup (vertaal) through the application's installed Qt
// translators, so core messages follow the chosen language like the windows do.
void InstallVertaalHook();

// Before the application object exists (the command line, and the line that there is no
// display): the texts in English from the program's compiled translation, or in Dutch as they
// are written. False when English was asked for and the translation could not be loaded.
bool InstallCommandLineVertaalHook(bool english);

// Whether the command line speaks English: everywhere but in a Dutch locale (LC_ALL,
// LC_MESSAGES, LANG), as the windows do while the language option is left at the system's.
bool CommandLineInEnglish();

} // namespace kelvo
