#include "app/invoicing/agridocs/TfrmDocsOK.h"

#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/FileHelpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmDocsOK::TfrmDocsOK(TCtkiegx* fields, QWidget* owner)
    : QDialog(owner), documents_(fields)
{
    setObjectName(QStringLiteral("frmDocsOK"));
    setWindowTitle(QStringLiteral("Dokumentumok ellenőrzése"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    struct TRow {
        TProducerDocuments::TDocument document;
        const char* caption;
        QLineEdit** field;
        QPushButton** save;
    };
    const TRow rows[] = {
        {TProducerDocuments::TaxId, "Adó azonosító:", &AdoazonositoIO, &XBtnAdo},
        {TProducerDocuments::ProducerCard, "Őstermelői igazolvány szám:", &OstermeloIO, &XBtnOsterm},
        {TProducerDocuments::ValidUntil, "Érvényes:", &OstermDatIO, &XBtnDatum},
        {TProducerDocuments::EntrepreneurCard, "Vállalkozói igazolvány szám:", &VallalkozoIO, &XBtnVallalkozo},
        {TProducerDocuments::Registration, "Regisztrációs szám:", &RegisztracioIO, &XBtnReg},
        {TProducerDocuments::GreenBook, "Zöld könyv száma:", &ZoldkonyvIO, &XBtnZold},
    };
    for (const TRow& row : rows) {
        const int line = int(row.document);
        auto* field = new QLineEdit(this);
        auto* label = new QLabel(QString::fromUtf8(row.caption), this);
        label->setBuddy(field);
        auto* save = new QPushButton(QStringLiteral("Mentés"), this);
        save->setAutoDefault(false);
        grid->addWidget(label, line, 0);
        grid->addWidget(field, line, 1);
        grid->addWidget(save, line, 2);
        *row.field = field;
        *row.save = save;
        fields_[size_t(row.document)] = field;
        connect(save, &QPushButton::clicked, this, [this, document = row.document] { Store(document); });
    }
    OstermDatIO->setMaxLength(10);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    NameObjects({{AdoazonositoIO, "AdoazonositoIO"}, {OstermeloIO, "OstermeloIO"}, {OstermDatIO, "OstermDatIO"},
                 {VallalkozoIO, "VallalkozoIO"}, {RegisztracioIO, "RegisztracioIO"}, {ZoldkonyvIO, "ZoldkonyvIO"},
                 {XBtnAdo, "XBtnAdo"}, {XBtnOsterm, "XBtnOsterm"}, {XBtnDatum, "XBtnDatum"},
                 {XBtnVallalkozo, "XBtnVallalkozo"}, {XBtnReg, "XBtnReg"}, {XBtnZold, "XBtnZold"},
                 {BtnRendben, "BtnRendben"}, {BtnPardon, "BtnPardon"}});
    connect(BtnRendben, &QPushButton::clicked, this, [this] { BtnRendbenClick(); });
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
    LoadFormPlacement(this);
}

TfrmDocsOK::~TfrmDocsOK() { SaveFormPlacement(this); }

void TfrmDocsOK::LoadPartner(const char* partner)
{
    documents_.LoadPartner(partner, QString());
    for (int document = 0; document < TProducerDocuments::kDocuments; ++document)
        fields_[size_t(document)]->setText(documents_.Text(TProducerDocuments::TDocument(document)));
}

void TfrmDocsOK::Store(TProducerDocuments::TDocument document)
{
    try {
        if (documents_.Store(document, Field(document)->text()))
            Field(document)->setText(documents_.Text(document));
    } catch (const EConvertError& error) {
        PrfStd().Alert(error.Message());
        Field(document)->setFocus();
    }
}

void TfrmDocsOK::BtnRendbenClick()
{
    if (TProducerDocuments::ExpiredBeforeToday(OstermDatIO->text())
        && !AskYesNo(QStringLiteral("Az őstermelői igazolvány dátuma lejárt. Folytatja?")))
        return;
    accept();
}
