// The filing items of the voucher header window ("&Iktatószámok"): the
// registered documents of the type's process waiting to be booked, a new
// voucher started from one of them, the shown voucher filed under one, the
// document attached to an item and the notes of an item; after a save the
// voucher is filed into the chosen item or by its filing field.
#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TBizfejFormInt.h"

#include "app/processes/rules/ItemStatuses.h"
#include "app/processes/store/TBORVIKASFSManager.h"
#include "app/tasks/TfrmNote.h"
#include "app/vouchers/ArticleServices.h"
#include "app/vouchers/MovementAccounts.h"
#include "app/vouchers/ParamLists.h"
#include "app/vouchers/ProcessFiling.h"
#include "app/vouchers/TDMFkw32.h"
#include "app/vouchers/VoucherLoad.h"
#include "app/vouchers/procedures/TWUgystd.h"
#include "base/controls/TSuperIO.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TUserForm.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/records/PROFEJ.h"
#include "schema/records/PROTET.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

using namespace vouchers;

namespace {

namespace op = engine::op;

// Page index within XPageControl1. Both the refresh on entering the page and the choice of source
// in aFileLoadExecute compare against it, so it has to change together with the order of the tabs.
constexpr int kFilingTab = 2;
// Index numbers of the PROTET file as btrv expects them: this one is searched by a four-byte entry
// id, the next by the process number. The voucher key used in aFileLoadExecute is index 1.
constexpr int kEntryIdKey = 2;
constexpr int kProcessKey = 3;
// A filing item is read as the list reads it; memos and attachments as the
// longest kind.
constexpr uint16_t kListItemLength = 539;
// Buffer size for reading an item of unknown kind. DataLen is set to it before a read and holds
// the record's real length afterwards.
constexpr uint16_t kLongestItemLength = 1331;
// The fixed part of a filing record followed by up to 16384 bytes of text.
constexpr uint16_t kMemoLength = kFixedFilingLength + 16384;
constexpr int kAccessFull = 2;

// A view into the vector, not a copy: the vector must hold at least a whole PROTET_Record, and the
// reference dies when the vector is resized or reassigned.
const schema::PROTET_Record& Fixed(const std::vector<uint8_t>& item)
{
    return *reinterpret_cast<const schema::PROTET_Record*>(item.data());
}

// Expects year, month, day in one byte each; month 0 marks an unset date and gives an empty text.
// The bytes 24, 3, 7 become "24.03.07".
QString Date3Caption(const uint8_t* date)
{
    if (date[1] == 0)
        return {};
    return QStringLiteral("%1.%2.%3").arg(date[0], 2, 10, QLatin1Char('0')).arg(date[1], 2, 10, QLatin1Char('0'))
        .arg(date[2], 2, 10, QLatin1Char('0'));
}

// Reads a length-prefixed string. The capacity counts the length byte too, and the stored length
// is cut to what fits: with capacity 41, a length byte of 200 still reads just 40 characters.
QString ShortStringText(const uint8_t* at, int capacity)
{
    const int length = std::min<int>(at[0], capacity - 1);
    return FromCp1250(QByteArrayView(reinterpret_cast<const char*>(at) + 1, length));
}

// The memo text of a kind-10002 record read into memo (length bytes).
QString MemoText(const std::vector<uint8_t>& memo, int length)
{
    // A record no longer than the fixed part carries no text, and the subtraction below would give
    // zero or less.
    if (length <= kFixedFilingLength)
        return {};
    QByteArray text(reinterpret_cast<const char*>(memo.data()) + kFixedFilingLength, length - kFixedFilingLength);
    // The text ends at the first zero byte; if there is none, everything up to the record's length
    // is taken.
    const qsizetype end = text.indexOf('\0');
    return FromCp1250(end < 0 ? text : text.left(end));
}

// The caller sizes the vector to the longest record it accepts; that size is the read capacity and
// must fit 16 bits. The buffer is zeroed first, so bytes beyond a short record read as zero.
// length is set only on success.
bool ReadById(TTopFile* protet, int32_t id, std::vector<uint8_t>& record, int& length)
{
    uint8_t key[255] = {};
    std::memcpy(key, &id, sizeof id);
    record.assign(record.size(), 0);
    protet->DataLen = uint16_t(record.size());
    if (!protet->btrv(op::kGetEqual, record.data(), kEntryIdKey, key))
        return false;
    length = protet->DataLen;
    return true;
}

// Full access to a filing item once its chain is accepted as a whole. The
// chain is read through files of its own: the list's walk keeps its place.
int ItemAccessLevel(int32_t item)
{
    TTopMan chain;
    chain.ForceNew = true;
    TTopFile* protet = chain.Protet();
    chain.ForceNew = true;
    TTopFile* prolog = chain.Prolog();
    // There are just two outcomes, full access or 0; a chain in any state other than accepted
    // counts as no access.
    return processes::AggregateStatus(protet, prolog, item, PrgIni().UserNumber) == kItemAccepted ? kAccessFull
                                                                                                         : 0;
}

} // namespace

QWidget* TBizfejForm::BuildFilingPage()
{
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    IktatoLista = new QTreeWidget(page);
    IktatoLista->setObjectName(QStringLiteral("IktatoLista"));
    IktatoLista->setRootIsDecorated(false);
    IktatoLista->setHeaderLabels({QStringLiteral("Iktatószám"), QStringLiteral("Típus"), QStringLiteral("Bizonylatszám"),
                                  QStringLiteral("Érték"), QStringLiteral("Beérkezés"), QStringLiteral("Partner")});
    // With this policy the list's own actions make up its context menu, so adding the action to
    // the list is enough to show it there.
    IktatoLista->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* load = new QAction(QStringLiteral("Csatolt állomány betöltése"), IktatoLista);
    load->setObjectName(QStringLiteral("aFileLoad"));
    load->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    load->setShortcutContext(Qt::WindowShortcut);
    addAction(load);
    IktatoLista->addAction(load);
    connect(load, &QAction::triggered, this, [this] { aFileLoadExecute(); });
    connect(IktatoLista, &QTreeWidget::itemDoubleClicked, this, [this] { IktatoListaDblClick(); });
    layout->addWidget(IktatoLista, 3);

    auto* notes = new QVBoxLayout;
    FilingNotes = new QPlainTextEdit(page);
    FilingNotes->setObjectName(QStringLiteral("FilingNotes"));
    FilingNotes->setReadOnly(true);
    auto* append = new QPushButton(QStringLiteral("&Hozzáfűz..."), page);
    connect(append, &QPushButton::clicked, this, [this] { AppendFilingNote(); });
    notes->addWidget(FilingNotes);
    notes->addWidget(append);
    layout->addLayout(notes, 1);
    // The notes are cleared before anything is read, so an empty selection, an unreadable item or
    // one without a memo never shows the previous item's text. The item is found by its record
    // position, its memo by the id stored in the item.
    connect(IktatoLista, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        FilingNotes->clear();
        std::vector<uint8_t> entry;
        if (!item || !ReadFilingItem(item->data(0, Qt::UserRole).toInt(), entry) || Fixed(entry).memo == 0)
            return;
        std::vector<uint8_t> memo(kMemoLength);
        int length = 0;
        if (ReadById(&data_->Protet(), Fixed(entry).memo, memo, length))
            FilingNotes->setPlainText(MemoText(memo, length));
    });
    // The list is rebuilt on each entry to the page, so it follows the voucher type currently set
    // in btip.
    connect(XPageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == kFilingTab)
            LoadIktatoLista();
    });
    return page;
}

// Takes a physical record position, as kept in the rows' UserRole data, not an entry id. Position
// 0 means no item and is refused without touching the file. The buffer is resized to the longest
// kind and zeroed even when the read fails.
bool TBizfejForm::ReadFilingItem(int32_t position, std::vector<uint8_t>& item)
{
    item.assign(kLongestItemLength, 0);
    TTopFile& protet = data_->Protet();
    protet.DataLen = kLongestItemLength;
    return position != 0 && protet.GetDirectRecord(position, item.data());
}

// Rebuilds the list for the chosen voucher type and restores the selection. A remembered
// ChosenFilingItem is matched by record position and takes precedence; otherwise the row with the
// previously selected filing number is selected again.
void TBizfejForm::LoadIktatoLista()
{
    IktatoLista->setUpdatesEnabled(false);
    const QTreeWidgetItem* selected = IktatoLista->currentItem();
    // The text is copied out here because clear() deletes the row that selected points to.
    const QString kept = selected ? selected->text(0) : QString();
    IktatoLista->clear();
    const int type = btip->currentIndex();
    // A type outside the table, or one with no process assigned (0), leaves the list empty.
    if (type >= 0 && type < TSysr::KindCount && Sysr().fbtip[type] != 0) {
        FillFilingList(Sysr().fbtip[type]);
        for (int i = 0; i < IktatoLista->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = IktatoLista->topLevelItem(i);
            if ((ChosenFilingItem != 0 && item->data(0, Qt::UserRole).toInt() == ChosenFilingItem)
                || (ChosenFilingItem == 0 && !kept.isEmpty() && item->text(0) == kept))
                IktatoLista->setCurrentItem(item);
        }
    }
    IktatoLista->setUpdatesEnabled(true);
}

void TBizfejForm::FillFilingList(int32_t process)
{
    // The guard restores the cursor on every way out, including the early return below.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct TCursorGuard {
        ~TCursorGuard() { QApplication::restoreOverrideCursor(); }
    } cursorGuard;
    schema::PROFEJ_Record definition{};
    uint8_t key[255] = {};
    std::memcpy(key, &process, sizeof process);
    // A process number without a definition record ends the fill with an empty list.
    if (!data_->Profej().btrv(op::kGetEqual, &definition, 1, key))
        return;
    // The forward links are followed through a file of their own, so that
    // the walk's position stays.
    TTopMan links;
    links.ForceNew = true;
    TTopFile* chain = links.Protet();
    TTopFile& protet = data_->Protet();
    std::memset(key, 0, sizeof key);
    std::memcpy(key, &process, sizeof process);
    uint8_t item[kListItemLength];
    uint8_t resolved[kListItemLength];
    protet.DataLen = sizeof item;
    // Starts at the first entry of the process and stops at the first one belonging to another.
    // DataLen is set again before each step because a read replaces it with the length of the
    // record returned.
    for (bool more = protet.btrv(op::kGetGreaterOrEqual, item, kProcessKey, key);
         more && reinterpret_cast<const schema::PROTET_Record*>(item)->folyamat == process;
         protet.DataLen = sizeof item, more = protet.btrv(op::kGetNext, item, kProcessKey, key)) {
        const auto& own = *reinterpret_cast<const schema::PROTET_Record*>(item);
        // Leaves out memos and other kinds from 10000 up, closed items and those the user may not
        // see. The visibility test stands last because it can open files and follow a whole chain,
        // which the cheap tests often spare.
        if (own.tipus >= 10000 || own.lezart != 0 || !IsProcessVisible(own.azon))
            continue;
        // Only a forwarded item needs its chain followed.
        if (own.tovabb != 0)
            ResolveChainedRecord(item, sizeof item, chain, resolved);
        // For a forwarded item this is the end of its chain, otherwise the item itself. resolved
        // is filled only for forwarded items, so it must not be read without testing tovabb, or it
        // could still hold an earlier item's data.
        const auto& last = *reinterpret_cast<const schema::PROTET_Record*>(own.tovabb != 0 ? resolved : item);
        // Kind and acceptance are judged on the walked item itself, not on the end of its chain.
        if (own.tipus != kVoucherItem || own.jelzo != kItemAccepted)
            continue;
        const auto& voucher = *reinterpret_cast<const TVoucherItem*>(own.tovabb != 0 ? resolved : item);
        const QString number = QStringLiteral("%1").arg(own.iktszam, 8, 10, QLatin1Char('0'));
        const uint8_t type = last.bizkulcs[0];
        // The type byte leads the voucher key, and 14 is the highest type handled here. A higher
        // one is reported with its filing number and skipped; the walk goes on.
        if (type > 14) {
            PrfStd().Alert(Tr(QStringLiteral("rsHibasBizonylatTipus=Nem támogatott bizonylattípus!")),
                           Tr(QStringLiteral("rsIktatoszam=Iktatószám")) + u':' + number);
            continue;
        }
        // The position of the item the chain ends at.
        int32_t listedPosition = 0;
        // The lookup has its own key buffer, since key belongs to the walk and is needed unchanged
        // by its next kGetNext.
        uint8_t idKey[255] = {};
        std::memcpy(idKey, &last.azon, sizeof last.azon);
        uint8_t probe[kListItemLength];
        chain->DataLen = sizeof probe;
        // The lookup makes the end of the chain the current record of the second file, so that its
        // position can be asked. If item 120 is forwarded to 135, the row stores the position of
        // 135. An item that isn't forwarded, a chain ending at itself or a failed lookup gives the
        // position of the walked item.
        if (own.tovabb == 0 || last.azon == own.azon || !chain->btrv(op::kGetEqual, probe, kEntryIdKey, idKey))
            protet.GetPosition(listedPosition);
        else
            chain->GetPosition(listedPosition);
        auto* row = new QTreeWidgetItem(IktatoLista);
        // The row mixes two records: filing number and date of receipt come from the walked item,
        // while type, voucher number, value and partner come from the end of the chain.
        row->setText(0, number);
        row->setText(1, btip->itemText(type));
        row->setText(2, FromCp1250(QByteArrayView(reinterpret_cast<const char*>(last.bizkulcs + 1), 8)).trimmed());
        row->setText(3, TPrfStdNumbers::MoneyToStr(voucher.ertek, 2));
        row->setText(4, Date3Caption(own.datum));
        row->setText(5, ShortStringText(voucher.kitol, sizeof voucher.kitol).trimmed());
        // This position is the row's identity: double click, attachment, notes and reselection all
        // read it back from here.
        row->setData(0, Qt::UserRole, listedPosition);
    }
}

bool TBizfejForm::IsProcessVisible(int32_t item)
{
    // Without the dokkonyvel setting every item is visible and no chain is opened.
    return !Sysr().dokkonyvel || ItemAccessLevel(item) == kAccessFull;
}

// What happens depends on EditMode: at 0, or with no row selected, it only returns to the first
// page; at 2 the shown voucher is filed under the selected item; otherwise the header and rows of
// a new voucher are filled from the document.
void TBizfejForm::IktatoListaDblClick()
{
    const auto toBasicPage = [this] {
        XPageControl1->setCurrentIndex(0);
        ugyf->setFocus();
    };
    QTreeWidgetItem* selected = IktatoLista->currentItem();
    if (EditMode == 0 || !selected) {
        XPageControl1->setCurrentIndex(0);
        return;
    }
    const int32_t position = selected->data(0, Qt::UserRole).toInt();
    std::vector<uint8_t> item;
    if (EditMode == 2) {
        // The item is read afresh because it may have been closed since the list was filled. A
        // closed or unreadable item is passed over without a message.
        if (ReadFilingItem(position, item) && Fixed(item).lezart == 0) {
            // The partner code is taken from the edit field first, as the filing call works from
            // Header and not from the controls.
            SetFieldText(Header.ugyf, ugyf->text());
            TRecordTransaction transaction(true);
            try {
                // If this throws, Commit is not reached and the user gets the error text.
                UpdateVoucherFilingEntry(Header, &data_->Protet(), FieldBytes(Partner.nev).trimmed(), position);
                transaction.Commit();
            } catch (const ETranException& error) {
                PrfStd().Alert(error.Message());
            }
        }
        toBasicPage();
        return;
    }
    // A new voucher from the registered document.
    ChosenFilingItem = position;
    const QString number = selected->text(2);
    const int type = Header.btip;
    // Only a number mask of eight X characters lets the document's number become the voucher's
    // own; in either case it is kept in LBszam. The test of the type comes first because it guards
    // the index into wszmaszk.
    if (type <= 14 && Sysr().wszmaszk[type].trimmed().toUpper() == QStringLiteral("XXXXXXXX"))
        SetFieldText(Header.bszam, number);
    SetFieldText(Header.LBszam, number);
    if (!ReadFilingItem(position, item)) {
        ShowHeader();
        toBasicPage();
        return;
    }
    const TVoucherItem document = *reinterpret_cast<const TVoucherItem*>(item.data());
    schema::UGYFEL_Record partner{};
    uint8_t key[255] = {};
    // The name key is exactly 40 bytes of CP1250 text: a 6-byte name gets 34 spaces and a longer
    // one is cut at 40. Without the padding the copy below would read past the end of the name.
    const QByteArray name = ToCp1250(selected->text(5)).leftJustified(40, ' ', true);
    std::memcpy(key, name.constData(), 40);
    if (data_->Ugyfel().btrv(op::kGetEqual, &partner, 1, key)) {
        std::memcpy(Header.ugyf, partner.kod, sizeof Header.ugyf);
        Header.fizmo = partner.fizmod;
    } else {
        // An unknown name leaves the partner code blank and the payment mode 0 for the user to
        // fill in.
        std::memset(Header.ugyf, ' ', sizeof Header.ugyf);
        Header.fizmo = 0;
    }
    // Four bytes with the century in front, so index 1 is the two-digit year and index 2 the
    // month; month 0 means no date and leaves the three header dates alone.
    if (document.teljesites[2] != 0) {
        std::memcpy(Header.tdatum, document.teljesites, 4);
        // The document's date serves as voucher date only within the business year: 20, 24, 5, 17
        // gives bdatum 24, 5, 17 when the year is 24. In another year tdatum keeps the document's
        // date, while kdatum and bdatum get today's.
        if (document.teljesites[1] == PrgIni().YearShort()) {
            std::memcpy(Header.kdatum, document.teljesites, 4);
            std::memcpy(Header.bdatum, document.teljesites + 1, 3);
        } else {
            const Date3 today = TPrfStdDates::Today3;
            Header.bdatum[0] = today.Year;
            Header.bdatum[1] = today.Month;
            Header.bdatum[2] = today.Day;
            const PackedDate packed = TPrfStdDates::ToPacked(today);
            std::memcpy(Header.kdatum, &packed, 4);
        }
    }
    // The item's date has three bytes without a century, so the century is derived from its year
    // byte and put in front.
    Header.edatum[0] = CenturyOf(document.head.datum[0]);
    std::memcpy(Header.edatum + 1, document.head.datum, 3);
    if (document.fizetes[2] != 0)
        std::memcpy(Header.fdatum, document.fizetes, 4);
    ShowHeader();
    form_out(EditMode);
    TakeFiledVoucherRows(document.head);
    toBasicPage();
}

// The filed document's own voucher (in the business year it was filed in)
// with its rows, priced net and posted by the articles' movement codes.
void TBizfejForm::TakeFiledVoucherRows(const schema::PROTET_Record& document)
{
    // Switching the year redirects the tables opened through man_, and the guard puts it back on
    // every return. Articles and movements for repricing are read through data_ instead.
    struct TYearGuard {
        TTopMan& man;
        ~TYearGuard() { man.ResetYear(); }
    } yearGuard{*man_};
    man_->Year = document.bizev;
    // The year's voucher file is looked for on disk before Bizfej() is asked for it; without it
    // the new voucher keeps its header and gets no rows from here.
    if (!engine::RecordFileExists(FindFileNoCase(man_->DefaultFolder, man_->FileNameOf(QStringLiteral("BIZFEJ"), true))
                                      .toStdString()))
        return;
    THeader filed{};
    std::memcpy(&filed, document.bizkulcs, kVoucherKeyLength);
    uint8_t key[255] = {};
    std::memcpy(key, document.bizkulcs, kVoucherKeyLength);
    if (!man_->Bizfej()->btrv(op::kGetEqual, &filed, 0, key))
        return;
    bool split = false, currency = false;
    QByteArray job;
    int count = 0;
    // Cleared only once the filed voucher has been found, so a missing one leaves the present rows
    // untouched.
    ClearItems(Items());
    if (!LoadVoucherImage(man_->Bizfej(), man_->Biztet(), man_->Bizdev(), split, job, Items(), currency, count, filed,
                          man_->Ctorzs(), man_->Mozgas()))
        return;
    ItemCount = count;
    // Only a warning: the loaded rows are still priced and coded below. It is left out when both
    // currency settings are 2.
    if (currency && !(ParamSet.devsor == 2 && ParamSet.devsor2 == 2))
        PrfStd().Alert(Tr(QStringLiteral("rsNodevbiz=Devizát tartalmazó bizonylat, nem rögzíthető/módosítható")));
    std::vector<TCikkMkod> articleCodes;
    LoadArticleMovementCodes(articleCodes);
    for (int n = 0; n < ItemCount; ++n) {
        TItemImage& row = Items()[size_t(n)];
        schema::CTORZS_Record article{};
        std::memset(key, 0, sizeof key);
        std::memcpy(key, row.ckod, sizeof row.ckod);
        // A row whose article isn't found keeps its price, VAT and movement code as loaded.
        if (!data_->Ctorzs().btrv(op::kGetEqual, &article, 0, key))
            continue;
        row.afa = uint8_t(GetArticleVatCode(article));
        // Here the stored prices include VAT, so it is taken out. At 27 percent a value of 1270
        // becomes 1270 * 100 / 127 = 1000 and a unit price of 254 becomes 200. row.afa must
        // already hold the article's rate.
        if (article.afakapcs == 2) {
            row.ertek = row.ertek * 100 / (row.afa + 100);
            row.egysegar = float(row.egysegar * 100.0 / (row.afa + 100));
        }
        // The code is chosen for the new voucher's type in Header, not the filed voucher's; 0
        // means no code applies to the article, and the type's default takes over.
        uint16_t code = ItemMovementCode(articleCodes, {}, Header.btip, false, currency, Partner, article, 0);
        if (code == 0)
            code = DefaultMovementCode(Header.btip, currency);
        row.kod = code;
        schema::MOZGAS_Record movement{};
        std::memset(key, 0, sizeof key);
        std::memcpy(key, &code, sizeof code);
        if (data_->Mozgas().btrv(op::kGetEqual, &movement, 0, key)) {
            std::memcpy(row.fk1, movement.fk1, 32);
            std::memcpy(row.mozgasNev, movement.nev, sizeof row.mozgasNev);
        }
    }
}

void TBizfejForm::aFileLoadExecute()
{
    std::vector<uint8_t> item(kLongestItemLength, 0);
    bool found = false;
    // On the filing page, or while EditMode is 1, the selected row decides which document opens.
    // Otherwise the item is looked up by the key of the voucher in Header.
    if (XPageControl1->currentIndex() == kFilingTab || EditMode == 1) {
        const QTreeWidgetItem* selected = IktatoLista->currentItem();
        if (!selected)
            return;
        found = ReadFilingItem(selected->data(0, Qt::UserRole).toInt(), item);
    } else {
        uint8_t key[255] = {};
        std::memcpy(key, &Header, kVoucherKeyLength);
        TTopFile& protet = data_->Protet();
        protet.DataLen = kLongestItemLength;
        found = protet.btrv(op::kGetEqual, item.data(), 1, key);
    }
    if (!found)
        return;
    std::vector<uint8_t> last(kLongestItemLength, 0);
    // The attachment is taken from the end of the item's chain, so a forwarded item opens its
    // latest document. An empty file name ends the call quietly.
    ResolveChainedRecord(item.data(), kLongestItemLength, &data_->Protet(), last.data());
    const QString file = FromCp1250(ItemFileName(last.data(), int(last.size())));
    if (file.trimmed().isEmpty())
        return;
    // An attachment store opens in the store window, the box from its header.
    if (file.trimmed().endsWith(QStringLiteral(".ddm"), Qt::CaseInsensitive)) {
        processes::ShowStoreWindow(this, file.trimmed());
        return;
    }
    PrfStd().OpenDocument(file.trimmed());
}

void TBizfejForm::AppendFilingNote()
{
    const QTreeWidgetItem* selected = IktatoLista->currentItem();
    std::vector<uint8_t> item;
    if (!selected || !ReadFilingItem(selected->data(0, Qt::UserRole).toInt(), item))
        return;
    // The item is read before the note is asked for, so nobody types a note that has no item to go
    // to. Cancelling leaves the file unchanged.
    if (!AppendNote(*FilingNotes, QString()))
        return;
    TTopFile& protet = data_->Protet();
    auto& entry = *reinterpret_cast<schema::PROTET_Record*>(item.data());
    // Memo and item are written in one transaction; otherwise a failure between them could leave a
    // memo that no item refers to.
    TRecordTransaction transaction(true);
    try {
        // The memo record is the item's first bytes under the memo's id.
        std::vector<uint8_t> memo(item.begin(), item.begin() + kFixedFilingLength);
        // An item that already has a memo keeps its id, so the same memo is rewritten; the first
        // note takes a new entry id.
        reinterpret_cast<schema::PROTET_Record*>(memo.data())->azon = entry.memo != 0 ? entry.memo : NextEntryId(&protet);
        const int32_t created = vouchers::WUgystd().SaveMemoRecord(memo.data(), FilingNotes->toPlainText(), protet);
        if (created != 0) {
            // The item learns its memo's id.
            const int32_t position = selected->data(0, Qt::UserRole).toInt();
            std::vector<uint8_t> stored(kLongestItemLength, 0);
            uint8_t key[255] = {};
            protet.DataLen = kLongestItemLength;
            // Saving the memo went through the same file and moved its current record. An update
            // applies to the current record, so the item must be fetched again by position first.
            if (!protet.GetDirect(position, stored.data(), kEntryIdKey, key))
                throw ETranException(protet.StatusText());
            // The length actually read is handed to the update, so a short item isn't stretched to
            // the full buffer size.
            const uint16_t itemLength = protet.DataLen;
            reinterpret_cast<schema::PROTET_Record*>(stored.data())->memo = created;
            protet.DataLen = itemLength;
            if (!protet.btrv(op::kUpdate, stored.data(), kEntryIdKey, key))
                throw ETranException(protet.StatusText());
        }
        transaction.Commit();
    } catch (const ETranException& error) {
        PrfStd().Alert(error.Message());
    }
}

// Tells whether the filing field meets its requirement. True when filing isn't demanded or no
// field is set for the type; a configured field that is absent from the user form counts as not
// filled.
bool TBizfejForm::FilingFieldFilled()
{
    if (!Sysr().iktatov || Header.btip > 14 || Sysr().iktitem[Header.btip].trimmed().isEmpty())
        return true;
    const int index = UserForm->IndexOfFieldCode(Sysr().iktitem[Header.btip]);
    return index >= 0 && !UserForm->GetField(index)->Text().trimmed().isEmpty();
}

// Called for the voucher in Header in one of two ways: types marked in iktat go into the item
// picked earlier, or nowhere if none was picked; the rest are filed by their filing field if
// iktatov is on and autoiktat off. The type check also protects the table lookups in
// AutoFileVoucher.
void TBizfejForm::FileSavedVoucher()
{
    if (Header.btip > 14)
        return;
    if (Sysr().iktat[Header.btip]) {
        if (ChosenFilingItem == 0)
            return;
        TRecordTransaction transaction(true);
        try {
            UpdateVoucherFilingEntry(Header, &data_->Protet(), FieldBytes(Partner.nev).trimmed(), ChosenFilingItem);
            transaction.Commit();
        } catch (const ETranException& error) {
            PrfStd().Alert(error.Message());
        }
        // Reset even after a failed filing, so that the next voucher saved doesn't land in this
        // item.
        ChosenFilingItem = 0;
    } else if (!Sysr().autoiktat && Sysr().iktatov) {
        AutoFileVoucher();
    }
}

void TBizfejForm::AutoFileVoucher()
{
    if (Sysr().iktitem[Header.btip].trimmed().isEmpty())
        return;
    const int index = UserForm->IndexOfFieldCode(Sysr().iktitem[Header.btip]);
    if (index < 0)
        return;
    // A negative index means nothing is chosen in the field, and the voucher stays unfiled without
    // a message.
    const int chosen = UserForm->GetField(index)->GetItemIndex();
    if (chosen < 0)
        return;
    // The process number is built from the voucher type and the choice counted from 1, so the
    // first entry (index 0) is passed as 1.
    const int32_t process = Sysr().MakeYearNumber(Header.btip, chosen + 1);
    TRecordTransaction transaction(true);
    try {
        FileVoucherIntoBook(process, Header, &data_->Protet(), 0, 0, 0, 0, {}, FieldBytes(Partner.nev).trimmed(),
                            &data_->Profej());
        transaction.Commit();
    } catch (const ETranException& error) {
        PrfStd().Alert(error.Message());
    }
}
