#include "app/kova/KovaFunctions.h"

#include "app/frames/functions/Openers.h"
#include "app/kova/KovaForms.h"
#include "app/kova/KovaServices.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"

namespace {

QWidget* CreateKovaMain(QWidget* owner)
{
    kova::TKovaCom* com = kova::KovaCom();
    if (com == nullptr) {
        PrfStd().Alert(QStringLiteral("A KOVA modul nem érhető el."));
        // The owner: the dispatcher opens nothing more.
        return owner;
    }
    // The window connects KOVA's store itself and tells once when it cannot.
    try {
        kova::KovaSetSession(PrgIni().UserNumber, PrgIni().YearText, false);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
    return com->CreateKovaMain(owner ? owner->window() : nullptr);
}

} // namespace

void RegisterKovaFunctions()
{
    RegisterFunctionFactory(QStringLiteral("KOVA01"), CreateKovaMain);
}
