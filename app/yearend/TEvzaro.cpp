/*
 * Shows the current and the next business year and starts each year-end function in a modal window
 * of its own. The constructor works out the two-digit new year once, and the handlers hand it to
 * the windows that write into that year. Creating the new year's files takes a longer path than
 * the others: a typed confirmation if vouchers already exist, then the window, then an optional
 * hook that other code installs through SetNewYearFilingHook. The remaining buttons go through
 * RunModal, which ignores the window's result.
 */
#include "app/yearend/TEvzaro.h"

#include "app/yearend/TEredZar.h"
#include "app/yearend/TFolyoSzlaZar.h"
#include "app/yearend/TMerlegZar.h"
#include "app/yearend/TStopForm.h"
#include "app/yearend/TUjDataBase.h"
#include "app/yearend/TZarasDel.h"
#include "app/yearend/TfrmFoglNyit.h"
#include "base/containers/ButtonRow.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"
#include "engine/RecordFiles.h"

#include <QVBoxLayout>

namespace yearend {

namespace {

// Holds the one hook of the program. Being a local static it is built on the first call, so
// installing it early in the start does not depend on the order in which source files are
// initialised.
TNewYearFilingHook& FilingHook()
{
    static TNewYearFilingHook hook;
    return hook;
}

// The field is left disabled: the years are shown, not entered, although the handlers read them
// back from here as numbers.
TSuperIO* YearField(QWidget* parent, const char* name, const QString& caption)
{
    auto* field = new TSuperIO(parent);
    field->setObjectName(QLatin1String(name));
    field->SetCaptionEnabled(true);
    field->SetCaption(caption);
    field->SetCaptionWidth(80);
    field->SetEditEnabled(true);
    field->SetEditWidth(50);
    field->SetMaxLength(4);
    field->SetValueType(u'w');
    field->setFixedHeight(22);
    field->setEnabled(false);
    return field;
}

TXButton* FunctionButton(QWidget* parent, const char* name, const QString& caption, const QString& hint)
{
    auto* button = new TXButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setToolTip(hint);
    return button;
}

} // namespace

TEvzaro::TEvzaro(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Evzaro"));
    setWindowTitle(QStringLiteral("Évzárás"));
    // The dialog frees itself when closed, so whoever creates it must not delete it or keep using
    // the pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    // Century "20" and year "24" give 2024, so newYear_ becomes 25. The remainder handles the turn
    // of a century: 1999 gives 2000 and newYear_ 0, while UjEvx still shows all four digits.
    const int year = PrgIni().CenturyText().toInt() * 100 + PrgIni().YearText.toInt();
    newYear_ = (year + 1) % 100;
    TargyEv = YearField(this, "TargyEv", QStringLiteral("Tárgyév:"));
    TargyEv->SetText(QString::number(year));
    UjEvx = YearField(this, "UjEvx", QStringLiteral("Új év:"));
    UjEvx->SetText(QString::number(year + 1));
    layout->addWidget(TargyEv);
    layout->addWidget(UjEvx);
    SpeedButton1 = FunctionButton(this, "SpeedButton1", QStringLiteral("Új &adatbázis létrehozása"),
                                  QStringLiteral("Az új év adatbázisát hozza létre (csak egyszer kell indítani)"));
    SpeedButton2 = FunctionButton(this, "SpeedButton2", QStringLiteral("&Folyószámla nyitás"),
                                  QStringLiteral("A nyitott számlák az új év adatbázisába kerülnek"));
    SpeedButton3 = FunctionButton(this, "SpeedButton3", QStringLiteral("&Eredményszámla zárás"),
                                  QStringLiteral("A tárgyév eredményszámlái zárásra kerülnek"));
    SpeedButton4 = FunctionButton(this, "SpeedButton4", QStringLiteral("&Mérlegszámla zárás-nyitás"),
                                  QStringLiteral("A tárgyév mérlegszámlái zárásra kerülnek, az egyenleget tartalmazók "
                                                 "átkerülnek az új év adtabázisába"));
    SpeedButton5 = FunctionButton(this, "SpeedButton5", QStringLiteral("&Zárás megszüntetése"),
                                  QStringLiteral("Minden zárási müvelet feloldásra kerül, beleértve a folyószámlákat is."));
    btnFoglalasNyitas = FunctionButton(this, "btnFoglalasNyitas", QStringLiteral("F&oglalások nyitása"), QString());
    for (TXButton* button : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5, btnFoglalasNyitas})
        layout->addWidget(button);
    BtnPardon1 = new TBtnPardon(this);
    BtnPardon1->setObjectName(QStringLiteral("BtnPardon1"));
    layout->addLayout(CentredButtonRow({BtnPardon1}));
    connect(SpeedButton1, &QPushButton::clicked, this, &TEvzaro::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TEvzaro::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TEvzaro::SpeedButton3Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &TEvzaro::SpeedButton4Click);
    connect(SpeedButton5, &QPushButton::clicked, this, &TEvzaro::SpeedButton5Click);
    connect(btnFoglalasNyitas, &QPushButton::clicked, this, &TEvzaro::btnFoglalasNyitasClick);
    connect(BtnPardon1, &QPushButton::clicked, this, &QDialog::close);
    resize(380, 320);
}

QString TEvzaro::Title(TXButton* button)
{
    return PrfStd().StripAmpersand(button->text());
}

// Takes ownership of the window and deletes it once the modal loop ends. Pass only a window made
// with new that does not delete itself on close.
void TEvzaro::RunModal(QDialog* window)
{
    ShowModalScripted(window);
    delete window;
}

void TEvzaro::SpeedButton1Click()
{
    // The year is padded to two digits, so newYear_ 5 looks for BIZFEJ05.BDT. The question has to
    // come before TUjDataBase is shown, because that window lays down the new year's templates on
    // its first show.
    const QString vouchers = PrgIni().DataDir + QStringLiteral("BIZFEJ%1.BDT").arg(newYear_, 2, 10, QLatin1Char('0'));
    if (engine::RecordFileExists(vouchers.toStdString())) {
        // Created on first need and then kept as a child of this dialog, which frees it.
        if (stopForm_ == nullptr)
            stopForm_ = new TStopForm(this);
        if (ShowModalScripted(stopForm_) != QDialog::Accepted)
            return;
    }
    auto* window = new TUjDataBase(this, newYear_, Title(SpeedButton1));
    // The previous year's chart is preselected except when the new year is 2001, which starts with
    // the new chart. The user can still change the choice in the window.
    window->SetPreviousChart(UjEvx->Text().toInt() != 2001);
    // The result is kept in a variable because the window is deleted before the hook runs.
    const bool made = ShowModalScripted(window) == QDialog::Accepted;
    delete window;
    // The hook is tested before the call, since calling an empty std::function throws. It is also
    // skipped when the window was left without finishing the carry-over.
    if (made && Sysr().autoiktat && FilingHook())
        FilingHook()(this, newYear_);
}

// A later call replaces the earlier hook, and an empty function turns it off.
void SetNewYearFilingHook(TNewYearFilingHook hook)
{
    FilingHook() = std::move(hook);
}

void TEvzaro::SpeedButton2Click()
{
    RunModal(new TFolyoSzlaZar(this, newYear_, Title(SpeedButton2)));
}

void TEvzaro::SpeedButton3Click()
{
    RunModal(new TEredZar(this, Title(SpeedButton3)));
}

void TEvzaro::SpeedButton4Click()
{
    RunModal(new TMerlegZar(this, newYear_, Title(SpeedButton4)));
}

void TEvzaro::SpeedButton5Click()
{
    RunModal(new TZarasDel(this, newYear_, Title(SpeedButton5)));
}

void TEvzaro::btnFoglalasNyitasClick()
{
    // This window takes both years with all their digits, for example 2024 and 2025, so they come
    // from the field and not from newYear_.
    const int year = TargyEv->Text().toInt();
    RunModal(new TfrmFoglNyit(this, year, year + 1, Title(btnFoglalasNyitas)));
}

// The parent is the top-level window around the owner, or none when the owner is null. The dialog
// is returned without being shown.
QWidget* CreateEvzaro(QWidget* owner)
{
    return new TEvzaro(owner ? owner->window() : nullptr);
}

} // namespace yearend
