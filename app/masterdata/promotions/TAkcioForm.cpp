/*
 * Shows the AKCIOK records in a list and lets the user add, change and delete them. The window
 * owns the table manager and lends its files to the two dialogs. The list and the window share
 * buffer_: the list's filter callback runs ShowCurrent, which looks up the names for the two codes
 * in it. A button handler takes its input from a dialog or the list, passes it to the functions in
 * promotions and shows an exception as an alert.
 */
#include "app/masterdata/promotions/TAkcioForm.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/masterdata/promotions/TAkcioModForm.h"
#include "app/masterdata/promotions/TAkcioUjForm.h"
#include "app/masterdata/promotions/rules/PromotionStore.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/lists/TBlstd.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cstring>

namespace op = engine::op;
using ledger::GetText;

TAkcioForm::TAkcioForm(QWidget* owner) : QDialog(owner), man_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("AkcioForm"));
    setWindowTitle(QStringLiteral("Akciók"));
    // Closing deletes the window and its child dialogs, so it has to be made with new, as
    // CreateAkcioForm does.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    blAkciok = new TBlstd(this);
    blAkciok->setObjectName(QStringLiteral("blAkciok"));
    layout->addWidget(blAkciok, 1);
    SbUgyfel = new QLabel(this);
    SbUgyfel->setObjectName(QStringLiteral("SbUgyfel"));
    SbCikk = new QLabel(this);
    SbCikk->setObjectName(QStringLiteral("SbCikk"));
    layout->addWidget(SbUgyfel);
    layout->addWidget(SbCikk);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BtnUj = new TBtnUj(this);
    BtnModos = new TBtnModos(this);
    BtnTorol = new TBtnTorol(this);
    BtnPardon = new TBtnPardon(this);
    for (TXButton* button : {BtnUj, BtnModos, BtnTorol, BtnPardon}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    connect(BtnUj, &QAbstractButton::clicked, this, &TAkcioForm::BtnUjClick);
    connect(BtnModos, &QAbstractButton::clicked, this, &TAkcioForm::BtnModosClick);
    connect(BtnTorol, &QAbstractButton::clicked, this, &TAkcioForm::BtnTorolClick);
    connect(BtnPardon, &QAbstractButton::clicked, this, &QDialog::close);

    akciok_ = man_->Akciok();
    blAkciok->RecLeir.Name = QStringLiteral("Akció lista");
    blAkciok->FileName = QStringLiteral("AKCIOK.BDT");
    blAkciok->FilterOptions = TLstd::foHipos;
    blAkciok->MultiSelect = true;
    // Serves as a notification: the lsHipos phase redraws the labels from buffer_, and the answer
    // is true in every phase.
    blAkciok->OnLsFilter = [this](TLstd*, uint8_t phase) {
        if (phase == TLstd::lsHipos)
            ShowCurrent();
        return true;
    };
    blAkciok->AssignTopFile(akciok_);
    blAkciok->Loaded();
    UjForm = new TAkcioUjForm(this, man_->Ugyfel(), man_->Ctorzs());
    ModForm = new TAkcioModForm(this, *man_);
    resize(760, 520);
    // Has to come last: showing the list can run ShowCurrent, which needs the labels and the files
    // of man_.
    Reload();
}

TAkcioForm::~TAkcioForm() = default;

void TAkcioForm::Reload()
{
    // Position and selection are dropped first, since after a delete they can name records that
    // are gone.
    blAkciok->CurrentPos = 0;
    blAkciok->Selection.clear();
    schema::AKCIOK_Record first{};
    uint8_t key[engine::kMaxKeyLength] = {};
    // Only asks whether there is a record at all; it reads into a local, so buffer_ is not touched
    // by the test.
    if (QuietOp(*akciok_, op::kGetFirst, &first, sizeof first, 0, key)) {
        blAkciok->Execute(&buffer_);
        return;
    }
    // An empty file shows an empty list: the window is where the first is added.
    blAkciok->Buffer = &buffer_;
    blAkciok->FirstPage();
    SbUgyfel->clear();
    SbCikk->clear();
}

void TAkcioForm::ShowCurrent()
{
    uint8_t key[engine::kMaxKeyLength] = {};
    schema::UGYFEL_Record partner{};
    std::memcpy(key, buffer_.ugyf, sizeof buffer_.ugyf);
    QString partnerText;
    // A name, town and street of A, B and C give "A B,C"; a partner that is not found leaves the
    // caption with nothing after it.
    if (QuietOp(*man_->Ugyfel(), op::kGetEqual, &partner, sizeof partner, 0, key))
        partnerText = GetText(partner.nev, sizeof partner.nev) + u' ' + GetText(partner.varos, sizeof partner.varos)
            + u',' + GetText(partner.utca, sizeof partner.utca);
    SbUgyfel->setText(Tr(QStringLiteral("rsPartner=Partner")) + QStringLiteral(": ") + partnerText);
    schema::CTORZS_Record article{};
    // The key buffer is used a second time, so what the partner read left in it is cleared before
    // the article code goes in.
    std::memset(key, 0, sizeof key);
    std::memcpy(key, buffer_.cikk, sizeof buffer_.cikk);
    QString articleText;
    if (QuietOp(*man_->Ctorzs(), op::kGetEqual, &article, sizeof article, 0, key))
        articleText = GetText(article.cnev, sizeof article.cnev);
    SbCikk->setText(Tr(QStringLiteral("rsCikknev=Cikk neve")) + QStringLiteral(": ") + articleText);
}

void TAkcioForm::BtnUjClick()
{
    if (ShowModalScripted(UjForm) != QDialog::Accepted)
        return;
    try {
        // Three ticked partners and four ticked articles ask for twelve pairs. After an exception
        // the list is not reloaded.
        promotions::AddPromotions(*akciok_, UjForm->TickedPartners(), UjForm->TickedArticles(), UjForm->Terms());
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
        return;
    }
    Reload();
}

void TAkcioForm::BtnModosClick()
{
    // The position is kept in a local, so the change goes to the record the dialog was filled
    // from, wherever the list stands by then. The record is read again first; if that fails, no
    // dialog opens.
    int32_t position = blAkciok->CurrentPos;
    if (position == 0 || blAkciok->Buffer == nullptr || !akciok_->GetDirectRecord(position, &buffer_))
        return;
    ModForm->Fill(buffer_);
    if (ShowModalScripted(ModForm) != QDialog::Accepted)
        return;
    try {
        promotions::ChangePromotion(*akciok_, position, ModForm->Partner(), ModForm->Article(), ModForm->Terms());
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
        return;
    }
    // Unlike Reload, this does not set CurrentPos to 0 or clear the selection.
    blAkciok->RefreshData();
}

void TAkcioForm::BtnTorolClick()
{
    // Selected rows win over the current one: with three selected and the cursor on a fourth, only
    // the three positions are passed on.
    QList<int32_t> positions(blAkciok->Selection.begin(), blAkciok->Selection.end());
    if (positions.isEmpty() && blAkciok->CurrentPos != 0)
        positions << blAkciok->CurrentPos;
    if (positions.isEmpty())
        return;
    try {
        promotions::DeletePromotions(*akciok_, positions);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
    // Runs after a failed delete too, so the list is read anew whatever the outcome.
    Reload();
}

QWidget* CreateAkcioForm(QWidget* owner)
{
    return new TAkcioForm(owner ? owner->window() : nullptr);
}
