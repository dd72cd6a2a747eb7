/*
 * Shows one partner's vouchers in an upper list and the items of the current voucher in a lower
 * one, with menus to create, edit, print and annotate them. A loader thread reads the vouchers and
 * hands over finished rows in batches. Each load has a generation number, so batches of a stopped
 * load are dropped. A row keeps its voucher's raw key, and actions on the selected voucher read
 * the header again by that key instead of trusting the cells. Column kinds, page settings and the
 * excise choice are shared state that decides what the next load, item refresh or print contains.
 */
#include "app/managers/partnermanager/PartnerVouchersPage.h"

#include "app/frames/functions/Openers.h"
#include "app/frames/functions/UserParamMenu.h"
#include "app/managers/columnsheader/TColumnsHeader.h"
#include "app/managers/partnermanager/TBizonylatokThread.h"
#include "app/notes/Tnoteszlap.h"
#include "app/print/TSzamla.h"
#include "app/records/notes/NotePage.h"
#include "app/records/users/TUserRights.h"
#include "app/vouchers/TDMFkw32.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/VoucherTexts.h"
#include "base/helpers/WindowOps.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/sheetform/TF1Form.h"
#include "engine/btrcall.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

using namespace partnermanager;

namespace {

// The raw voucher key is stored under this role on the vcNumber column, so a row still finds its
// record after the list is sorted.
constexpr int kKeyRole = Qt::UserRole;
// The row icons: a voucher, one with a notepad, and the storno sign of an
// invoice's open amount.
constexpr const char* kVoucherIcon = "SPAPIROK16.svg";
constexpr const char* kNotepadIcon = "SPAPIRIR16.svg";
constexpr const char* kStornoIcon = "SSTORNO16.svg";
// The excise list's column widths are window text 26.
constexpr int kExciseWidthsLine = 26;

// Answers a null icon when nothing was added to the list, so a row can then be drawn without one.
QIcon VouchersIcon(const char* name)
{
    QList<QIcon> icons;
    AddResourceIcon(icons, QLatin1String(name));
    return icons.isEmpty() ? QIcon() : icons.first();
}

QTreeWidget* VouchersMakeList(QWidget* parent, const char* name)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setAllColumnsShowFocus(true);
    list->setUniformRowHeights(true);
    return list;
}

// Looks a voucher up by its exact key; false when the read fails. The key goes into a larger
// zeroed buffer, and the minimum keeps a short key from being read past its end. DataLen is set
// before the call because Btrieve takes the buffer size from it and writes the length it returned
// back into it.
bool ReadHeader(TTopFile& vouchers, const QByteArray& key, vouchers::THeader& header)
{
    uint8_t buffer[255] = {};
    std::memcpy(buffer, key.constData(), size_t(std::min<qsizetype>(key.size(), vouchers::kVoucherKeyLength)));
    vouchers.DataLen = sizeof header;
    return vouchers.btrv(engine::op::kGetEqual, &header, 0, buffer);
}

} // namespace

// Builds the widgets and menus but reads no vouchers: that waits for LoadPartner. The parameter
// sets and the item columns come last, as they fill KarbanMenu and tetel, which must exist by
// then.
TPartnerVouchersPage::TPartnerVouchersPage(const TPartnerManagerContext& context, QWidget* parent)
    : TPartnerPage(context, parent), settings_(TVoucherPageSettings::Current(context.Data->Mozgas())),
      voucherIcon_(VouchersIcon(kVoucherIcon)), notepadIcon_(VouchersIcon(kNotepadIcon)),
      stornoIcon_(VouchersIcon(kStornoIcon)), columns_(new TColumnsHeader(this))
{
    setObjectName(QStringLiteral("TPartnerVouchersPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    layout->addWidget(splitter);
    Biz = VouchersMakeList(splitter, "Biz");
    Biz->setHeaderLabels({QStringLiteral("Bizonylat"), QStringLiteral("Dátum"), QStringLiteral("Tip"),
                          QStringLiteral("Nettó"), QStringLiteral("Bruttó"), QStringLiteral("Teljesített"),
                          QStringLiteral("Egyenleg"), QStringLiteral("Hivatkozás"), QStringLiteral("Fizetés"),
                          QStringLiteral("Fizetési határidő"), QStringLiteral("Iktatószám"),
                          QStringLiteral("Idegen azonosító")});
    // A click on a column sorts by its text, as the list always did.
    Biz->setSortingEnabled(true);
    // Column -1 means no sort column: rows stay in the order the loader delivered them until the
    // user clicks a head.
    Biz->sortByColumn(-1, Qt::AscendingOrder);
    tetel = VouchersMakeList(splitter, "tetel");
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);

    BizonylatMenu = new QMenu(QStringLiteral("B&izonylat"), this);
    BizonylatMenu->setObjectName(QStringLiteral("BizonylatMenu"));
    const auto add = [this](QMenu* menu, const char* name, const QString& caption, auto slot) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    MnuBizUj = add(BizonylatMenu, "MnuBizUj", QStringLiteral("Új ..."), [this] { MnuBizUjClick(); });
    MnuBizModos =
        add(BizonylatMenu, "MnuBizModos", QStringLiteral("Módosít ..."), [this] { EditSelectedVoucher(true); });
    mnuSzamla =
        add(BizonylatMenu, "mnuSzamla", QStringLiteral("Számla készítés"), [this] { EditSelectedVoucher(false); });
    MnuHivMod = add(BizonylatMenu, "MnuHivMod", QStringLiteral("Hivatkozást módosít ..."), [this] { MnuHivModClick(); });
    MnuBizonylatNotesz =
        add(BizonylatMenu, "MnuBizonylatNotesz", QStringLiteral("Noteszlap"), [this] { MnuBizonylatNoteszClick(); });
    KarbanMenu = BizonylatMenu->addMenu(QStringLiteral("Bizonylat karbantartó típus"));
    KarbanMenu->setObjectName(QStringLiteral("KarbanMenu"));
    BizonylatMenu->addSeparator();
    // Qt toggles a checkable action before it emits triggered, so isChecked already gives the new
    // state here. Clearing loaded_ is what makes bizonylatok read again.
    MnuNyitottChk = add(BizonylatMenu, "MnuNyitottChk", QStringLiteral("Csak a nyitott bizonylatok"), [this] {
        settings_.OnlyOpen = MnuNyitottChk->isChecked();
        loaded_ = false;
        bizonylatok();
    });
    MnuNyitottChk->setCheckable(true);
    MnuOpciok = add(BizonylatMenu, "MnuOpciok", QStringLiteral("Bizonylat tétel nézet"), [this] { MnuOpciokClick(); });
    BizNyomtat =
        add(BizonylatMenu, "BizNyomtat", QStringLiteral("Bizonylat tétel nyomtatás"), [this] { BizNyomtatClick(); });

    JovedekiMenu = new QMenu(QStringLiteral("Jövedéki lista"), this);
    JovedekiMenu->setObjectName(QStringLiteral("JovedekiMenu"));
    auto* choices = new QActionGroup(JovedekiMenu);
    const std::pair<const char*, QString> exciseItems[] = {
        {"MnuAllVevoAllcikk", QStringLiteral("Minden vevő, minden cikkre")},
        {"MnuAllVevoJovcikk", QStringLiteral("Minden vevő, jövedéki cikkekre")},
        {"MnuJovedekiVevoAllCikk", QStringLiteral("Csak jövedéki engedélyes vevők, minden cikkre")},
        {"MnuJovedekiVevoJovCikk", QStringLiteral("Csak jövedéki engedélyes vevők, jövedéki cikkekre")}};
    // The loop index is cast to TExciseChoice, so the array must keep the order of the enum: the
    // third entry, n = 2, is LicensedAllArticles.
    for (int n = 0; n < 4; ++n) {
        QAction* action = add(JovedekiMenu, exciseItems[n].first, exciseItems[n].second,
                              [this, n] { SetExciseChoice(TExciseChoice(n)); });
        action->setCheckable(true);
        // setChecked does not emit triggered, so ticking the first choice here does not run
        // SetExciseChoice while the page is still being built.
        action->setChecked(n == 0);
        choices->addAction(action);
    }

    Biz->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Biz, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { BizonylatMenu->popup(Biz->viewport()->mapToGlobal(at)); });
    connect(Biz, &QTreeWidget::currentItemChanged, this, [this] { BizSelectItem(); });
    connect(Biz, &QTreeWidget::itemDoubleClicked, this, [this] { EditSelectedVoucher(true); });

    LoadParamSets();
    TetelColumnLoad();
}

// The loader's callback holds a pointer to this page, so the thread has to end before the page
// goes.
TPartnerVouchersPage::~TPartnerVouchersPage() { StopLoading(); }

// The running load is stopped before partner_ changes, and loaded_ is cleared so that even the
// same partner is read afresh.
void TPartnerVouchersPage::LoadPartner(const schema::UGYFEL_Record& partner)
{
    StopLoading();
    partner_ = partner;
    loaded_ = false;
    bizonylatok();
}

bool TPartnerVouchersPage::Loading() const { return thread_ != nullptr; }

void TPartnerVouchersPage::StopLoading()
{
    // Raised even when no thread runs. If load 4 is stopped, the counter becomes 5, and a batch of
    // load 4 still waiting in the event queue is refused by TakeRows.
    ++generation_;
    if (!thread_)
        return;
    // The request only asks the loader to stop; wait then blocks the window thread until it has
    // really ended.
    thread_->requestInterruption();
    thread_->wait();
    // The finished signal may be queued still: it frees the thread, and finds
    // it no longer current.
    thread_ = nullptr;
    // Balances the setOverrideCursor of bizonylatok. The cursor is restored either here or in
    // BizonylatokThreadDone, never in both: with thread_ null, the late finished signal takes its
    // early return.
    QApplication::restoreOverrideCursor();
}

// Starts a load only when loaded_ is false; the callers on this page clear it first.
void TPartnerVouchersPage::bizonylatok()
{
    StopLoading();
    if (loaded_)
        return;
    loaded_ = true;
    Biz->clear();
    tetel->clear();
    // Sorting is off during the load, so rows are appended in the loader's order and are not moved
    // each time a cell is set. BizonylatokThreadDone turns it on again.
    Biz->setSortingEnabled(false);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Taken after StopLoading has raised the counter, so the callback carries the number of this
    // load and not of the one just stopped.
    const quint64 generation = generation_;
    // The partner code is passed with the full width of its field, as it is a fixed-length key
    // part and not a zero-terminated string.
    auto* thread = new TBizonylatokThread(QByteArray(partner_.kod, sizeof partner_.kod), settings_, this,
                                          [this, generation](QList<TVoucherRow>&& rows) {
                                              TakeRows(generation, std::move(rows));
                                          });
    thread_ = thread;
    // Queued behind the thread's last batch, so the list is whole when it runs.
    connect(thread, &QThread::finished, this, [this, thread] { BizonylatokThreadDone(thread); });
    thread->start();
}

// Without the generation test, a late batch of the previous partner would be added to the list of
// the new one. Painting is held back so that a batch is drawn once, not row by row.
void TPartnerVouchersPage::TakeRows(quint64 generation, QList<TVoucherRow>&& rows)
{
    if (generation != generation_)
        return;
    Biz->setUpdatesEnabled(false);
    for (const TVoucherRow& row : rows)
        SetRow(new QTreeWidgetItem(Biz), row);
    Biz->setUpdatesEnabled(true);
}

// Runs for finished and for stopped loads alike. The thread is freed in both cases, but only the
// current one may touch the cursor, the sorting and the list; the failure text of a stopped load
// is dropped.
void TPartnerVouchersPage::BizonylatokThreadDone(TBizonylatokThread* thread)
{
    const bool current = thread == thread_;
    // The finished signal is emitted from the ending thread itself, so wait makes sure it is over
    // before the object is deleted.
    thread->wait();
    const QString failure = thread->Failure();
    thread->deleteLater();
    if (!current)
        return;
    thread_ = nullptr;
    QApplication::restoreOverrideCursor();
    // Turning sorting on sorts at once by the head's current column, so a column the user clicked
    // earlier applies to the new rows too.
    Biz->setSortingEnabled(true);
    if (!failure.isEmpty())
        PrfStd().Alert(failure);
}

// Fills a new row and refreshes an edited one, so it sets every cell and icon anew. A cell missing
// from row.Cells becomes an empty text.
void TPartnerVouchersPage::SetRow(QTreeWidgetItem* item, const TVoucherRow& row)
{
    for (int column = 0; column < VoucherColumnCount; ++column)
        item->setText(column, row.Cells.value(column));
    for (int column = vcNet; column <= vcOpen; ++column)
        item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    item->setIcon(vcNumber, row.HasNotepad ? notepadIcon_ : voucherIcon_);
    // The empty icon matters after an edit: it removes the storno sign from a row that no longer
    // has it.
    item->setIcon(vcOpen, row.Stornoed ? stornoIcon_ : QIcon());
    item->setData(vcNumber, kKeyRole,
                  QByteArray(reinterpret_cast<const char*>(row.Key), vouchers::kVoucherKeyLength));
}

// The keys come in the order on screen, so the printed excise list follows the user's sorting and
// holds only vouchers the list shows.
QList<QByteArray> TPartnerVouchersPage::ListedKeys() const
{
    QList<QByteArray> keys;
    for (int n = 0; n < Biz->topLevelItemCount(); ++n)
        keys << Biz->topLevelItem(n)->data(vcNumber, kKeyRole).toByteArray();
    return keys;
}

// False when no row is current or when its voucher can no longer be read; the caller then leaves
// the header unused.
bool TPartnerVouchersPage::SelectedHeader(vouchers::THeader& header) const
{
    const QTreeWidgetItem* item = Biz->currentItem();
    return item && ReadHeader(Context().Data->Bizfej(), item->data(vcNumber, kKeyRole).toByteArray(), header);
}

void TPartnerVouchersPage::BizSelectItem()
{
    vouchers::THeader header{};
    if (SelectedHeader(header))
        TetelLoad(header);
    else
        tetel->clear();
}

void TPartnerVouchersPage::TetelLoad(const vouchers::THeader& header)
{
    TDMFkw32& data = *Context().Data;
    const bool exciseOnly = ExciseListTicked(exciseChoice_);
    tetel->setUpdatesEnabled(false);
    tetel->clear();
    for (int line = 1; line <= header.tetdb; ++line) {
        uint8_t key[255] = {};
        vouchers::RowKeyOf(header, uint8_t(line), *reinterpret_cast<uint8_t(*)[vouchers::kRowKeyLength]>(key));
        vouchers::TRow item{};
        data.Biztet().DataLen = sizeof item;
        if (!data.Biztet().btrv(engine::op::kGetEqual, &item, 0, key))
            continue;
        // Under a ticked excise choice, an item whose article cannot be read is left out, just
        // like one whose article is not an excise article.
        if (exciseOnly) {
            schema::CTORZS_Record article{};
            uint8_t articleKey[255] = {};
            std::memcpy(articleKey, item.ckod, sizeof item.ckod);
            data.Ctorzs().DataLen = sizeof article;
            if (!data.Ctorzs().btrv(engine::op::kGetEqual, &article, 0, articleKey) || !IsExciseArticle(article))
                continue;
        }
        auto* row = new QTreeWidgetItem(tetel, ItemCells(data, columnKinds_, item, settings_));
        for (int column = 0; column < columnKinds_.size(); ++column)
            if (ItemColumnRightAligned(columnKinds_[column]))
                row->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    tetel->setUpdatesEnabled(true);
}

// Kinds and captions are added in pairs, so position n means the same column in both; TetelLoad
// relies on this when it makes the cells. The items are then read again, because the old rows were
// built for the old columns.
void TPartnerVouchersPage::TetelColumnLoad()
{
    columnKinds_.clear();
    QStringList captions;
    for (const TColumnsHeader::TRow& row : columns_->Rows())
        if (row.Shown) {
            columnKinds_ << row.Kind;
            captions << columns_->Caption(row.Kind);
        }
    tetel->clear();
    tetel->setColumnCount(int(captions.size()));
    tetel->setHeaderLabels(captions);
    // Eight pixels for each character of the caption: a caption of ten characters gets a column of
    // 80.
    for (int column = 0; column < captions.size(); ++column)
        tetel->setColumnWidth(column, 8 * int(captions[column].size()));
    BizSelectItem();
}

// Refreshes the current row, whatever key it holds, so the header passed must be that of the
// selected voucher. Only the key bytes at the start of header are used.
void TPartnerVouchersPage::BizUpdate(const vouchers::THeader& header)
{
    QTreeWidgetItem* item = Biz->currentItem();
    if (!item)
        return;
    TVoucherRow row;
    // Read again: the voucher window may have changed it.
    vouchers::THeader stored{};
    if (!ReadHeader(Context().Data->Bizfej(),
                    QByteArray(reinterpret_cast<const char*>(&header), vouchers::kVoucherKeyLength), stored))
        return;
    TVoucherPageSettings all = settings_;
    // With OnlyOpen set, MakeVoucherRow would refuse an invoice that has just been settled in
    // full, and the row would go on showing its old open amount. Switched off in a copy, it lets
    // the row stay and show the new figures until the next load.
    all.OnlyOpen = false;
    if (MakeVoucherRow(*Context().Data, VoucherFilings(*Context().Data), stored, all, row))
        SetRow(item, row);
    TetelLoad(stored);
}

void TPartnerVouchersPage::LoadParamSets()
{
    try {
        TUserRights rights(PrgIni().ProgramDir);
        rights.Load();
        schema::WINPAR_Record current{};
        QString caption;
        // Picking a set does two things: it is remembered in tickedSet_, and a new voucher is
        // started in it at once.
        LoadUserParamMenu(Context().Data->Winpar(), rights, KarbanMenu, [this](QAction* item) {
            tickedSet_ = item;
            MnuBizUjClick();
        }, current, caption);
    } catch (const Exception&) {
        // Without a set of the user's "Új ..." starts without one.
    }
    // No set is ticked until the user picks one.
    for (QAction* action : KarbanMenu->actions()) {
        // The optional policy allows a group with nothing ticked, which is the state this loop
        // leaves behind.
        if (action->actionGroup())
            action->actionGroup()->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        action->setChecked(false);
    }
}

// The ticked set, else the user's first one, as the voucher window starts in.
QString TPartnerVouchersPage::TickedParamSet() const
{
    if (tickedSet_)
        return tickedSet_->data().toString();
    const QList<QAction*> sets = KarbanMenu->actions();
    return sets.isEmpty() ? QString() : sets.front()->data().toString();
}

// Serves both "Új ..." and the choice of a parameter set. VouchersChanged is emitted only when the
// opener answers true, while the list is read again either way once the opener has been called.
void TPartnerVouchersPage::MnuBizUjClick()
{
    const TVoucherEntryOpener& opener = VoucherEntryOpener();
    if (!opener)
        return;
    const TNewVoucherStart start =
        NewVoucherStart(settings_.Voucher, QByteArray(partner_.kod, sizeof partner_.kod), 0, TickedParamSet());
    if (opener(this, start.Header, false, start.ParamSet, QString()))
        emit VouchersChanged();
    loaded_ = false;
    bizonylatok();
}

// Opens the voucher window when edit is true and prints the voucher when it is false. The row is
// refreshed after both, as either may have changed the record.
void TPartnerVouchersPage::EditSelectedVoucher(bool edit)
{
    vouchers::THeader header{};
    if (!SelectedHeader(header))
        return;
    if (!edit)
        PrintShownVoucher(this, header);
    else if (const TVoucherEntryOpener& opener = VoucherEntryOpener())
        opener(this, header, true, TickedParamSet(), QString());
    BizUpdate(header);
}

// Works on the voucher named in the reference cell, not on the selected one. The cell's text is
// parsed back into a key; a text that does not parse, or a key with no voucher, ends the action
// without a message.
void TPartnerVouchersPage::MnuHivModClick()
{
    const QTreeWidgetItem* item = Biz->currentItem();
    if (!item)
        return;
    vouchers::THeader referred{};
    try {
        ParseBizIdShort(item->text(vcReference), &referred, u'b');
    } catch (const Exception&) {
        return;
    }
    vouchers::THeader header{};
    if (!ReadHeader(Context().Data->Bizfej(),
                    QByteArray(reinterpret_cast<const char*>(&referred), vouchers::kVoucherKeyLength), header))
        return;
    // Only a voucher with stat 1 is opened for editing; for others the user gets the alert.
    if (header.stat != 1) {
        PrfStd().Alert(Tr(QStringLiteral("rsNoModStat=Érvénytelen bizonylat, vagy lekönyvelt -nem módosítható")),
                       QString(), true);
        return;
    }
    if (const TVoucherEntryOpener& opener = VoucherEntryOpener())
        opener(this, header, true, QString(), QStringLiteral("Partner Menedzser"));
}

void TPartnerVouchersPage::MnuBizonylatNoteszClick()
{
    vouchers::THeader header{};
    if (!SelectedHeader(header))
        return;
    Tnoteszlap page(this, Context().Data->TopMan, notes::kVoucherNotes);
    page.TemplateName = Sysr().bnotesz;
    // The owner of the notes is the whole header record, not just its key.
    page.Page.Owner = QByteArray(reinterpret_cast<const char*>(&header), sizeof header);
    ShowModalScripted(&page);
    // The notepad icon of the row depends on HasNotepad, which may have changed while the notes
    // were open.
    BizUpdate(header);
}

void TPartnerVouchersPage::MnuOpciokClick()
{
    if (columns_->Execute())
        TetelColumnLoad();
}

// The choice is stored first, because BizSelectItem reads it to filter the items. The voucher list
// itself is not loaded again.
void TPartnerVouchersPage::SetExciseChoice(TExciseChoice choice)
{
    exciseChoice_ = choice;
    emit ExciseChoiceChanged(choice);
    BizSelectItem();
}

void TPartnerVouchersPage::WriteExciseList(TF1Book6& book)
{
    TF1Pri pri(book, {}, Text(kExciseWidthsLine), PageFeed);
    const QString licence = ExciseLicenceOf ? ExciseLicenceOf(partner_) : QString();
    const QStringList texts = Context().Texts ? *Context().Texts : QStringList();
    // Must be set before NewPage, or the first page would get no head. The partner's licence and
    // the texts are fetched once, above, and used again for each page.
    pri.OnNewPage = [&] { WriteExciseHead(pri, texts, partner_, licence); };
    pri.NewPage(false);
    // The namespace is written out because the plain name would find this class's own
    // WriteExciseList.
    partnermanager::WriteExciseList(pri, *Context().Data, ListedKeys(), exciseChoice_, settings_);
}

void TPartnerVouchersPage::BizNyomtatClick()
{
    if (Biz->topLevelItemCount() == 0)
        return;
    TF1Form viewer(this);
    // The viewer lives on the stack, so it must not delete itself when it is closed.
    viewer.FreeOnClose = false;
    viewer.setWindowTitle(window()->windowTitle() + QStringLiteral(" listázó"));
    viewer.SetRegName(QStringLiteral("F1Form.BizTetel"));
    // The book is filled before the viewer is shown, from the vouchers listed at this moment.
    WriteExciseList(viewer.F1Book());
    ShowModalScripted(&viewer);
}
