/*
 * Lets the user pick an article group and movement codes, collects the matching movements on a
 * worker thread and writes them into a viewer, one sheet per article. Run hands copies of the
 * group and codes to the thread, which fills a vector living on Run's stack, so Run must see the
 * thread end before it reads that vector or returns. The form looks up names through its own table
 * manager, and the thread uses a separate one. An event filter records the field entered last, and
 * the list button acts on that record.
 */
#include "app/stocklists/TfrmCikkLookAfter.h"

#include "app/frames/listings/ListingField.h"
#include "app/frames/listings/TListingForm.h"
#include "app/ledger/ListingFields.h"
#include "app/picklists/partners/AccountLists.h"
#include "base/containers/TfrmThread.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/grids/PickListProtocol.h"
#include "base/lists/TBlstd.h"
#include "base/records/FilterCompiler.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>
#include <set>

namespace stocklists {
namespace {

namespace op = engine::op;

constexpr int kTfrmCikkLookAfterTextLeft = 6;
constexpr int kTfrmCikkLookAfterNumberGrouped = 12;

QString Title()
{
    return QStringLiteral("Készletmozgás figyelése");
}

QString DateText(const PackedDate& date)
{
    // Century and Year hold two digits each and are printed side by side, the parts zero-padded:
    // 20, 24, 3, 5 gives "2024.03.05".
    return QStringLiteral("%1%2.%3.%4")
        .arg(date.Century, 2, 10, QChar(u'0'))
        .arg(date.Year, 2, 10, QChar(u'0'))
        .arg(date.Month, 2, 10, QChar(u'0'))
        .arg(date.Day, 2, 10, QChar(u'0'));
}

} // namespace

// The group and codes are moved into the thread, but hits stays a reference to the caller's
// vector, which must outlive the thread.
TAdatThread::TAdatThread(QByteArray group, std::vector<uint16_t> codes, std::vector<TMovementHit>& hits)
    : group_(std::move(group)), codes_(std::move(codes)), hits_(hits)
{
}

void TAdatThread::DoWork()
{
    TTopMan man;  // this thread's own handles
    TMovementCollection collection;
    collection.Group = group_;
    collection.Codes = codes_;
    collection.Stopped = [this] { return Terminated(); };
    collection.OnArticle = [this](const QString& name) { SetActionText(name); };
    // The result is assigned in one step after the collection returns, so the caller's vector
    // holds nothing usable until the thread has ended.
    hits_ = CollectMovementHits(man, collection);
}

TfrmCikkLookAfter::TfrmCikkLookAfter(QWidget* owner) : QWidget(owner, Qt::Window), man_(new TTopMan(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmCikkLookAfter"));
    setWindowTitle(Title());
    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    QMenu* functions = menuBar->addMenu(QStringLiteral("Funkciók"));
    MnuTorles = functions->addAction(QStringLiteral("Törlés"));
    MnuTorles->setObjectName(QStringLiteral("MnuTorles"));
    QAction* exit = functions->addAction(QStringLiteral("Kilépés"));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    Cikk = new QComboBox(this);
    Cikk->setObjectName(QStringLiteral("Cikk"));
    auto* groupLabel = new QLabel(QStringLiteral("Cikk csoport:"), this);
    groupLabel->setBuddy(Cikk);
    layout->addWidget(ledger::ListingRow(this, {groupLabel, Cikk}));
    // The group code travels as the item's data. Run reads it back from there, so sorting by the
    // visible name cannot separate a name from its code.
    for (const TArticleGroup& group : ArticleGroupList(*man_->Ctorzs()))
        Cikk->addItem(group.Name, group.Code);
    Cikk->model()->sort(0);
    // A combo box selects its first item by itself when it is filled. Clearing that makes the user
    // choose, and Run recognises the missing choice by the index below 0.
    Cikk->setCurrentIndex(-1);

    Partner = MakeListingField(this, "Partner", QStringLiteral("Partner:"), 6, false);
    PartnerName = new QLabel(this);
    PartnerName->setObjectName(QStringLiteral("PartnerName"));
    layout->addWidget(ledger::ListingRow(this, {Partner, PartnerName}));
    Partner->OnExit = [this](TCustomSuperIO*) { return CheckPartner(); };

    Mozgasok = new QTreeWidget(this);
    Mozgasok->setObjectName(QStringLiteral("Mozgasok"));
    Mozgasok->setRootIsDecorated(false);
    Mozgasok->setHeaderLabels({QStringLiteral("Kód"), QStringLiteral("Név")});
    Mozgasok->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Mozgasok->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(Mozgasok, 1);
    // selectedItems returns a list of its own, and a deleted tree item takes itself out of the
    // tree, so the rows can be deleted while going through that list.
    connect(MnuTorles, &QAction::triggered, this, [this] { qDeleteAll(Mozgasok->selectedItems()); });

    auto* buttons = new QHBoxLayout;
    BtnRendben = new TBtnRendben(this);
    BtnLista = new TBtnLista(this);
    BtnPardon = new TBtnPardon(this);
    for (QWidget* button : std::initializer_list<QWidget*>{BtnRendben, BtnLista, BtnPardon})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    connect(BtnRendben, &QPushButton::clicked, this, [this] { Run(); });
    connect(BtnLista, &QPushButton::clicked, this, &TfrmCikkLookAfter::BtnListaClick);
    connect(BtnPardon, &QPushButton::clicked, this, &QWidget::close);
    for (QWidget* field : std::initializer_list<QWidget*>{Cikk, Partner, Mozgasok})
        field->installEventFilter(this);
    // The focus can land on the edit inside the partner field, whose events do not pass through a
    // filter on the outer widget, so the inner edit is watched as well.
    Partner->Edit()->installEventFilter(this);
    BtnLista->setEnabled(false);
    resize(460, 420);
    LoadFormPlacement(this);
}

TfrmCikkLookAfter::~TfrmCikkLookAfter() = default;

// Entering a field decides what "&Lista" lists: the group has no list.
bool TfrmCikkLookAfter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // The inner edit is mapped to its outer field, so lastEntered_ holds one of the form's
        // three fields. The buttons are not watched, so clicking the list button does not
        // overwrite the record it relies on.
        QWidget* field = watched == Partner->Edit() ? Partner : qobject_cast<QWidget*>(watched);
        lastEntered_ = field;
        BtnLista->setEnabled(field != Cikk);
    }
    return QWidget::eventFilter(watched, event);
}

// Run on leaving the partner field: false reports a code without a record, while an empty field
// passes. The old name is cleared first, so it cannot stay beside a new code.
bool TfrmCikkLookAfter::CheckPartner()
{
    PartnerName->clear();
    const QString code = Partner->Text().trimmed();
    if (code.isEmpty())
        return true;
    schema::UGYFEL_Record partner{};
    uint8_t key[255] = {};
    // The key is exactly 6 bytes: "AB12" gets two trailing spaces, and a longer code is cut. The
    // memcpy below relies on that length.
    const QByteArray bytes = TPrfStdFields::ToDbText(code).leftJustified(6, ' ', true);
    std::memcpy(key, bytes.constData(), 6);
    if (!man_->Ugyfel()->btrv(op::kGetEqual, &partner, 0, key))
        return false;
    PartnerName->setText(TPrfStdFields::FromDbText(QByteArrayView(partner.nev, sizeof partner.nev)).trimmed());
    return true;
}

// Duplicates are found by comparing column 0 as a number. A code with no record is still added,
// with an empty name.
void TfrmCikkLookAfter::AddMovement(uint16_t code)
{
    for (int row = 0; row < Mozgasok->topLevelItemCount(); ++row)
        if (Mozgasok->topLevelItem(row)->text(0).toInt() == code)
            return;
    schema::MOZGAS_Record movement{};
    uint8_t key[255] = {};
    std::memcpy(key, &code, sizeof code);
    const QString name = man_->Mozgas()->btrv(op::kGetEqual, &movement, 0, key)
                             ? TPrfStdFields::FromDbText(QByteArrayView(movement.nev, sizeof movement.nev)).trimmed()
                             : QString();
    // Building the item with the tree as its parent appends it and gives the tree ownership.
    new QTreeWidgetItem(Mozgasok, {QString::number(code), name});
}

void TfrmCikkLookAfter::BtnListaClick()
{
    if (lastEntered_ != Mozgasok)
        return;
    // The pick list is built on first use and kept for later clicks, so what one use leaves in it
    // has to be reset: the exit code before Execute and the selection at the end.
    if (!codeList_) {
        codeList_ = new TKontirLis(this);
        codeList_->lista->AssignTopFile(man_->Mozgas());
        codeList_->lista->MultiSelect = true;
        codeList_->lista->Modal = true;
    }
    // The buffer is as large as a whole record because a full MOZGAS_Record is copied out of it
    // below.
    chosenCode_ = QByteArray(sizeof(schema::MOZGAS_Record), '\0');
    codeList_->lista->ExitCode = plNone;
    codeList_->lista->Execute(chosenCode_.data());
    if (!TakePickListChoice(codeList_->lista->ExitCode))
        return;
    TTopFile& movements = *man_->Mozgas();
    const std::set<int32_t> chosen = codeList_->lista->Selection;
    // With no rows marked, the single record in the buffer is the choice. Otherwise the marked
    // positions are used and the buffer is ignored.
    if (chosen.empty()) {
        schema::MOZGAS_Record movement{};
        std::memcpy(&movement, chosenCode_.constData(), sizeof movement);
        AddMovement(movement.kod);
    }
    for (int32_t position : chosen) {
        schema::MOZGAS_Record movement{};
        // A position whose record cannot be read is passed over, and the remaining ones are still
        // added.
        if (movements.GetDirectRecord(position, &movement))
            AddMovement(movement.kod);
    }
    codeList_->lista->ClearSelection();
}

std::vector<uint16_t> TfrmCikkLookAfter::Codes() const
{
    std::vector<uint16_t> codes;
    for (int row = 0; row < Mozgasok->topLevelItemCount(); ++row)
        codes.push_back(uint16_t(Mozgasok->topLevelItem(row)->text(0).toInt()));
    return codes;
}

// Checks the input, collects under the progress form and writes the sheets. Each early return
// gives null before a viewer has been created.
TF1Form* TfrmCikkLookAfter::Run()
{
    if (Cikk->currentIndex() < 0) {
        PrfStd().Alert(Tr(QStringLiteral("rsStfizmo0=Nincs kitöltve")), QStringLiteral("Cikk csoport:"));
        Cikk->setFocus();
        return nullptr;
    }
    const QByteArray group = Cikk->currentData().toByteArray();
    QString quoted;
    // Only the success of the quoting counts here: a group code that cannot be quoted is refused
    // before a thread starts. The thread receives the unquoted bytes.
    if (!QuoteFilterValue(TPrfStdFields::FromDbText(group), quoted)) {
        PrfStd().Alert(Tr(QStringLiteral("rsSzuroAposztrof=A szűrő értékében nem állhat aposztróf (')")),
                       TPrfStdFields::FromDbText(group).trimmed());
        return nullptr;
    }
    std::vector<TMovementHit> hits;
    auto progress = std::make_unique<TfrmThread>(this);
    progress->SetTitle(QStringLiteral("Előkészítés..."));
    progress->SetStepping(true);
    // The thread frees itself at its end; a form closed early is waited for
    // with the events going on.
    QPointer<TAdatThread> thread = new TAdatThread(group, Codes(), hits);
    const bool completed = progress->Execute(thread);
    // The guarded pointer becomes null once the thread object is deleted; while it is set, the
    // thread may still be writing to hits. The signal is connected before isFinished is tested,
    // because an end falling between a test and a later connect would be missed and the loop would
    // wait forever.
    if (thread) {
        QEventLoop ended;
        connect(thread, &QThread::finished, &ended, &QEventLoop::quit);
        if (!thread->isFinished())
            ended.exec();
    }
    progress.reset();
    // A stopped run is dropped even if it had collected hits.
    if (!completed || hits.empty())
        return nullptr;
    return WriteSheets(hits);
}

TF1Form* TfrmCikkLookAfter::WriteSheets(const std::vector<TMovementHit>& hits)
{
    const std::vector<TMovementArticle> articles = MovementArticles(*man_, hits);
    auto* viewer = new TF1Form(this);
    viewer->setWindowTitle(Title());
    const int decimals = Sysr().kpmenytiz;
    {
        TF1Pri pri(viewer->F1Book(), {}, QStringLiteral("20,10,10,10,40"), listings::CurrentListingOptions().pageFeed);
        pri.SheetName = QStringLiteral("NOT");
        // The page handler dereferences current, so it must point to the article before NewPage is
        // called.
        const TMovementArticle* current = nullptr;
        pri.OnNewPage = [&pri, &current] {
            pri.WritePageHeader(Title(), QStringLiteral("CikkPath"));
            pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 1);
            pri.WriteRow(1, QStringLiteral("Cikk:") + current->Name + QStringLiteral(" [") + current->Code + u']',
                         QStringLiteral("r"));
            // The first NewLine ends the article row, and the other two leave two empty rows above
            // the column headings.
            pri.NewLine();
            pri.NewLine();
            pri.NewLine();
            pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
            pri.WriteRow(1, QStringLiteral("Bizonylat|Dátum|Készletmozgás|Készlet|Megjegyzés"), QStringLiteral("ccccc"));
            pri.NewLine();
        };
        for (const TMovementArticle& article : articles) {
            current = &article;
            // False for the first article, which uses the sheet already there, and true for later
            // ones: three articles give false, true, true. The sheet is named afterwards, when
            // Book->Sheet() is the one just started.
            pri.NewPage(current != &articles.front());
            pri.SetSheetName(pri.Book->Sheet(), article.Code);
            for (const TMovementLine& line : article.Lines) {
                pri.WriteCell(1, line.Voucher, kTfrmCikkLookAfterTextLeft);
                pri.WriteCell(2, DateText(line.Date), kTfrmCikkLookAfterTextLeft);
                pri.WriteFloat(3, decimals, line.Movement, kTfrmCikkLookAfterNumberGrouped);
                pri.WriteFloat(4, decimals, line.Stock, kTfrmCikkLookAfterNumberGrouped);
                pri.WriteCell(5, line.Text, kTfrmCikkLookAfterTextLeft);
                pri.NewLine();
            }
        }
    }
    viewer->show();
    return viewer;
}

void TfrmCikkLookAfter::closeEvent(QCloseEvent* event)
{
    // The placement is saved here while the window still exists; WA_DeleteOnClose deletes the form
    // once the close is accepted.
    SaveFormPlacement(this);
    QWidget::closeEvent(event);
}

QWidget* CreateFrmCikkLookAfter(QWidget* owner)
{
    // The new window is attached to the owner's top-level window, and a null owner gives a window
    // without a parent.
    return new TfrmCikkLookAfter(owner ? owner->window() : nullptr);
}

} // namespace stocklists
