/*
 * Asks for a kind of delivery note, a validity choice and a partner range, searches for the
 * unsettled notes and opens a window with the result. Feldolgozas collects the settings, runs the
 * search with the progress bar following it, and passes the notes on to a new TSzlevLis. A failed
 * search shows its message and opens nothing. The table manager is shared by the search and the
 * partner list, and lives as long as the window.
 */
#include "app/invoicing/deliverynotes/TSzlevMain.h"

#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/invoicing/deliverynotes/TSzlevLis.h"
#include "app/picklists/codepick/TCodePick.h"
#include "base/containers/TProcessBar.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/VoucherTexts.h"
#include "base/tables/TTopMan.h"
#include "schema/records/UGYFEL.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace deliverynotes {
namespace {

// An empty caption also takes the caption's width away, so the second field of the range sits
// close to the text before it.
TSuperIO* PartnerField(QWidget* parent, const char* name, const QString& caption)
{
    auto* field = new TSuperIO(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->SetCaptionEnabled(!caption.isEmpty());
    field->SetCaption(caption);
    field->SetCaptionWidth(caption.isEmpty() ? 0 : 90);
    field->SetEditEnabled(true);
    field->SetMaxLength(6);
    field->SetEditWidth(64);
    field->setFixedHeight(22);
    return field;
}

} // namespace

TSzlevMain::TSzlevMain(QWidget* owner) : QDialog(owner), man_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("SzlevMain"));
    setWindowTitle(QStringLiteral("Rendezetlen szállítólevelek"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    CgBtip = new TRadioGroup(QString(), {QStringLiteral("12-es kiszállítólevelek"), QStringLiteral("13-as beszállítólevelek")},
                             this);
    CgBtip->setObjectName(QStringLiteral("CgBtip"));
    CgBtip->SetItemIndex(0);
    CgStat = new TRadioGroup(QString(),
                             {QStringLiteral("Csak érvényes szállítólevelek"), QStringLiteral("Érvénytelen szállítólevelek is")},
                             this);
    CgStat->setObjectName(QStringLiteral("CgStat"));
    CgStat->SetItemIndex(0);
    layout->addWidget(CgBtip);
    layout->addWidget(CgStat);

    auto* params = new QGroupBox(QStringLiteral("L&ista paraméterek"), this);
    auto* row = new QHBoxLayout(params);
    ugyftol = PartnerField(params, "ugyftol", QStringLiteral("Ügyfélkód:"));
    ugyfig = PartnerField(params, "ugyfig", QString());
    row->addWidget(ugyftol);
    row->addWidget(new QLabel(QStringLiteral("-tól"), params));
    row->addWidget(ugyfig);
    row->addWidget(new QLabel(QStringLiteral("-ig"), params));
    row->addStretch();
    layout->addWidget(params);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnLista = new TBtnLista(this);
    BtnLista->setObjectName(QStringLiteral("BtnLista"));
    buttons->addWidget(BtnLista);
    BtnFeldolgozas = new TBtnFeldolg(this);
    BtnPardon = new TBtnPardon(this);
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    buttons->addWidget(BtnFeldolgozas);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    ProcessBar = new TProcessBar(this);
    ProcessBar->setObjectName(QStringLiteral("ProcessBar"));
    ProcessBar->SetInfoCaption(QStringLiteral("Szállítólevél:"));
    layout->addWidget(ProcessBar);

    picklists::TCodePick* partnerPick = picklists::TCodePick::Partners(this, *man_);
    // Both fields share one partner list; the table tells which field the list is opened for.
    picks_ = {{ugyftol, partnerPick}, {ugyfig, partnerPick}};
    EnableOnEnter(BtnLista, true, {ugyftol, ugyfig});
    // The button starts disabled and is enabled when one of the partner fields is entered, so
    // there is a field to pick for by the time it can be clicked.
    BtnLista->setEnabled(false);
    connect(BtnLista, &QPushButton::clicked, this, [this] { BtnListaClick(); });
    connect(BtnFeldolgozas, &QPushButton::clicked, this, [this] { Feldolgozas(); });
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::close);
    resize(460, 300);
}

// Defined here because the header only declares TTopMan, and unique_ptr needs the full type to
// delete it.
TSzlevMain::~TSzlevMain() = default;

void TSzlevMain::BtnListaClick()
{
    picks_.OpenForLastField();
}

void TSzlevMain::Feldolgozas()
{
    // A second start while a search is running is ignored, so two searches never share man_ and
    // the progress bar.
    if (running_)
        return;
    TUnsettledParams params;
    // Index 1 is the second button, the incoming notes; any other index, including none chosen,
    // means outgoing notes.
    params.kind = CgBtip->ItemIndex() == 1 ? kIncomingNote : kOutgoingNote;
    // The second choice of CgStat, index 1, lets invalid notes in as well.
    params.validOnly = CgStat->ItemIndex() != 1;
    params.partnerFrom = ugyftol->Text().trimmed();
    params.partnerTo = ugyfig->Text().trimmed();
    running_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<TUnsettledNote> notes;
    bool failed = false;
    try {
        notes = FindUnsettledNotes(*man_, params, [this](const schema::BIZFEJ_Record& header) {
            ProcessBar->StepIt();
            ProcessBar->SetInfo(BizIdShortText(&header, u'b'));
            return true;
        });
    } catch (const EBorvikaException& e) {
        failed = true;
        // The wait cursor is taken off while the message is up and put back afterwards. Qt stacks
        // override cursors, so the common restore below needs one to remove on this path too.
        QApplication::restoreOverrideCursor();
        PrfStd().Alert(e.Message());
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ProcessBar->Reset();
    QApplication::restoreOverrideCursor();
    // Cleared before the result window opens, so a new search can be started while earlier results
    // are still on the screen.
    running_ = false;
    if (failed)
        return;
    // The notes are moved into the window, which deletes itself on closing. lastList_ is a
    // QPointer and turns null then, so callers of LastList must expect null.
    lastList_ = new TSzlevLis(this, params.kind, std::move(notes));
    lastList_->show();
}

QWidget* CreateSzlevMain(QWidget* owner)
{
    // The dialog is owned by the top-level window around the given widget, or has no owner if none
    // is given.
    return new TSzlevMain(owner ? owner->window() : nullptr);
}

} // namespace deliverynotes
