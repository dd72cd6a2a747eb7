/*
 * Collects the filters of the sales table and runs it into a new sheet viewer. Leaving the article
 * or partner field looks up the code and shows its name beside it; the list button opens the pick
 * list of whichever of the two was entered last, and a choice goes through the same lookup. The
 * process button checks the dates, repeats both lookups, copies the fields into TSalesTableParams
 * and calls WriteSalesTable, which reports each partner to the progress bar.
 */
#include "app/orders/sales/TErtTableForm.h"

#include "app/frames/listings/ListingField.h"
#include "app/frames/listings/TListingForm.h"
#include "app/orders/reservations/TypedPeriod.h"
#include "app/orders/sales/rules/SalesTable.h"
#include "base/containers/ButtonRow.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/containers/TProcessBar.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TSysr.h"
#include "base/settings/Tert.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orders {

namespace {

TSuperIO* CodeField(QWidget* parent, const char* name, const QString& caption, int length)
{
    auto* field = new TSuperIO(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->SetEditEnabled(true);
    field->SetCaptionEnabled(true);
    field->SetCaption(caption);
    // The same caption width as in PeriodDateField, so the edits line up under the first date. The
    // postscript to the right of the edit holds the looked-up name.
    field->SetCaptionWidth(150);
    field->SetMaxLength(length);
    field->SetEditWidth(90);
    field->SetPostScriptEnabled(true);
    field->SetPostScriptWidth(260);
    field->setFixedHeight(22);
    return field;
}

QString Text(const char* field, int width) { return TPrfStdFields::FromDbText(QByteArrayView(field, width)).trimmed(); }

} // namespace

TErtTableForm::TErtTableForm(QWidget* owner) : QDialog(owner), man_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("ErtTableForm"));
    setWindowTitle(QStringLiteral("Értékesítési tábla"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new TBorvikaHeader(this));
    auto* dates = new QHBoxLayout;
    DatTol = PeriodDateField(this, "DatTol", QStringLiteral("Értékesítési időszak:"));
    DatIg = PeriodDateField(this, "DatIg", QString());
    SetBusinessYear(*DatTol, *DatIg);
    // Both fields already hold the business year at this point, set by the call above.
    for (TSuperIO* field : {DatTol, DatIg})
        KeepInBusinessYear(field);
    dates->addWidget(DatTol);
    dates->addWidget(DatIg);
    dates->addStretch();
    layout->addLayout(dates);
    CikkInp = CodeField(this, "CikkInp", QStringLiteral("Cikk/CikkCsoport:"), 8);
    CikkInp->OnExit = [this](TCustomSuperIO*) {
        CikkInpExit();
        return true;
    };
    layout->addWidget(CikkInp);
    Partner = CodeField(this, "Partner", QStringLiteral("Partner:"), 6);
    Partner->OnExit = [this](TCustomSuperIO*) {
        PartnerExit();
        return true;
    };
    layout->addWidget(Partner);
    Brutto = new QCheckBox(QStringLiteral("Bruttó érték"), this);
    Brutto->setObjectName(QStringLiteral("Brutto"));
    layout->addWidget(Brutto);
    Tetelek = new QCheckBox(QStringLiteral("Tételek"), this);
    Tetelek->setObjectName(QStringLiteral("Tetelek"));
    Tetelek->setChecked(true);
    layout->addWidget(Tetelek);
    ProcessBar = new TProcessBar(this);
    ProcessBar->setObjectName(QStringLiteral("ProcessBar"));
    layout->addWidget(ProcessBar);
    BtnFeldolg1 = new TBtnFeldolg(this);
    BtnFeldolg1->setObjectName(QStringLiteral("BtnFeldolg1"));
    BtnFeldolg1->setText(QStringLiteral("&Feldolgozás"));
    BtnLista = new TBtnLista(this);
    BtnLista->setObjectName(QStringLiteral("BtnLista"));
    BtnPardon1 = new TBtnPardon(this);
    BtnPardon1->setObjectName(QStringLiteral("BtnPardon1"));
    layout->addLayout(CentredButtonRow({BtnFeldolg1, BtnLista, BtnPardon1}));
    // "&Lista" serves the code fields, not the dates.
    EnableOnEnter(BtnLista, true, {CikkInp, Partner});
    EnableOnEnter(BtnLista, false, {DatTol, DatIg});
    // The focus starts on a date field, so the button begins disabled and waits for a code field
    // to be entered.
    BtnLista->setEnabled(false);
    connect(BtnFeldolg1, &QPushButton::clicked, this, &TErtTableForm::BtnFeldolg1Click);
    connect(BtnLista, &QPushButton::clicked, this, &TErtTableForm::BtnListaClick);
    connect(BtnPardon1, &QPushButton::clicked, this, &QDialog::close);
    DatTol->setFocus();
    resize(620, sizeHint().height());
}

TErtTableForm::~TErtTableForm() = default;

void TErtTableForm::CikkInpExit()
{
    // Stored codes are padded with blanks to eight bytes, so "A1" is looked up as "A1" and six
    // blanks; longer input is cut. The rest of the 255-byte key buffer is zeros.
    QByteArray key = TPrfStdFields::ToDbText(CikkInp->Text().trimmed()).leftJustified(8, ' ', true);
    key.resize(255, '\0');
    schema::CTORZS_Record article{};
    // An empty field is not looked up. An unknown code stays in the field and merely loses its
    // name, whereas PartnerExit clears the code too.
    const bool found = !CikkInp->Text().trimmed().isEmpty()
        && man_->Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key.data());
    CikkInp->SetPostScript(found ? Text(article.cnev, 40) : QString());
}

void TErtTableForm::PartnerExit()
{
    // Empty is a valid entry meaning no partner filter, so it just removes the name.
    if (Partner->Text().trimmed().isEmpty()) {
        Partner->SetPostScript(QString());
        return;
    }
    QByteArray key = TPrfStdFields::ToDbText(Partner->Text().trimmed()).leftJustified(6, ' ', true);
    key.resize(255, '\0');
    schema::UGYFEL_Record partner{};
    if (man_->Ugyfel()->btrv(engine::op::kGetEqual, &partner, 0, key.data())) {
        Partner->SetPostScript(Text(partner.nev, 40));
        return;
    }
    // The code is emptied along with the name, so after this method the field holds either an
    // existing partner or nothing.
    Partner->SetText(QString());
    Partner->SetPostScript(QString());
}

void TErtTableForm::BtnListaClick()
{
    // The name of the last entered field decides, as the button itself may have the focus by now.
    // The comparison depends on the object name given in the constructor. Any other name leads to
    // the article list.
    if (SIOLastName() == Partner->objectName()) {
        // The list is created at the first use and kept, so its callback is attached once.
        if (!partnerList_) {
            partnerList_ = std::make_unique<TUgyfelSegedLista>(this);
            partnerList_->OnExecuted = [this](TLstd*) {
                const auto* partner = reinterpret_cast<const schema::UGYFEL_Record*>(partnerList_->Record());
                Partner->SetText(Text(partner->kod, 6));
                // SetText changes the code alone; the exit handler is called to bring the name
                // beside it up to date.
                PartnerExit();
                Partner->setFocus();
            };
        }
        // Padded to the six bytes of a stored partner code, so that the list opens at the code
        // typed so far.
        const QByteArray code = TPrfStdFields::ToDbText(Partner->Text().trimmed()).leftJustified(6, ' ', true);
        partnerList_->PositionAt(reinterpret_cast<const uint8_t*>(code.constData()), 6);
        partnerList_->Execute(this);
        return;
    }
    if (!articleList_) {
        articleList_ = std::make_unique<TCikkSegedLista>(this);
        articleList_->OnExecuted = [this](TLstd*) {
            const auto* article = reinterpret_cast<const schema::CTORZS_Record*>(articleList_->Record());
            CikkInp->SetText(Text(article->ckod, 8));
            CikkInpExit();
            CikkInp->setFocus();
        };
    }
    // Article codes have eight bytes, against six for partners; the padding and the length passed
    // on must agree.
    const QByteArray code = TPrfStdFields::ToDbText(CikkInp->Text().trimmed()).leftJustified(8, ' ', true);
    articleList_->PositionAt(reinterpret_cast<const uint8_t*>(code.constData()), 8);
    articleList_->Execute(this);
}

void TErtTableForm::BtnFeldolg1Click()
{
    TSalesTableParams params;
    // A refused date ends the run before anything is created or disabled.
    if (!TypedDate(*DatTol, params.from) || !TypedDate(*DatIg, params.to))
        return;
    // Both lookups run again so that the parameters match the codes as they stand. They must
    // precede the reads below: CikkInpExit sets the name taken from PostScript, and PartnerExit
    // may empty the partner, which makes the table cover all counted partners.
    CikkInpExit();
    PartnerExit();
    params.article = TPrfStdFields::ToDbText(CikkInp->Text().trimmed());
    params.articleName = CikkInp->PostScript();
    params.partner = TPrfStdFields::ToDbText(Partner->Text().trimmed());
    params.gross = Brutto->isChecked();
    params.items = Tetelek->isChecked();
    params.paginate = listings::CurrentListingOptions().pageFeed;
    params.quantityDecimals = Sysr().kpmenytiz;
    // Selects which of the partner's two group codes the table is grouped and totalled by.
    params.byFirstGroup = Ert().ugyfcsop == 1;
    viewer_ = new TF1Form(this);
    viewer_->setWindowTitle(windowTitle());
    // Blocks the dialog's fields and buttons during the run; params was filled before, so the run
    // does not depend on them.
    setEnabled(false);
    try {
        // Called once for each partner processed. The number of partners is not known beforehand,
        // so the bar is stepped instead of being given a position and a total.
        WriteSalesTable(viewer_->F1Book(), *man_, params, [this](const QString& name) {
            ProcessBar->SetInfo(name);
            ProcessBar->StepIt();
        });
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
    setEnabled(true);
    // Also runs after an error, leaving the bar and its text empty for the next run.
    ProcessBar->Reset();
    ProcessBar->SetInfo(QString());
    viewer_->show();
}

QWidget* CreateErtTableForm(QWidget* owner) { return new TErtTableForm(owner ? owner->window() : nullptr); }

} // namespace orders
