#pragma once

// Which of an object's presentations stands for it on a sheet, and whether it is drawn on more
// than one sheet.

namespace kelvo {

struct TSheet;
struct TZelmarObject;
struct TZelmarObjectPresentatie;

// The first presentation visible on the sheet; else the first present on it; else the first
// on it; null when none.
TZelmarObjectPresentatie *FindSheetPresentatie(const TZelmarObject &object, const TSheet *sheet);

// FindSheetPresentatie; else the first presentation with Visible set (any sheet); else the
// first with Present set; else the first presentation; null without presentations.
TZelmarObjectPresentatie *GetRepresentativePresentatie(const TZelmarObject &object,
                                                       const TSheet *sheet);

// More than one presentation that is not deleted.
bool HasSeveralPresentaties(const TZelmarObject &object);

} // namespace kelvo
