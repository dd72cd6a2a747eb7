#include "app/banking/reminders/TFizFelsz.h"

#include "app/banking/reminders/rules/ReminderRun.h"
#include "app/frames/listings/ListingField.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "base/controls/TSuperIO.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/OwnCompany.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFEL.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cstring>

namespace reminders {
namespace {

constexpr int kDiskWriteError = 101;

QDate ToDate(const PackedDate& d) { return QDate(d.Century * 100 + d.Year, d.Month, d.Day); }

QString Text(const char* field, int width) { return FromCp1250(QByteArrayView(field, width)).trimmed(); }

} // namespace

TFizFelsz::TFizFelsz(QWidget* owner, char mode)
    : QDialog(owner), mode_(mode), man_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("FizFelsz"));
    setWindowTitle(QStringLiteral("Fizetési felszólítás"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    partner = MakeListingField(this, "partner", QStringLiteral("Partner:"), 6, false);
    PartnerName = new QLabel(this);
    PartnerName->setObjectName(QStringLiteral("PartnerName"));
    Minimum = new QSpinBox(this);
    Minimum->setObjectName(QStringLiteral("Minimum"));
    Minimum->setRange(0, 100000);
    Minimum->setSingleStep(100);
    Minimum->setValue(100);
    tol = MakeListingField(this, "tol", QStringLiteral("Dátum:"), 10, true);
    ig = MakeListingField(this, "ig", QStringLiteral("-ig"), 10, true);
    PackedDate start, end;
    TPrfStdBusinessYear::YearStartDatum(start);
    TPrfStdBusinessYear::YearEndDatum(end);
    tol->SetDate(start);
    ig->SetDate(end);
    felszolitas = new QSpinBox(this);
    felszolitas->setObjectName(QStringLiteral("felszolitas"));
    felszolitas->setRange(0, 255);
    felszolitas->setValue(1);
    DevizaChk = new QCheckBox(QStringLiteral("&Csak deviza"), this);
    DevizaChk->setObjectName(QStringLiteral("DevizaChk"));
    RadioGroup1 = new TRadioGroup(QStringLiteral("Ada&tkezelés módja"),
                                  {QStringLiteral("Elmentve"), QStringLiteral("Mentés nélkül")}, this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->SetItemIndex(1);
    RadioGroup3 = new TRadioGroup(QStringLiteral("&Dátum"),
                                  {QStringLiteral("Fizetési határidő"), QStringLiteral("Könyvelési dátum")}, this);
    RadioGroup3->setObjectName(QStringLiteral("RadioGroup3"));
    RadioGroup3->SetItemIndex(0);
    auto* form = new QFormLayout;
    form->addRow(partner);
    form->addRow(PartnerName);
    form->addRow(QStringLiteral("Összeghatár:"), Minimum);
    form->addRow(tol);
    form->addRow(ig);
    form->addRow(QStringLiteral("A fels&zólítás száma:"), felszolitas);
    form->addRow(DevizaChk);
    layout->addLayout(form);
    layout->addWidget(RadioGroup1);
    layout->addWidget(RadioGroup3);
    auto* buttons = new QHBoxLayout;
    BtnFeldolg = new QPushButton(QStringLiteral("&Feldolgozás"), this);
    BtnFeldolg->setObjectName(QStringLiteral("BtnFeldolg"));
    BtnPardon = new QPushButton(QStringLiteral("&Pardon"), this);
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    buttons->addWidget(BtnFeldolg);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    connect(BtnFeldolg, &QPushButton::clicked, this, [this] { Process(); });
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
    partner->OnExit = [this](TCustomSuperIO*) {
        if (QApplication::focusWidget() != BtnPardon)
            ShowPartnerName();
        return true;
    };
    partner->setFocus();
}

TFizFelsz::~TFizFelsz() = default;

void TFizFelsz::ShowPartnerName()
{
    const QString code = partner->Text().trimmed();
    PartnerName->clear();
    if (code.isEmpty())
        return;
    schema::UGYFEL_Record found{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, ToCp1250(code).left(6).leftJustified(6, ' ').constData(), 6);
    TTopFile& partners = *man_->Ugyfel();
    partners.DataLen = sizeof found;
    PartnerName->setText(partners.btrv(engine::op::kGetEqual, &found, 0, key)
                             ? Text(found.nev, 40)
                             : Tr(QStringLiteral("rsUnknownPartner=Ismeretlen ügyfél")));
}

bool TFizFelsz::Process()
{
    TReminderParams params;
    params.mode = mode_;
    params.partner = partner->Text().trimmed();
    params.threshold = Minimum->value();
    params.from = ToDate(tol->GetDate());
    params.to = ToDate(ig->GetDate());
    params.reminderNumber = uint8_t(felszolitas->value());
    params.saved = RadioGroup1->ItemIndex() == 0;
    params.currencyOnly = DevizaChk->isChecked();
    params.byPosting = RadioGroup3->ItemIndex() == 1;
    const TOwnCompanyRecord& own = OwnCompanyRecord();
    const TLetterAddress from{Text(own.cegnev, 80), Text(own.irszam, 8), Text(own.varos, 60), Text(own.utca, 60)};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool written = false;
    try {
        written = WriteReminderMailMerge(*man_, params, from, PrgIni().DataDir);
    } catch (const Exception& error) {
        QApplication::restoreOverrideCursor();
        PrfStd().Alert(error.Message());
        return false;
    }
    QApplication::restoreOverrideCursor();
    if (!written)
        PrfStd().Alert(PrfStd().IOErrorText(kDiskWriteError) + QStringLiteral(": ") + PrgIni().DataDir
                       + QStringLiteral("letter01.ttb"));
    return written;
}

QWidget* CreateFizFelsz(QWidget* owner) { return new TFizFelsz(owner ? owner->window() : nullptr, 'F'); }

QWidget* CreateFizFelszE(QWidget* owner) { return new TFizFelsz(owner ? owner->window() : nullptr, 'E'); }

} // namespace reminders
