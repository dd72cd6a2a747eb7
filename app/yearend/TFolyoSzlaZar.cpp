/*
 * Opens the new year's current accounts from those of the current year, one chosen process at a
 * time. The constructor builds the input fields and the list of processes. BtnFeldolg1Click first
 * makes sure the new year's files exist, then gathers the prefixes and conversion tables into the
 * settings and runs a TAccountOpening over two table managers, one for each year. Progress comes
 * back through OnStep while it runs, and the collected messages are shown at the end. An error
 * leaves the window open with its fields as they were, so the run can be started again.
 */
#include "app/yearend/TFolyoSzlaZar.h"

#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/yearend/rules/AccountOpenings.h"
#include "app/yearend/rules/YearClosings.h"
#include "base/containers/SmallDialogs.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/containers/TProcessBar.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/tables/TTopMan.h"
#include "engine/RecordFiles.h"

#include <QApplication>
#include <QFileDialog>
#include <QVBoxLayout>

namespace yearend {

namespace {

TSuperIO* Field(QWidget* parent, const char* name, const QString& caption, int width, int length)
{
    auto* field = new TSuperIO(parent);
    field->setObjectName(QLatin1String(name));
    field->SetCaptionEnabled(true);
    field->SetCaption(caption);
    field->SetCaptionWidth(120);
    field->SetEditEnabled(true);
    field->SetEditWidth(width);
    field->SetMaxLength(length);
    field->setFixedHeight(22);
    return field;
}

} // namespace

TFolyoSzlaZar::TFolyoSzlaZar(QWidget* owner, int newYear, const QString& title)
    : TYearEndDialog(owner, title), newYear_(newYear)
{
    setObjectName(QStringLiteral("FolyoSzlaZar"));
    setWindowTitle(QStringLiteral("Folyószámla nyitás"));
    PrfStd().ReadTextLines(QStringLiteral("fkv20f"), texts_, 19);
    QVBoxLayout* layout = Layout();
    RendszerJel = Field(this, "RendszerJel", QStringLiteral("Azonosító:"), 80, 8);
    NewRendszerJel = Field(this, "NewRendszerJel", QStringLiteral("Új azonosító:"), 80, 8);
    // Numbers carrying the year are renumbered by the year, not by hand.
    const bool byYear = Sysr().bizazonev != 0;
    // With bizazonev set, both prefix fields are locked; they are still read when the run starts,
    // with whatever text they hold.
    RendszerJel->setEnabled(!byYear);
    NewRendszerJel->setEnabled(!byYear);
    SzlaTable = Field(this, "SzlaTable", QStringLiteral("Számla konverzió:"), 220, 255);
    PartnerTable = Field(this, "PartnerTable", QStringLiteral("Partner konverzió:"), 220, 255);
    for (TSuperIO* table : {SzlaTable, PartnerTable}) {
        table->SetDropDownEnabled(true);
        // The table pointer is captured by value because the loop variable is gone by the time the
        // user opens the drop-down.
        table->OnDropDownClick = [this, table](TCustomSuperIO*) {
            PickWorkbook(table);
            return true;
        };
    }
    for (TSuperIO* field : {RendszerJel, NewRendszerJel, SzlaTable, PartnerTable})
        layout->addWidget(field);
    // The position of an entry is cast straight to TOpeningProcess when the run starts, so the
    // order here must match that enumeration. Inserting or moving a caption alone would start a
    // different process from the one shown.
    folyamatok = new TRadioGroup(QStringLiteral("Nyitási folyamatok"),
                                 {QStringLiteral("Vevô számlák"), QStringLiteral("Szállító számlák"),
                                  QStringLiteral("Elôlegek (vevô, szállító)"),
                                  QStringLiteral("Partner szerint összesített folyószámla"),
                                  QStringLiteral("Vevô rendelések"), QStringLiteral("Bank"), QStringLiteral("Pénztár")},
                                 this);
    folyamatok->setObjectName(QStringLiteral("folyamatok"));
    folyamatok->SetItemIndex(0);
    layout->addWidget(folyamatok);
    ProcessBar1 = new TProcessBar(this);
    ProcessBar1->setObjectName(QStringLiteral("ProcessBar1"));
    layout->addWidget(ProcessBar1);
    AddProcessButtons(BtnFeldolg1, BtnPardon1, [this] { BtnFeldolg1Click(); });
    resize(460, 420);
}

// Serves both conversion fields, using the field's caption as the title of the file dialog.
// Cancelling returns an empty name, and the field then keeps its earlier text.
void TFolyoSzlaZar::PickWorkbook(TSuperIO* field)
{
    const QString name = QFileDialog::getOpenFileName(this, field->Caption(),
                                                      PrgIni().DataDir + QStringLiteral("szla.xlsx"),
                                                      QStringLiteral("Konverziós táblák (*.xlsx *.txt)"));
    if (!name.isEmpty())
        field->SetText(name);
}

void TFolyoSzlaZar::BtnFeldolg1Click()
{
    const QString vouchers = PrgIni().DataDir + QStringLiteral("BIZFEJ%1.BDT").arg(newYear_, 2, 10, QLatin1Char('0'));
    // The opening writes into the new year, so it is refused while that year's voucher file does
    // not exist. For newYear_ 7 the file looked for is BIZFEJ07.BDT.
    if (!engine::RecordFileExists(vouchers.toStdString())) {
        PrfStd().MessageBox(MissingNewYearText(newYear_), mtError, mbOK, 0);
        return;
    }
    TOpeningSettings settings;
    // The prefixes are converted to code page 1250, the encoding in which this program's records
    // hold their text.
    settings.prefix = ToCp1250(RendszerJel->Text());
    settings.newPrefix = ToCp1250(NewRendszerJel->Text());
    QStringList messages;
    BorvikaHeader1->StartAnimation();
    try {
        // Both tables are loaded inside the try block and before the opening is built, so an error
        // in a workbook is reported before Run has started.
        settings.partners = LoadPartnerConversion(PartnerTable->Text());
        settings.accounts = LoadConversionTable(SzlaTable->Text());
        // The header shows the customers' title, then the suppliers', whatever the choice.
        for (int line : {0, 1})
            BorvikaHeader1->SetTitle(texts_.value(line));
        TTopMan current;
        TTopMan next;
        // The year is set before the manager is handed to the opening; this is what separates it
        // from current, which keeps its default year.
        next.Year = newYear_;
        TAccountOpening opening(current, next, settings, texts_);
        // Handling events on each step lets the window repaint the partner and the bar during the
        // run, which otherwise holds the interface thread until it ends.
        opening.OnStep = [this](const QString& partner) {
            ProcessBar1->SetInfo(partner);
            ProcessBar1->StepIt();
            QApplication::processEvents();
        };
        ProcessBar1->Reset();
        ProcessBar1->SetStepping(true);
        opening.Run(TOpeningProcess(folyamatok->ItemIndex()));
        // Copied out because the opening and both table managers are destroyed at the end of the
        // try block, before the messages are shown.
        messages = opening.Messages();
    } catch (const Exception& error) {
        BorvikaHeader1->StopAnimation();
        ProcessBar1->Reset();
        PrfStd().Alert(error.Message());
        return;
    }
    BorvikaHeader1->StopAnimation();
    ProcessBar1->Reset();
    if (!messages.isEmpty())
        ShowMessageLines(messages);
    // The window also closes when there were messages; only an exception or a missing new year
    // keeps it open.
    accept();
}

} // namespace yearend
