/*
 * Offers the installed printers and the fixed-pitch fonts in two combo boxes and hands back the
 * chosen names. The constructor selects the printer, has PrinterekChange fill the font list, and
 * only then can select the font passed in. PrinterName and FontName read the boxes directly, so
 * they follow the user's choice even before the dialog is accepted.
 */
#include "app/print/TGszFontForm.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QPrinterInfo>
#include <QVBoxLayout>

TGszFontForm::TGszFontForm(const QString& printerName, const QString& fontName, QWidget* parent) : QDialog(parent)
{
    setObjectName(u"GszFontForm"_qs);
    setWindowTitle(u"Sornyomtató beállítása"_qs);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Printerek = new QComboBox(this);
    Printerek->addItems(QPrinterInfo::availablePrinterNames());
    const int current = Printerek->findText(printerName);
    // An unknown printer name falls back to the default printer; if that is not found either,
    // findText gives -1 and nothing is selected.
    Printerek->setCurrentIndex(current >= 0 ? current : Printerek->findText(QPrinterInfo::defaultPrinterName()));
    Fontok = new QComboBox(this);
    form->addRow(u"Nyomtatók:"_qs, Printerek);
    form->addRow(u"Betűk:"_qs, Fontok);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(u"&Rendben"_qs, QDialogButtonBox::AcceptRole);
    buttons->addButton(u"&Pardon"_qs, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Connected after the first selection, so the fonts are filled once by the direct call below.
    connect(Printerek, &QComboBox::currentIndexChanged, this, [this] { PrinterekChange(); });
    PrinterekChange();
    const int font = Fontok->findText(fontName);
    if (font >= 0)
        Fontok->setCurrentIndex(font);
}

// Clearing the box loses the selection, so the chosen font is remembered by name and selected
// again if the new list has it.
void TGszFontForm::PrinterekChange()
{
    const QString chosen = Fontok->currentText();
    Fontok->clear();
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::isFixedPitch(family))
            Fontok->addItem(family);
    const int keep = Fontok->findText(chosen);
    if (keep >= 0)
        Fontok->setCurrentIndex(keep);
}

QString TGszFontForm::PrinterName() const
{
    return Printerek->currentText();
}

QString TGszFontForm::FontName() const
{
    return Fontok->currentText();
}
