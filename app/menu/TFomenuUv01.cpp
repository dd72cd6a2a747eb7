/*
 * Extends the base dispatcher with the program's own function table: a code goes to the base class
 * first and is looked up here only when that gives no window. Most codes then open through
 * OpenDefined, which calls back into AdaptForm to set window properties before the window is
 * shown. U_LIST and KOVA01 take their own routes, and label clicks open or update windows without
 * passing through RunFunction.
 */
#include "app/menu/TFomenuUv01.h"

#include "app/menu/TFrmCF.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdBasics.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/helpers/CodeFiles.h"
#include "base/helpers/WindowOps.h"
#include "base/sheetform/TF1Form.h"
#include "platform/ProgramStart.h"

#include <QFileInfo>
#include <QVariant>

namespace {

// Bit 1 is always set and each module adds its own: with CsoportosSzamlazas and Crm on, the result
// is 1 | 2 | 8 = 11. AdaptForm gives ISZ02, KOVA02 and CRM01 the single bits 2, 4 and 8.
int ManagerViewFlags(const TModuleFlags& modules)
{
    return 1 | (modules[int(TModule::CsoportosSzamlazas)] ? 2 : 0) | (modules[int(TModule::EsemenyKezelo)] ? 4 : 0) | (modules[int(TModule::Crm)] ? 8 : 0);
}

// The codes whose window this unit makes itself.
TFunctionFactory OwnFactory(const QString& code)
{
    if (code == QLatin1String("CF"))
        return [](QWidget* owner) -> QWidget* { return new TFrmCF(owner); };
    return FunctionFactory(code);
}

} // namespace

QWidget* TFomenuUv01::CreateFunctionForm(const QString& code, const QString& iconName, const QString& helpTopic)
{
    // This call must come first even for codes of this table: it stores Code, IconName and
    // HelpTopic, which AdaptForm and OpenFunctionForm read later.
    if (QWidget* handled = TCustomFomenu::CreateFunctionForm(code, iconName, helpTopic))
        return handled;
    const TFunctionDef* def = FindFunction(ProgramFunctions(), code);
    if (!def)
        return nullptr;
    if (code == QLatin1String("U_LIST")) {
        // The workbook designer is an outside program, started without
        // arguments; where it cannot start, the suite's own sheet window
        // opens on a new workbook, so that the item never does nothing.
        const QString designer = FindFileNoCase(PrgIni().ProgramDir, QStringLiteral("TTF1"));
        // A missing file gives no refusal, so the start is still tried; a refusal shows its text
        // and then falls through to the sheet window as well.
        const QString refusal = QFileInfo::exists(designer) ? CodeFileRefusal(designer) : QString();
        if (!refusal.isEmpty())
            PrfStd().Alert(refusal);
        else if (StartDetached(designer, {}, PrgIni().ProgramDir))
            return OwnerForm();
        auto* sheet = new TF1Form(OwnerForm(), false);
        sheet->setWindowFlag(Qt::Window);
        sheet->setWindowTitle(QStringLiteral("Táblázatkezelő"));
        sheet->show();
        return sheet;
    }
    if (code == QLatin1String("KOVA01"))
        return OpenKovaMain();
    return OpenDefined(*def, OwnFactory(code));
}

bool TFomenuUv01::NotAvailable(const QString& code) const
{
    if (TCustomFomenu::NotAvailable(code))
        return true;
    // U_LIST is excepted because CreateFunctionForm starts it without a factory; otherwise
    // RunFunction would turn it away.
    return FindFunction(ProgramFunctions(), code) && code != QLatin1String("U_LIST") && !OwnFactory(code);
}

// Runs for newly made windows only; one that OpenFunctionForm shows again keeps the properties it
// has.
bool TFomenuUv01::AdaptForm(QWidget* window, const TFunctionDef& def)
{
    const bool result = TCustomFomenu::AdaptForm(window, def);
    // The name has to be set at this stage, because OpenFunctionForm copies objectName into
    // LastOpenedWindow after showing the window.
    const auto uniqueName = [this, window] { window->setObjectName(UniqueFormName(Code, OwnerForm())); };
    if (Code == QLatin1String("FKV11") || Code == QLatin1String("FKV11DEV")) {
        window->setProperty("ListMode", Code == QLatin1String("FKV11") ? 0 : 1);
    } else if (Code == QLatin1String("FKV13") || Code == QLatin1String("FKV13E")) {
        window->setProperty("LetterMode", Code == QLatin1String("FKV13") ? QStringLiteral("F") : QStringLiteral("E"));
    } else if (Code == QLatin1String("FKV32B")) {
        window->setProperty("StatementKind", QStringLiteral("Bank"));
        window->setProperty("MarkerChar", QStringLiteral("!"));
    } else if (Code == QLatin1String("FKV32P")) {
        window->setProperty("StatementKind", QStringLiteral("Pénztár"));
        window->setProperty("MarkerChar", QStringLiteral("@"));
    } else if (Code == QLatin1String("FKV501")) {
        window->setProperty("ViewFlags", ManagerViewFlags(ModuleFlags));
    } else if (Code == QLatin1String("ISZ02")) {
        window->setProperty("ViewFlags", 2);
        uniqueName();
    } else if (Code == QLatin1String("KOVA02")) {
        window->setProperty("ViewFlags", 4);
        uniqueName();
    } else if (Code == QLatin1String("CRM01")) {
        window->setProperty("ViewFlags", 8);
        uniqueName();
    } else if (Code == QLatin1String("PRMA1") || Code == QLatin1String("CSSZ2A")) {
        window->setProperty("Mode", 0);
    } else if (Code == QLatin1String("IKTAT")) {
        window->setProperty("Mode", 1);
        window->setProperty("MainMenuIndex", Sysr().autoiktat ? 0 : 1);
    }
    return result;
}

QWidget* TFomenuUv01::OpenKovaMain()
{
    const TFunctionDef* def = FindFunction(ProgramFunctions(), QStringLiteral("KOVA01"));
    QWidget* window = OpenDefined(*def, FunctionFactory(QStringLiteral("KOVA01")));
    // The owner form stands for "no window of its own" and must not receive these properties. They
    // are set after OpenDefined, so a reused window gets them too.
    if (window && window != OwnerForm()) {
        window->setProperty("CloseOnEscape", true);
        window->setProperty("OpenedByMenu", true);
    }
    return window;
}

void TFomenuUv01::KovaLabelClick(int tag)
{
    // The task counters (0-2) open the task manager on their list.
    if (tag >= 0 && tag <= 2) {
        const TFunctionDef* def = FindFunction(ProgramFunctions(), QStringLiteral("PP01"));
        if (QWidget* window = def ? OpenDefined(*def, FunctionFactory(QStringLiteral("PP01"))) : nullptr;
            window && window != OwnerForm())
            window->setProperty("TaskList", tag);
        return;
    }
    // A reference into the dispatcher's instance map, not a copy: when OpenKovaMain stores its
    // window under this slot name, main sees it without a second lookup.
    QPointer<QWidget>& main = Instance(QStringLiteral("TfrmKovaMain"));
    if (!main)
        OpenKovaMain();
    // Tested again because opening may leave the slot empty. A tag outside 0 to 2, such as 5, is
    // passed on unchanged as PersonalView.
    if (main)
        main->setProperty("PersonalView", tag);
}
