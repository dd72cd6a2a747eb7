/*
 * Asks for a supplier and a period, then writes that supplier's order list into a new sheet
 * viewer. The partner code is checked in one place, which leaving the field, choosing from the
 * partner list and starting a run all go through. A run reads the dates first, then the partner,
 * then collects the articles and writes them to the sheet. All file reads share the one table
 * manager owned by the window.
 */
#include "app/orders/followup/TSzallLisForm.h"

#include "app/frames/listings/TListingForm.h"
#include "app/orders/followup/rules/SupplierOrderList.h"
#include "app/orders/reservations/TypedPeriod.h"
#include "base/containers/ButtonRow.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/controls/FormPlacement.h"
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
#include "schema/records/UGYFEL.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace followup {

namespace {

QString Text(const char* field, int width) { return TPrfStdFields::FromDbText(QByteArrayView(field, width)).trimmed(); }

// Brings the typed code to exactly six bytes, the width of the partner key: "A12" becomes "A12"
// and three spaces, longer text is cut, and an empty field gives six spaces.
QByteArray TypedCode(const TSuperIO& field)
{
    return TPrfStdFields::ToDbText(field.Text().trimmed()).leftJustified(6, ' ', true);
}

} // namespace

TSzallLisForm::TSzallLisForm(QWidget* owner) : QDialog(owner), man_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("SzallLisForm"));
    setWindowTitle(QStringLiteral("Szállítói rendelések lista"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new TBorvikaHeader(this));
    Partner = new TSuperIO(this);
    Partner->setObjectName(QStringLiteral("Partner"));
    Partner->SetEditEnabled(true);
    Partner->SetCaptionEnabled(true);
    Partner->SetCaption(QStringLiteral("Partner:"));
    Partner->SetCaptionWidth(150);
    Partner->SetMaxLength(6);
    Partner->SetEditWidth(90);
    Partner->SetPostScriptEnabled(true);
    Partner->SetPostScriptWidth(260);
    Partner->setFixedHeight(22);
    Partner->OnExit = [this](TCustomSuperIO*) {
        PartnerExit();
        return true;
    };
    layout->addWidget(Partner);
    auto* dates = new QHBoxLayout;
    TolDatum = orders::PeriodDateField(this, "TolDatum", QStringLiteral("Dátum:"));
    IgDatum = orders::PeriodDateField(this, "IgDatum", QString());
    orders::SetBusinessYear(*TolDatum, *IgDatum);
    dates->addWidget(TolDatum);
    dates->addWidget(IgDatum);
    dates->addStretch();
    layout->addLayout(dates);
    BtnFeldolg1 = new TBtnFeldolg(this);
    BtnFeldolg1->setObjectName(QStringLiteral("BtnFeldolg1"));
    BtnFeldolg1->setText(QStringLiteral("&Feldolgozás"));
    BtnLista1 = new TBtnLista(this);
    BtnLista1->setObjectName(QStringLiteral("BtnLista1"));
    BtnPardon1 = new TBtnPardon(this);
    BtnPardon1->setObjectName(QStringLiteral("BtnPardon1"));
    layout->addLayout(CentredButtonRow({BtnFeldolg1, BtnLista1, BtnPardon1}));
    connect(BtnFeldolg1, &QPushButton::clicked, this, &TSzallLisForm::BtnFeldolg1Click);
    connect(BtnLista1, &QPushButton::clicked, this, &TSzallLisForm::BtnLista1Click);
    connect(BtnPardon1, &QPushButton::clicked, this, &QDialog::close);
    Partner->setFocus();
    resize(620, sizeHint().height());
    // Comes after resize, so that a stored placement is not overwritten by the default size.
    LoadFormPlacement(this);
}

// The window deletes itself on close, so closing it leads here and the placement is saved.
TSzallLisForm::~TSzallLisForm() { SaveFormPlacement(this); }

// Looks the code up by key 0 and leaves the field in one of two states: a code with its name, or
// both empty. An empty field skips the read, since its key would be six spaces.
void TSzallLisForm::PartnerExit()
{
    schema::UGYFEL_Record partner{};
    QByteArray key = TypedCode(*Partner);
    // The read takes a full 255-byte key buffer, so the six-byte code is extended with zeros.
    key.resize(255, '\0');
    if (!Partner->Text().trimmed().isEmpty() && man_->Ugyfel()->btrv(engine::op::kGetEqual, &partner, 0, key.data())) {
        Partner->SetPostScript(Text(partner.nev, 40));
        return;
    }
    Partner->SetText(QString());
    Partner->SetPostScript(QString());
}

void TSzallLisForm::BtnLista1Click()
{
    if (!partnerList_) {
        // Built on first use and kept for later clicks. The callback uses members of this window,
        // which also owns the list.
        partnerList_ = std::make_unique<TUgyfelSegedLista>(this);
        partnerList_->OnExecuted = [this](TLstd*) {
            const auto* partner = reinterpret_cast<const schema::UGYFEL_Record*>(partnerList_->Record());
            Partner->SetText(Text(partner->kod, 6));
            // Runs the usual check on the chosen code, which also fills in the name; SetText alone
            // would leave the old one standing.
            PartnerExit();
            Partner->setFocus();
        };
    }
    const QByteArray code = TypedCode(*Partner);
    // Opens the list at the typed code, padded to the six bytes passed as the key length.
    partnerList_->PositionAt(reinterpret_cast<const uint8_t*>(code.constData()), 6);
    partnerList_->Execute(this);
}

void TSzallLisForm::BtnFeldolg1Click()
{
    QDate from, to;
    if (!orders::TypedDate(*TolDatum, from) || !orders::TypedDate(*IgDatum, to))
        return;
    // Must run before the options are filled: it may clear an unknown code, and the name shown has
    // to belong to the code used. The button can also be triggered by its shortcut while the field
    // still has the focus.
    PartnerExit();
    TSupplierListOptions options;
    options.supplier = Partner->Text().trimmed();
    options.supplierName = Partner->PostScript();
    options.paginate = listings::CurrentListingOptions().pageFeed;
    options.quantityDecimals = Sysr().kpmenytiz;
    // A new viewer for this run; viewer_ then points to the latest one.
    viewer_ = new TF1Form(this);
    viewer_->setWindowTitle(windowTitle());
    // An exception while collecting or writing is reported here, and the viewer is shown
    // afterwards with whatever had been written.
    try {
        const TOrderedArticles articles =
            CollectOrderedArticles(*man_, TypedCode(*Partner), Ert().rendeltdat, from, to);
        WriteSupplierOrderList(viewer_->F1Book(), *man_, options, articles);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
    viewer_->show();
}

// The parent is the top-level window of the owner, not the inner widget that asked for it.
QWidget* CreateSzallLisForm(QWidget* owner) { return new TSzallLisForm(owner ? owner->window() : nullptr); }

} // namespace followup
