#pragma once

// "Ga naar" of the particulars frame and the hyperlink editor: opens what BepaalGaNaarDoel
// decided on with the desktop's program for it. A program, script or desktop entry, and a web
// address into which an environment value was put, are opened only when the user agrees; a
// target that was not found, or that the desktop could not open, is told.

#include "dialoglogic/bijzonderheden.h"

class QWidget;

namespace kelvo {

// Through the message and desktop ports of the owner's dialog.
void OpenGaNaarDoel(QWidget *owner, const GaNaarDoel &doel);

} // namespace kelvo
