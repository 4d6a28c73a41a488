#include "model/tekenutils.h"

#include "model/data.h"
#include "model/deleted.h"
#include "model/live.h"
#include "model/sheeted.h"

namespace kelvo {

TZelmarObjectPresentatie *FindSheetPresentatie(const TZelmarObject &object, const TSheet *sheet)
{
    for (const auto &p : object.Presentaties) {
        if (IsPresentatieVisibleOnSheet(p.get(), sheet)) {
            return p.get();
        }
    }
    for (const auto &p : object.Presentaties) {
        if (IsPresentatiePresentOnSheet(p.get(), sheet)) {
            return p.get();
        }
    }
    for (const auto &p : object.Presentaties) {
        if (IsPresentatieOnSheet(p.get(), sheet)) {
            return p.get();
        }
    }
    return nullptr;
}

TZelmarObjectPresentatie *GetRepresentativePresentatie(const TZelmarObject &object,
                                                       const TSheet *sheet)
{
    if (TZelmarObjectPresentatie *p = FindSheetPresentatie(object, sheet)) {
        return p;
    }
    for (const auto &p : object.Presentaties) {
        if (p != nullptr && p->Visible) {
            return p.get();
        }
    }
    for (const auto &p : object.Presentaties) {
        if (p != nullptr && p->Present) {
            return p.get();
        }
    }
    return object.Presentaties.empty() ? nullptr : object.Presentaties.front().get();
}

bool HasSeveralPresentaties(const TZelmarObject &object)
{
    int live = 0;
    for (const auto &p : object.Presentaties) {
        if (p != nullptr && !IsPresentatieDeleted(p.get()) && ++live > 1) {
            return true;
        }
    }
    return false;
}

} // namespace kelvo
