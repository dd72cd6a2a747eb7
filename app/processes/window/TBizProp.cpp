/*
 * Shows and edits one voucher item of the selected box in a tabbed window, built on a base dialog
 * that makes the shared controls and acts on page changes. Friss copies the item's bytes into the
 * fields, and WriteItem copies the fields back and saves the record. The grid of voucher data is
 * stored separately: LoadVoucherData fills it, and BtnRendbenClick saves it together with the
 * item. SaveItem and BtnRendbenClick both change the block that the host holds as selected, so
 * each copies it first and puts the copy back when the save raises. The derived constructor must
 * build its pages before it calls AddPages, which lays them out with the shared ones.
 */
#include "app/processes/window/TBizProp.h"

#include "app/frames/functions/Openers.h"
#include "app/picklists/articles/TCikkLista.h"
#include "app/picklists/codepick/TCodePick.h"
#include "app/picklists/partners/BizfejLis.h"
#include "app/processes/ProcessTree.h"
#include "app/processes/TPrMD.h"
#include "app/processes/rules/ItemRowTexts.h"
#include "app/processes/rules/ItemSave.h"
#include "app/processes/rules/BoxBooks.h"
#include "app/processes/rules/ItemStatuses.h"
#include "app/processes/store/PickAttachment.h"
#include "app/processes/window/PrmFields.h"
#include "app/processes/window/TItemEventsPage.h"
#include "app/vouchers/ProcessFiling.h"
#include "app/vouchers/VoucherNumbering.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/VoucherTexts.h"
#include "base/helpers/WorkCalendar.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "base/tables/TTopMirrored.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MUSZAM.h"

#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QTimer>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace processes {
namespace {

// The values are the grid's column numbers. The header labels, the column widths and the texts
// LoadVoucherData writes to a row follow the same order and have to change together with it.
enum TDataColumn { kJobColumn, kArticleColumn, kAmountColumn, kNoteColumn };

// "Bizonylat:": the voucher key as type-number-date, empty while the key has
// no number (its type byte first, then eight number bytes).
QString VoucherKeyShownText(const uint8_t* key)
{
    // Blanks count as no number just as zeros do: a type byte followed by eight blanks shows
    // nothing, while a single digit anywhere in bytes 1 to 8 is enough to show the key.
    const bool numbered = std::any_of(key + 1, key + 9, [](uint8_t byte) { return byte != 0 && byte != ' '; });
    return numbered ? BizIdShortText(key, u'b') : QString();
}

QComboBox* Choice(QWidget* parent, const char* name, const QStringList& items)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItems(items);
    return combo;
}

TXButton* Button(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new TXButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    return button;
}

// FrissShared and StoreShared use the combo's index as the status code itself. That holds only
// while kItemUnread is 0 and the codes up to kItemErroneous have no gaps, since the texts are
// simply appended in order.
QStringList StatusTexts()
{
    QStringList texts;
    for (int status = vouchers::kItemUnread; status <= vouchers::kItemErroneous; ++status)
        texts << ItemStatusText(status);
    return texts;
}

// Byte 0 holds the length and the text follows it. A length larger than the field can hold is cut
// to N - 1, so the read stays inside the field: with N = 11 a length byte of 200 reads 10 bytes.
template <size_t N>
QString ItemText(const uint8_t (&field)[N])
{
    return FromCp1250(QByteArrayView(reinterpret_cast<const char*>(field) + 1, std::min<int>(field[0], int(N) - 1)))
        .trimmed();
}

// The counterpart of ItemText. The text is cut after its conversion, so the limit counts code page
// bytes: with N = 41 a text of 50 bytes keeps 40, and byte 0 becomes 40. The zero fill removes
// what a longer earlier text left behind it.
template <size_t N>
void SetItemText(uint8_t (&field)[N], const QString& text)
{
    const QByteArray bytes = ToCp1250(text).left(int(N) - 1);
    std::memset(field, 0, N);
    field[0] = uint8_t(bytes.size());
    std::memcpy(field + 1, bytes.constData(), size_t(bytes.size()));
}

// The lines of a text file, each converted from the DOS code page when asked;
// none for a missing file.
QStringList FileLines(const QString& path, bool dosCodePage)
{
    QFile file(path);
    QStringList lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    for (QByteArray line : file.readAll().split('\n')) {
        // Splitting at the line feed leaves the carriage return on lines that end with both.
        // Trimming takes it off together with outer blanks, and a line with nothing left is
        // skipped, so the lists get no empty entries.
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        lines << FromCp1250(dosCodePage ? TPrfStdFields::CwiToAnsi(line) : line);
    }
    return lines;
}

// The records keep these dates as plain bytes, which are copied into a PackedDate instead of being
// read through a cast. The copy takes sizeof date bytes, so PackedDate must not be larger than the
// four bytes given.
PackedDate Date4(const uint8_t (&bytes)[4])
{
    PackedDate date{};
    std::memcpy(&date, bytes, sizeof date);
    return date;
}

// "Megjegyzés": the lines of the company's account notes to choose from, or
// a text of its own, at most 40 characters.
class TNoteDelegate : public QStyledItemDelegate {
public:
    TNoteDelegate(const QStringList& lines, QObject* parent) : QStyledItemDelegate(parent), lines_(lines)
    {
        lines_.sort(Qt::CaseInsensitive);
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("Megjegyzes"));
        combo->setEditable(true);
        combo->addItems(lines_);
        combo->lineEdit()->setMaxLength(40);
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // The note is set as text and not searched for in the list, so a note that matches none of
        // the offered lines still appears in the editor.
        static_cast<QComboBox*>(editor)->setCurrentText(index.data().toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // The note is taken from the edit line, whether typed or chosen, and cut to the same 40
        // characters that GridRows keeps when the rows are saved.
        model->setData(index, static_cast<QComboBox*>(editor)->currentText().left(40));
    }

private:
    QStringList lines_;
};

} // namespace

// ---- what both windows share ----

TItemPropWindow::TItemPropWindow(QWidget* parent, TPrmHost& host, const QString& objectName, const QString& title)
    : QDialog(parent), host_(host)
{
    setObjectName(objectName);
    setWindowTitle(title);
    setWindowFlag(Qt::Tool);
    setSizeGripEnabled(true);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // The derived window makes this page and hands it over in AddPages.
    TabAlapadatok = nullptr;

    TabMemo = new QWidget(this);
    TabMemo->setObjectName(QStringLiteral("TabMemo"));
    Memo = new QPlainTextEdit(TabMemo);
    Memo->setObjectName(QStringLiteral("Memo"));
    (new QVBoxLayout(TabMemo))->addWidget(Memo);
    // A memo record holds 16 384 characters: what goes beyond is never typed in.
    connect(Memo, &QPlainTextEdit::textChanged, this, [this] {
        // The document counts its closing paragraph mark as a character, hence the minus one: an
        // empty memo counts 1 and is taken as 0. A text of exactly kMemoTextLength characters
        // passes unchanged.
        if (Memo->document()->characterCount() - 1 <= vouchers::kMemoTextLength)
            return;
        // Setting the shortened text would raise textChanged again and enter this handler a second
        // time. The new text also resets the cursor to the start, so it is moved to the end, where
        // the user goes on typing.
        const QSignalBlocker blocker(Memo);
        Memo->setPlainText(Memo->toPlainText().left(vouchers::kMemoTextLength));
        Memo->moveCursor(QTextCursor::End);
    });

    TabTortenelem = new QWidget(this);
    TabTortenelem->setObjectName(QStringLiteral("TabTortenelem"));
    TorTree = new QTreeWidget(TabTortenelem);
    TorTree->setObjectName(QStringLiteral("TorTree"));
    TorTree->setHeaderHidden(true);
    TorTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StatusBar = new QStatusBar(TabTortenelem);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    StatusIktato = new QLabel(QStringLiteral("Iktatószám:"), StatusBar);
    StatusIktato->setObjectName(QStringLiteral("StatusIktato"));
    StatusTulajdonos = new QLabel(QStringLiteral("Tulajdonos:"), StatusBar);
    StatusTulajdonos->setObjectName(QStringLiteral("StatusTulajdonos"));
    StatusBar->addWidget(StatusIktato, 1);
    StatusBar->addWidget(StatusTulajdonos, 1);
    auto* history = new QVBoxLayout(TabTortenelem);
    history->addWidget(TorTree, 1);
    history->addWidget(StatusBar);

    TabHivatkozasok = new QWidget(this);
    TabHivatkozasok->setObjectName(QStringLiteral("TabHivatkozasok"));
    XlvHivList = new QTreeWidget(TabHivatkozasok);
    XlvHivList->setObjectName(QStringLiteral("XlvHivList"));
    XlvHivList->setRootIsDecorated(false);
    XlvHivList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    XlvHivList->setSelectionBehavior(QAbstractItemView::SelectRows);
    XlvHivList->setHeaderLabels({QStringLiteral("Azonosító"), QStringLiteral("Doboz"), QStringLiteral("Iktatószám"),
                                 QStringLiteral("Csatoltállomány"), QStringLiteral("Stat")});
    BtnTorol1 = Button(TabHivatkozasok, "BtnTorol1", QStringLiteral("&Törlés"));

    // The page is only made here. It becomes a tab when the derived window names it among the
    // middle pages of AddPages, and the same goes for TabHivatkozasok.
    TabEsemenyek = new TItemEventsPage(this, parent, host_.UserNumber());

    // The derived window has to make this field before the first item is shown, because
    // FrissShared uses it without testing for null.
    iktato = nullptr;
    stat = Choice(this, "stat", StatusTexts());
    stat->setEnabled(false);
    FhStat = Choice(this, "FhStat", host_.UserStatusNames());

    BtnRendben1 = new TBtnRendben(this);
    BtnRendben1->setObjectName(QStringLiteral("BtnRendben1"));
    BtnPardon1 = new TBtnPardon(this);
    BtnPardon1->setObjectName(QStringLiteral("BtnPardon1"));
    // The window is hidden and not destroyed, so it can be shown again. What was typed into the
    // fields is not written to the item here.
    connect(BtnPardon1, &QPushButton::clicked, this, [this] { hide(); });
    connect(BtnTorol1, &QPushButton::clicked, this, [this] { BtnTorol1Click(); });
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int index) { PageControlChange(index); });
    connect(TorTree, &QTreeWidget::currentItemChanged, this, [this] { TorTreeChange(); });
}

TItemPropWindow::~TItemPropWindow() = default;

// The first page must keep index 0, because AfterSave goes back to that index. The memo and
// history pages always come next, and the middle pages follow in the order given.
void TItemPropWindow::AddPages(QWidget* firstPage, const QString& firstTitle,
                               const QList<std::pair<QWidget*, QString>>& middle, TXButton* newReference)
{
    TabAlapadatok = firstPage;
    PageControl->addTab(firstPage, firstTitle);
    PageControl->addTab(TabMemo, QStringLiteral("&Memo"));
    PageControl->addTab(TabTortenelem, QStringLiteral("&Történelem"));
    for (const auto& [page, title] : middle)
        PageControl->addTab(page, title);
    // The layout of the references page waits until now because the button for a new reference
    // belongs to the derived window, while the list and the delete button come from the base
    // constructor.
    auto* references = new QVBoxLayout(TabHivatkozasok);
    references->addWidget(XlvHivList, 1);
    auto* referenceButtons = new QHBoxLayout;
    referenceButtons->addWidget(newReference);
    referenceButtons->addWidget(BtnTorol1);
    referenceButtons->addStretch(1);
    references->addLayout(referenceButtons);
    connect(newReference, &QPushButton::clicked, this, [this] { BtnUjHivClick(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnRendben1);
    buttons->addWidget(BtnPardon1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl, 1);
    layout->addLayout(buttons);
    // Adding the first tab made it the current page, and page_ has to name the page in front:
    // PageControlChange takes it as the page being left and decides from it whether the memo must
    // be saved.
    page_ = 0;
}

// Without a selected box nobody may edit; otherwise the box's jogok must grant the user
// kStatusRight. The answer holds only for the box selected at the moment of the call, so FormShow
// asks again each time it runs.
bool TItemPropWindow::EditAllowed() const
{
    schema::PROFEJ_Record box{};
    return host_.SelectedBox(box) && vouchers::PrmRightAllows(box.jogok, host_.UserNumber(), kStatusRight);
}

void TItemPropWindow::FrissShared(const TItemBlock& block)
{
    const auto& head = block.item.Head();
    itemId_ = head.azon;
    memoId_ = head.memo;
    iktato->SetText(vouchers::FilingNumberText(head, &host_.Data().bProTet2(), &host_.Data().bProFej()));
    // A status beyond the list is shown as no choice, and StoreShared then leaves the byte alone,
    // so a code the list does not know survives a save. With 5 texts, status 4 selects the last
    // one and status 7 selects none. FhStat is handled in the same way.
    stat->setCurrentIndex(head.jelzo < stat->count() ? head.jelzo : -1);
    // The host is asked for the names again for every item. Clearing the list loses the chosen
    // index, so the index is set only after the names are back.
    FhStat->clear();
    FhStat->addItems(host_.UserStatusNames());
    FhStat->setCurrentIndex(head.fhstat < FhStat->count() ? head.fhstat : -1);
    setEnabled(true);
    // Beside the lists the window follows the selection: so do its events.
    if (isVisible())
        TabEsemenyek->ShowItem(itemId_);
}

void TItemPropWindow::StoreShared(TItemBlock& block) const
{
    auto& head = block.item.Head();
    if (stat->currentIndex() >= 0)
        head.jelzo = uint8_t(stat->currentIndex());
    if (FhStat->currentIndex() >= 0)
        head.fhstat = uint8_t(FhStat->currentIndex());
}

void TItemPropWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
    // An item given to a hidden window leaves the events page as it was, because FrissShared fills
    // that page only while the window is visible. This call catches up when the window appears.
    TabEsemenyek->ShowItem(itemId_);
}

// A picker opened from this window can leave another window in front, so the handlers call this
// after the picker has closed, whether or not something was chosen.
void TItemPropWindow::Front()
{
    raise();
    activateWindow();
}

// Runs the action and shows an Exception as an alert; true means that the action ran to its end.
// Exceptions of other types pass through. The field checks return the result as their own answer,
// and the save handlers use it to decide whether to close the window or to put the block back.
bool TItemPropWindow::Guarded(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
    return false;
}

bool TItemPropWindow::PickFile(QString& name)
{
    schema::PROFEJ_Record box{};
    if (!host_.SelectedBox(box))
        return false;
    const TItemBlock* block = host_.SelectedBlock();
    // Without a selected item, or with a block that has no bytes yet, the filing number is passed
    // as 0. The test for empty bytes must come before Head, which reads the item's bytes.
    const int filingNumber = block == nullptr || block->item.bytes.empty() ? 0 : block->item.Head().iktszam;
    bool picked = false;
    Guarded([&] {
        // When this raises, Guarded shows the error and picked stays false, so the caller leaves
        // its file field alone just as after a cancelled choice.
        picked = PickAttachment(host_.StoreWindow(), name, ProcessName(box), -1, filingNumber, box.azon,
                                BoxFolderPath(box.forraskonyvtar, PrgIni().DataDir),
                                BoxFolderPath(box.celkonyvtar, PrgIni().DataDir), this);
    });
    return picked;
}

void TItemPropWindow::AfterSave(const QString& oldFile, const QString& newFile)
{
    // The memo is saved directly because going to page 0 saves it only when the memo page is the
    // one being left. When the first page is already in front, no page change happens at all.
    host_.SaveMemo(Memo);
    PageControl->setCurrentIndex(0);
    host_.ChkFileAttrib(oldFile, newFile);
    host_.RepaintList();
}

// The signal gives only the new index, so page_ remembers which page was in front. Leaving the
// memo page saves the memo; entering the memo, history or references page reads its content from
// the host at that moment. An index without a page gives a null widget, which matches none of the
// pages.
void TItemPropWindow::PageControlChange(int index)
{
    QWidget* left = PageControl->widget(page_);
    page_ = index;
    if (left == TabMemo)
        host_.SaveMemo(Memo);
    QWidget* entered = PageControl->widget(index);
    if (entered == TabMemo)
        host_.LoadMemo(Memo);
    else if (entered == TabTortenelem)
        host_.FillHistoryTree(TorTree);
    else if (entered == TabHivatkozasok)
        host_.FillReferenceList(XlvHivList);
}

void TItemPropWindow::TorTreeChange()
{
    const TPrmHistoryDetails details = host_.TorTreeChange(TorTree->currentItem());
    StatusIktato->setText(QStringLiteral("Iktatószám: ") + details.filingNumber);
    StatusTulajdonos->setText(QStringLiteral("Tulajdonos: ") + details.owner);
}

void TItemPropWindow::BtnUjHivClick()
{
    // A reference starts from the item shown, so without a positive item id there is nothing to
    // attach it to and the chooser is not even opened. A choice of 0 likewise ends without adding
    // anything.
    if (itemId_ <= 0)
        return;
    const int32_t chosen = host_.SelectItemByBox(this);
    if (chosen == 0)
        return;
    host_.AddReference(itemId_, chosen);
    host_.FillReferenceList(XlvHivList);
}

void TItemPropWindow::BtnTorol1Click()
{
    if (XlvHivList->currentItem() == nullptr)
        return;
    host_.RemoveReference(XlvHivList->currentItem());
    // The list is filled again from the host and not edited in place, so it shows the references
    // as the host has them after the removal.
    host_.FillReferenceList(XlvHivList);
}

// ---- the voucher window ----

TBizProp::TBizProp(QWidget* parent, TPrmHost& host)
    : TItemPropWindow(parent, host, QStringLiteral("BizProp"), QStringLiteral("Bizonylat tulajdonságok"))
{
    // The three pages come first because AddPages puts them into tabs and the handlers connected
    // below read FileName, SgBizadat and BtnElokep.
    BuildBasicPage();
    BuildDataPage();
    BuildServicePage();
    BtnUjHiv = Button(TabHivatkozasok, "BtnUjHiv", QStringLiteral("&Uj"));
    AddPages(TabAlapadatok, QStringLiteral("&Alapadatok"),
             {{TabBizadat, QStringLiteral("B&izonylat adatok")}, {TabHivatkozasok, QStringLiteral("&Hivatkozások")},
              {TabSzerviz, QStringLiteral("Szerviz")}, {static_cast<QWidget*>(TabEsemenyek), QStringLiteral("Események")}},
             BtnUjHiv);
    // Shown modally (a new item, "Tulajdonságok") the window closes once the
    // item is stored; beside the lists it stays.
    connect(BtnRendben1, &QPushButton::clicked, this, [this] {
        // SaveItem passes eight blanks as the voucher number, while a save of the voucher data
        // passes the number that SaveVoucherData supplies. If the save raises, Guarded returns
        // false and the window stays open with the entries as typed.
        if (Guarded([this] { SaveItem(QByteArray(8, ' ')); }) && isModal())
            accept();
    });
    // This runs after PageControlChange, which the base constructor connected earlier. The voucher
    // data is read again on entering its page only while the grid is not being edited, so rows not
    // yet saved survive a visit to another page.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int) {
        if (PageControl->currentWidget() == TabBizadat && SgBizadat->editTriggers() == QAbstractItemView::NoEditTriggers)
            LoadVoucherData();
        BtnElokep->setEnabled(!FileName->Text().trimmed().isEmpty());
    });
    resize(560, 460);
    // The placement is loaded after the resize, so that the default size does not overwrite a
    // stored one.
    LoadFormPlacement(this);
}

TBizProp::~TBizProp()
{
    SaveFormPlacement(this);
}

void TBizProp::BuildBasicPage()
{
    TabAlapadatok = new QWidget(this);
    TabAlapadatok->setObjectName(QStringLiteral("TabAlapadatok"));
    QWidget* page = TabAlapadatok;
    bszam = PrmField(page, "bszam", QStringLiteral("Azonosító:"), u's', 40);
    kitol = PrmField(page, "kitol", QStringLiteral("Partner:"), u's', 80);
    kitol->SetDropDownEnabled(true);
    XSpeedButton1 = Button(page, "XSpeedButton1", QStringLiteral("+"));
    XSpeedButton1->setToolTip(QStringLiteral("Új partner"));
    ertek = PrmField(page, "ertek", QStringLiteral("Érték:"), u'n', 0);
    ertek->SetSeparator(true);
    // LoadVoucherData and the sum check in BtnRendbenClick use this same number of decimals, so
    // the item's value and the grid's amounts are shown and compared at one precision.
    ertek->SetValueDec(Sysr().kpkerekit);
    beerk = PrmField(page, "beerk", QStringLiteral("Beérkezés:"), u'y', 0);
    Teljesites = PrmField(page, "Teljesites", QStringLiteral("Teljesités:"), u'y', 0);
    Teljesites->SetDateCenturyEnabled(true);
    Teljesites->SetDateYearEnabled(true);
    Fizetes = PrmField(page, "Fizetes", QStringLiteral("Fizetés:"), u'y', 0);
    Fizetes->SetDateCenturyEnabled(true);
    Fizetes->SetDateYearEnabled(true);
    RgTipus = Choice(page, "RgTipus", VoucherTypeTexts());
    FileName = PrmField(page, "FileName", QStringLiteral("Csatolt álomány:"), u's', 80);
    FileName->SetDropDownEnabled(true);
    iktato = PrmField(page, "iktato", QStringLiteral("Iktatószám:"), u's', 0);
    iktato->setEnabled(false);
    bizonylat = PrmField(page, "bizonylat", QStringLiteral("Bizonylat:"), u's', 0);
    bizonylat->SetDropDownEnabled(true);
    bizonylat->SetEditEnabled(false);

    auto* form = new QFormLayout(page);
    form->addRow(bszam);
    auto* partner = new QHBoxLayout;
    partner->addWidget(kitol, 1);
    partner->addWidget(XSpeedButton1);
    form->addRow(partner);
    form->addRow(ertek);
    form->addRow(beerk);
    form->addRow(Teljesites);
    form->addRow(Fizetes);
    form->addRow(QStringLiteral("Típus:"), RgTipus);
    form->addRow(FileName);
    form->addRow(iktato);
    form->addRow(QStringLiteral("Státusz:"), stat);
    form->addRow(QStringLiteral("Felh. státusz:"), FhStat);
    form->addRow(bizonylat);

    // Entering the partner field forgets the code and payment days of the partner picked earlier,
    // since the name may now be typed over. The drop-down sets both again; until then
    // TeljesitesExit counts 8 days.
    kitol->OnEnter = [this](TCustomSuperIO*) {
        partnerCode_ = QByteArray(6, ' ');
        paymentDays_ = -1;
        return true;
    };
    kitol->OnDropDownClick = [this](TCustomSuperIO*) {
        kitolDropDownClick();
        return true;
    };
    connect(XSpeedButton1, &QPushButton::clicked, this, [this] { XSpeedButton1Click(); });
    bszam->OnExit = [this](TCustomSuperIO*) { return bszamExit(); };
    Teljesites->OnExit = [this](TCustomSuperIO*) { return TeljesitesExit(); };
    FileName->OnDropDownClick = [this](TCustomSuperIO*) {
        FileNameDropDownClick();
        return true;
    };
    auto* voucherPick = new picklists::TCodePick(this, 0, sizeof(schema::BIZFEJ_Record), [this](QWidget* window) {
        auto* list = new TBizfejLis(window);
        list->lista->AssignTopFile(&host_.Data().Bizfej());
        return picklists::TPickList(list->lista);
    });
    // The selected block is asked for when the choice arrives, not when the list is opened. The
    // leading bytes of the chosen record are the voucher key. They change only the block in memory
    // here and reach the file when WriteItem saves that block.
    voucherPick->SetOnChosen([this](const QByteArray& record) {
        TItemBlock* block = host_.SelectedBlock();
        if (block == nullptr || block->Kind() != vouchers::kVoucherItem)
            return;
        std::memcpy(block->item.Head().bizkulcs, record.constData(), vouchers::kVoucherKeyLength);
        bizonylat->SetText(VoucherKeyShownText(block->item.Head().bizkulcs));
    });
    bizonylat->OnDropDownClick = [voucherPick](TCustomSuperIO*) {
        voucherPick->OpenAt(QString());
        return true;
    };
}

void TBizProp::BuildDataPage()
{
    TabBizadat = new QWidget(this);
    TabBizadat->setObjectName(QStringLiteral("TabBizadat"));
    SgBizadat = new QTableWidget(1, 4, TabBizadat);
    SgBizadat->setObjectName(QStringLiteral("SgBizadat"));
    SgBizadat->setHorizontalHeaderLabels(
        {QStringLiteral("Munkaszám"), QStringLiteral("Cikk"), QStringLiteral("Érték"), QStringLiteral("Megjegyzés")});
    const int widths[] = {120, 80, 100, 200};
    for (int column = 0; column < 4; ++column)
        SgBizadat->setColumnWidth(column, widths[column]);
    SgBizadat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SgBizadat->setItemDelegateForColumn(
        kNoteColumn, new TNoteDelegate(FileLines(PrgIni().DataDir + QStringLiteral("FKVMEGJ.INI"), true), SgBizadat));
    sioDev = PrmField(TabBizadat, "sioDev", QStringLiteral("Deviza:"), u's', 3);
    // The entry of three blanks lets the user choose no currency. LoadVoucherData shows the same
    // blanks when the stored data has none, and saving trims them to an empty text.
    QStringList currencies{QStringLiteral("   ")};
    currencies << FileLines(PrgIni().ProgramDir + QStringLiteral("DEVIZA.DAT"), false);
    sioDev->SetItems(currencies);
    sioDev->SetDropDownEnabled(true);
    BtnUj2 = Button(TabBizadat, "BtnUj2", QStringLiteral("&Uj"));
    BtnUj2->setShortcut(Qt::Key_F1);
    BtnModos1 = Button(TabBizadat, "BtnModos1", QStringLiteral("&Módosít"));
    BtnModos1->setShortcut(Qt::Key_F2);
    BtnLista = Button(TabBizadat, "BtnLista", QStringLiteral("&Lista"));
    BtnLista->setShortcut(Qt::Key_F6);
    BtnTorol = Button(TabBizadat, "BtnTorol", QStringLiteral("&Törlés"));
    BtnTorol->setShortcut(Qt::Key_F3);
    BtnRendben = Button(TabBizadat, "BtnRendben", QStringLiteral("&Rendben"));
    BtnRendben->setShortcut(Qt::Key_F10);
    BtnPardon = Button(TabBizadat, "BtnPardon", QStringLiteral("&Pardon"));
    BtnElokep = Button(TabBizadat, "BtnElokep", QStringLiteral("Csatolt áll."));
    BruttoNetto = Button(TabBizadat, "BruttoNetto", QStringLiteral("Bruttósít"));

    auto* buttons = new QHBoxLayout;
    for (TXButton* button : {BtnUj2, BtnModos1, BtnLista, BtnTorol, BtnRendben, BtnPardon, BtnElokep, BruttoNetto})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(TabBizadat);
    layout->addWidget(SgBizadat, 1);
    layout->addWidget(sioDev);
    layout->addLayout(buttons);
    // This must follow the creation of the buttons and of sioDev, because it switches them
    // together with the grid.
    SetGridEditing(false);

    connect(BtnUj2, &QPushButton::clicked, this, [this] { BtnUj2Click(); });
    connect(BtnModos1, &QPushButton::clicked, this, [this] { BtnModos1Click(); });
    connect(BtnLista, &QPushButton::clicked, this, [this] { BtnListaClick(); });
    connect(BtnTorol, &QPushButton::clicked, this, [this] { BtnTorolClick(); });
    connect(BtnRendben, &QPushButton::clicked, this, [this] { BtnRendbenClick(); });
    connect(BtnPardon, &QPushButton::clicked, this, [this] { BtnPardonClick(); });
    connect(BruttoNetto, &QPushButton::clicked, this, [this] { BruttoNettoClick(); });
    connect(BtnElokep, &QPushButton::clicked, this, [this] { FileNameDropDownClick(); });
    // The two named arguments are the cell being left, not the one entered. A row of -1 means that
    // no cell was current before, and while the grid is read-only there is nothing new to check.
    connect(SgBizadat, &QTableWidget::currentCellChanged, this, [this](int, int, int row, int column) {
        if (row < 0 || SgBizadat->editTriggers() == QAbstractItemView::NoEditTriggers || CheckDataCell(row, column))
            return;
        // A code that is not accepted keeps the user in its cell.
        QTimer::singleShot(0, SgBizadat, [this, row, column] { SgBizadat->setCurrentCell(row, column); });
    });
}

void TBizProp::BuildServicePage()
{
    TabSzerviz = new QWidget(this);
    TabSzerviz->setObjectName(QStringLiteral("TabSzerviz"));
    auto* form = new QFormLayout(TabSzerviz);
    const char* const names[] = {"SzDoboz", "SzTipus", "SzEazon", "SzStat", "SzBeerk", "SzHonnan",
                                 "SzMemo", "SzIktato", "SzKuldDatum", "SzKuldHely"};
    const char* const captions[] = {"Doboz azon:", "Típus:", "Egyedi azon.:", "Státusz:", "Beérk. dátum:",
                                    "Honnan:", "Memo azon.:", "Iktatószám:", "Küld. dátum.:", "Küld. helye.:"};
    // Szerviz receives the fields in the order of names, and FillService writes its values by the
    // same index, so the names, the captions and those values must be kept in step.
    for (int i = 0; i < 10; ++i) {
        TSuperIO* field = PrmField(TabSzerviz, names[i], QString::fromUtf8(captions[i]), u's', 0);
        field->setEnabled(false);
        Szerviz << field;
        form->addRow(field);
    }
    GumiKulcs = Choice(TabSzerviz, "GumiKulcs", {});
    // Row 8 places the combo between SzIktato, the eighth field, and SzKuldDatum. It is not added
    // to Szerviz, so the indexes used by FillService do not shift.
    form->insertRow(8, QStringLiteral("Gumi kulcs:"), GumiKulcs);
}

void TBizProp::FormShow()
{
    const int service = PageControl->indexOf(TabSzerviz);
    // The service page, which shows the raw numbers of the item's head, is visible only to user
    // number 0.
    PageControl->setTabVisible(service, host_.UserNumber() == 0);
    const bool allowed = EditAllowed();
    // This switches every direct child of the page at once, including stat and FhStat: they were
    // made with the window as parent but moved to the page when its layout took them. The fields
    // that must stay disabled are therefore set after this loop; before it they would be enabled
    // again.
    for (QWidget* control : TabAlapadatok->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->setEnabled(allowed);
    iktato->setEnabled(false);
    stat->setEnabled(false);
    bizonylat->setEnabled(allowed);
    schema::PROFEJ_Record box{};
    // In a box whose lezart is 0 the voucher type stays fixed even for a user who may edit the
    // other fields.
    if (host_.SelectedBox(box) && box.lezart == 0)
        RgTipus->setEnabled(false);
    Memo->setReadOnly(!allowed);
    // The handlers that start editing or save the voucher data test this flag themselves and do
    // not rely on the state of their buttons.
    voucherDataAllowed_ = allowed;
    BtnUj2->setEnabled(allowed);
    BtnModos1->setEnabled(allowed);
    // Losing the right also ends an edit in progress, for instance when the selection moves to a
    // box where the user may only read.
    if (!allowed)
        SetGridEditing(false);
    shownFile_ = FileName->Text();
}

void TBizProp::Friss(TItemBlock& block)
{
    // The cast below is valid only for the layout of a voucher item. A block of another kind
    // leaves the window showing what it had.
    if (block.Kind() != vouchers::kVoucherItem)
        return;
    const auto& voucher = *reinterpret_cast<const vouchers::TVoucherItem*>(block.item.bytes.data());
    FrissShared(block);
    bszam->SetText(ItemText(voucher.bszam));
    kitol->SetText(ItemText(voucher.kitol));
    ertek->SetAsDouble(voucher.ertek);
    beerk->SetDate3(Date3{voucher.head.datum[0], voucher.head.datum[1], voucher.head.datum[2]});
    Teljesites->SetDate(Date4(voucher.teljesites));
    Fizetes->SetDate(Date4(voucher.fizetes));
    RgTipus->setCurrentIndex(voucher.btip < RgTipus->count() ? voucher.btip : -1);
    FileName->SetText(ItemText(voucher.filename));
    bizonylat->SetText(VoucherKeyShownText(voucher.head.bizkulcs));
    // This replaces the grid's content and ends its edit mode, so rows typed but not saved do not
    // carry over to the next item.
    LoadVoucherData();
    FillService(block);
    TRowTextSources sources{&host_.Data().bProTet2(), &host_.Data().bProFej(), host_.Tables().Prolog(),
                            host_.UserStatusNames(), ExcludedBoxLines(), host_.UserNumber()};
    // The row in the list is written from the same block as the fields, so the list and the window
    // show the same item after a save as well.
    FillItemRow(block, host_.CurrentList(), sources);
    BtnElokep->setEnabled(!FileName->Text().trimmed().isEmpty());
    // The selection may have moved to a box of other rights while shown.
    FormShow();
}

void TBizProp::FillService(const TItemBlock& block)
{
    const auto& head = block.item.Head();
    // The array needs one entry for each field in Szerviz, in the order in which BuildServicePage
    // made them. The last two fields, SzKuldDatum and SzKuldHely, are left blank.
    const QString values[] = {QString::number(head.folyamat), QString::number(head.tipus), QString::number(head.azon),
                              QString::number(head.jelzo),
                              TPrfStdDates::Datum3ToStr(Date3{head.datum[0], head.datum[1], head.datum[2]}),
                              QString::number(head.tovabb), QString::number(head.memo), QString::number(head.iktszam),
                              QString(), QString()};
    for (int i = 0; i < Szerviz.size(); ++i)
        Szerviz[i]->SetText(values[i]);
    GumiKulcs->clear();
    GumiKulcs->addItem(FromCp1250(QByteArrayView(reinterpret_cast<const char*>(head.bizkulcs), sizeof head.bizkulcs)));
    GumiKulcs->setCurrentIndex(0);
}

void TBizProp::kitolDropDownClick()
{
    TPrmPartnerChoice choice;
    const bool chosen = host_.PickPartner(this, choice);
    Front();
    if (!chosen)
        return;
    kitol->SetText(choice.name);
    // The code is brought to exactly six bytes: a code of two bytes gets four blanks after it, and
    // one of eight loses its last two. Six blanks stand for no partner, as the field's OnEnter
    // sets them.
    partnerCode_ = choice.code.leftJustified(6, ' ', true);
    paymentDays_ = choice.paymentDays;
}

void TBizProp::XSpeedButton1Click()
{
    const QString name = host_.NewPartner(this);
    Front();
    if (!name.isEmpty())
        kitol->SetText(name);
}

// The field's exit handler gets false when CheckVoucherNumberChars raises, after Guarded has shown
// the reason.
bool TBizProp::bszamExit()
{
    return Guarded([this] { vouchers::CheckVoucherNumberChars(bszam->Text()); });
}

bool TBizProp::TeljesitesExit()
{
    PackedDate date = Teljesites->GetDate();
    // With no month or day there is nothing to count from. The due date then stays as it is, and
    // the field may still be left.
    if (date.Month == 0 || date.Day == 0)
        return true;
    // The partner's own days count only when a partner code is known and the days are not
    // negative, so 0 is a valid term. A partner picked with 30 days gives 30; once the name field
    // has been entered again, the code is blank and the term is 8.
    const int days = partnerCode_.trimmed().isEmpty() || paymentDays_ < 0 ? 8 : paymentDays_;
    AddCalendarDays(host_.YearCalendar(), date.Century, date.Year, date.Month, date.Day, days, false);
    // Each exit with a full date sets the due date again, also over one typed by hand.
    Fizetes->SetDate(date);
    return true;
}

// Serves both the file field's drop-down and the BtnElokep button on the voucher data page. The
// current name goes in as the starting value, and the field changes only when a file was picked.
void TBizProp::FileNameDropDownClick()
{
    QString name = FileName->Text();
    const bool picked = PickFile(name);
    Front();
    if (picked)
        FileName->SetText(name);
}

void TBizProp::SaveItem(const QByteArray& voucherNumber)
{
    TItemBlock* block = host_.SelectedBlock();
    if (block == nullptr || block->Kind() != vouchers::kVoucherItem)
        return;
    // A new item had no file before: the one it files is marked.
    const QString oldFile =
        block->position == 0
            ? QString()
            : ItemText(reinterpret_cast<const vouchers::TVoucherItem*>(block->item.bytes.data())->filename);
    // WriteItem changes the block's bytes before it saves them, so the copy has to be taken before
    // that call.
    const TItemBlock before = *block;
    try {
        WriteItem(*block, voucherNumber);
    } catch (...) {
        // Nothing was written: the row keeps the item as it is stored.
        *block = before;
        // Passing the exception on lets the caller's Guarded show it and keeps a modal window
        // open. Friss is not reached, so the fields still hold what the user typed.
        throw;
    }
    // The new file name is read from the field before Friss fills the fields again. The old name
    // had to be taken from the block before WriteItem replaced it.
    AfterSave(oldFile, FileName->Text().trimmed());
    Friss(*block);
}

// Copies the fields into the block and saves it. An exception can leave the block half changed, so
// a caller must hold a copy to put back, as SaveItem and BtnRendbenClick do. The block must be a
// voucher item; the callers test that, not this method.
void TBizProp::WriteItem(TItemBlock& block, const QByteArray& voucherNumber)
{
    auto& voucher = *reinterpret_cast<vouchers::TVoucherItem*>(block.item.bytes.data());
    SetItemText(voucher.kitol, kitol->Text().trimmed());
    SetItemText(voucher.bszam, bszam->Text().trimmed());
    voucher.ertek = ertek->GetAsDouble();
    const PackedDate fulfilment = Teljesites->GetDate();
    // The counterpart of Date4: the packed date goes back into the record as plain bytes.
    std::memcpy(voucher.teljesites, &fulfilment, sizeof voucher.teljesites);
    const PackedDate due = Fizetes->GetDate();
    std::memcpy(voucher.fizetes, &due, sizeof voucher.fizetes);
    const Date3 arrival = beerk->GetDate3();
    std::memcpy(voucher.head.datum, &arrival, sizeof voucher.head.datum);
    StoreShared(block);
    // No choice in the type list is stored as type 15.
    voucher.btip = RgTipus->currentIndex() >= 0 ? uint8_t(RgTipus->currentIndex()) : uint8_t(15);
    SetItemText(voucher.filename, FileName->Text().trimmed());
    // The key is set before SaveItemRecord so that it goes into the file with the rest of the
    // item.
    SetDataVoucherKey(&host_.Data().Bizfej(), voucher, voucherNumber);
    TPrMD& data = host_.Data();
    SaveItemRecord(&data.bProFej(), &data.bProTet(), host_.Tables().Prolog(), block, host_.UserNumber());
}

// ---- voucher data ----

TVoucherDataFiles TBizProp::DataFiles()
{
    return {&host_.Data().Bizfej(), &host_.Data().Biztet(), host_.Tables().Bizdev()};
}

// The grid's edit triggers are the only mark of edit mode; the page change, the cell check and
// BtnUj2Click all read the mode from them. BtnUj2 and BtnModos1 are left out of the loop because
// they are the way into editing, and FormShow sets them by the user's right.
void TBizProp::SetGridEditing(bool editing)
{
    SgBizadat->setEditTriggers(editing ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
    for (QWidget* control : std::initializer_list<QWidget*>{BtnLista, BtnTorol, BtnRendben, BtnPardon, sioDev})
        control->setEnabled(editing);
}

void TBizProp::LoadVoucherData()
{
    // Going down to no rows drops the cells of the previous item, and the one row added back is
    // empty and ready for typing.
    SgBizadat->setRowCount(0);
    SgBizadat->setRowCount(1);
    SetGridEditing(false);
    sioDev->SetText(QStringLiteral("   "));
    TItemBlock* block = host_.SelectedBlock();
    TVoucherData data;
    // The kind is tested before the cast, and data is read only after a successful load. The
    // namespace is written out because this method hides the free function of the same name. When
    // there is nothing to load, the grid keeps its empty row and the partner code becomes six
    // blanks.
    if (block == nullptr || block->Kind() != vouchers::kVoucherItem
        || !processes::LoadVoucherData(DataFiles(), reinterpret_cast<const vouchers::TVoucherItem*>(block->item.bytes.data())->bizadat,
                            data)) {
        partnerCode_ = QByteArray(6, ' ');
        return;
    }
    partnerCode_ = data.partner;
    if (!data.currency.isEmpty())
        sioDev->SetText(data.currency);
    // Data without rows still gets one empty row, the same as an item without data.
    SgBizadat->setRowCount(std::max<int>(1, int(data.rows.size())));
    const int decimals = Sysr().kpkerekit;
    for (int row = 0; row < int(data.rows.size()); ++row) {
        const TVoucherDataRow& line = data.rows[size_t(row)];
        const QString texts[] = {line.jobNumber, line.article, TPrfStdNumbers::FloatToFixed(line.amount, decimals),
                                 line.note};
        for (int column = 0; column < 4; ++column)
            SgBizadat->setItem(row, column, new QTableWidgetItem(texts[column]));
        SgBizadat->item(row, kAmountColumn)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

// A cell that was never filled has no item and counts as an empty text. Rows are returned without
// exception, blank ones too, and BtnRendbenClick passes them through TrimVoucherDataRows before
// checking the sum.
std::vector<TVoucherDataRow> TBizProp::GridRows() const
{
    std::vector<TVoucherDataRow> rows;
    const auto text = [this](int row, int column) {
        const QTableWidgetItem* item = SgBizadat->item(row, column);
        return item != nullptr ? item->text() : QString();
    };
    for (int row = 0; row < SgBizadat->rowCount(); ++row)
        rows.push_back({text(row, kJobColumn).trimmed(), text(row, kArticleColumn).trimmed(),
                        TPrfStdNumbers::StrToNum(text(row, kAmountColumn)), text(row, kNoteColumn).left(40)});
    return rows;
}

void TBizProp::BtnModos1Click()
{
    if (voucherDataAllowed_)
        SetGridEditing(true);
}

void TBizProp::BtnUj2Click()
{
    if (!voucherDataAllowed_)
        return;
    if (SgBizadat->editTriggers() == QAbstractItemView::NoEditTriggers)
        SetGridEditing(true);
    // Only the first row is tested: while it is blank, the new entry goes there and no row is
    // added. Otherwise the new row comes below the current one, so current row 2 gives row 3, and
    // no current row gives row 1.
    bool anyText = false;
    for (int column = 0; column < 4; ++column) {
        const QTableWidgetItem* item = SgBizadat->item(0, column);
        anyText = anyText || (item != nullptr && !item->text().trimmed().isEmpty());
    }
    if (anyText) {
        const int row = std::max(0, SgBizadat->currentRow()) + 1;
        SgBizadat->insertRow(row);
        SgBizadat->setCurrentCell(row, kJobColumn);
    }
}

void TBizProp::BtnTorolClick()
{
    const int row = SgBizadat->currentRow();
    if (row < 0)
        return;
    SgBizadat->removeRow(row);
    // Removing the last row would leave no cell to type in, so an empty one takes its place.
    if (SgBizadat->rowCount() == 0)
        SgBizadat->setRowCount(1);
}

void TBizProp::BtnPardonClick()
{
    // The stored data is read again, which replaces the rows and the currency typed since the last
    // save.
    LoadVoucherData();
    for (QWidget* control : std::initializer_list<QWidget*>{BtnLista, BtnTorol, BtnRendben, BtnPardon, sioDev})
        control->setEnabled(true);
}

// True lets the user leave the cell. Empty cells and the amount and note columns pass without a
// lookup; a job number or article code is looked up, and a refusal is shown by Guarded.
bool TBizProp::CheckDataCell(int row, int column)
{
    const QTableWidgetItem* item = SgBizadat->item(row, column);
    const QString code = item != nullptr ? item->text().trimmed() : QString();
    if (code.isEmpty() || (column != kJobColumn && column != kArticleColumn))
        return true;
    return Guarded([&] {
        if (column == kJobColumn) {
            schema::MUSZAM_Record job{};
            host_.Tables().FindMuszam(code, &job);
            // The record starts zeroed, so a lookup that returns without filling it is refused
            // here just like a job whose stat is 0.
            if (job.stat == 0)
                throw EBorvikaException(Tr(QStringLiteral("rsMuszamErvenytelen=Érvénytelen munkaszám!")) + u' ' + code);
        } else {
            schema::CTORZS_Record article{};
            // The article's record is not examined, so only an exception from the lookup refuses
            // the code.
            host_.Tables().FindCtorzs(code, &article);
        }
    });
}

void TBizProp::BtnListaClick()
{
    const int row = std::max(0, SgBizadat->currentRow());
    const int column = SgBizadat->currentColumn();
    // The row is captured by value, so the chosen code goes to the row from which the list was
    // opened, even if another cell is current by the time of the choice.
    const auto put = [this, row](int at, const QString& code) {
        SgBizadat->setItem(row, at, new QTableWidgetItem(code));
    };
    if (column == kJobColumn) {
        QString code = SgBizadat->item(row, kJobColumn) != nullptr ? SgBizadat->item(row, kJobColumn)->text() : QString();
        const TJobNumberPicker& picker = JobNumberPicker();
        // With editmuszam set and a picker registered, that picker replaces the list of jobs. It
        // gets the cell's text as its start and returns the choice in the same variable; when it
        // returns false, the cell keeps its text.
        if (Sysr().editmuszam && picker) {
            if (picker(this, host_.Tables().Muszam(), code))
                put(kJobColumn, code);
            return;
        }
        auto* pick = picklists::TCodePick::Jobs(this, host_.Tables());
        pick->SetOnChosen([pick, put](const QByteArray& record) { put(kJobColumn, pick->Code(record)); });
        pick->OpenAt(code.trimmed());
        return;
    }
    // The article list also opens from the amount column, but its code always goes into the
    // article column. The note column has no list here, and neither has a grid without a current
    // cell.
    if (column != kArticleColumn && column != kAmountColumn)
        return;
    auto* pick = new picklists::TCodePick(this, 8, sizeof(schema::CTORZS_Record), [this](QWidget* window) {
        auto* list = new TCikkLista(window, host_.Tables());
        return picklists::TPickList(list->lista, [list](void* record) { list->Execute(record); });
    });
    pick->SetOnChosen([pick, put](const QByteArray& record) { put(kArticleColumn, pick->Code(record)); });
    pick->OpenAt(QString());
}

void TBizProp::BruttoNettoClick()
{
    const int row = SgBizadat->currentRow();
    if (row < 0 || SgBizadat->item(row, kArticleColumn) == nullptr)
        return;
    Guarded([&] {
        schema::CTORZS_Record article{};
        host_.Tables().FindCtorzs(SgBizadat->item(row, kArticleColumn)->text().trimmed(), &article);
        const QTableWidgetItem* amountItem = SgBizadat->item(row, kAmountColumn);
        const double amount = amountItem != nullptr ? TPrfStdNumbers::StrToNum(amountItem->text()) : 0;
        // The article's afa is a percentage added to the amount: 200 with an afa of 25 becomes 200
        // + 200 * 25 / 100 = 250. A missing amount cell counts as 0, and if the article lookup
        // raises, the amount stays as it was.
        const double gross = amount + amount * article.afa / 100;
        const int decimals = Sysr().kpartiz;
        SgBizadat->setItem(row, kAmountColumn,
                           new QTableWidgetItem(TPrfStdNumbers::FloatToFixed(TPrfStdNumbers::RoundTo(gross, decimals),
                                                                             decimals)));
    });
}

void TBizProp::BtnRendbenClick()
{
    if (!voucherDataAllowed_)
        return;
    for (QWidget* control : std::initializer_list<QWidget*>{BtnLista, BtnTorol, BtnRendben, BtnPardon, sioDev})
        control->setEnabled(false);
    TItemBlock* block = host_.SelectedBlock();
    if (block == nullptr || block->Kind() != vouchers::kVoucherItem)
        return;
    std::vector<TVoucherDataRow> rows = GridRows();
    if (!TrimVoucherDataRows(rows))
        return;
    const int decimals = Sysr().kpkerekit;
    const double value = ertek->GetAsDouble();
    // The check compares the rows with the value now in the field, not with the stored one. It
    // comes before any write, so a message leaves both the block and the files untouched.
    const TVoucherDataMismatch mismatch =
        CheckVoucherDataSum(rows, value, TPrfStdNumbers::FloatToNumStr(value, decimals), decimals);
    if (!mismatch.message.isEmpty()) {
        PrfStd().Alert(mismatch.message, mismatch.detail);
        return;
    }
    TVoucherData data{partnerCode_, sioDev->Text().trimmed(), rows};
    uint8_t key[vouchers::kVoucherKeyLength];
    // The key is copied out of the block because WriteItem changes the block's bytes while
    // SaveVoucherData is still running; a pointer into the block would not keep the old key.
    std::memcpy(key, reinterpret_cast<const vouchers::TVoucherItem*>(block->item.bytes.data())->bizadat, sizeof key);
    const TItemBlock before = *block;
    const QString oldFile =
        before.position == 0 ? QString()
                             : ItemText(reinterpret_cast<const vouchers::TVoucherItem*>(before.item.bytes.data())->filename);
    const bool saved = Guarded([&] {
        // WriteItem runs inside SaveVoucherData, with the voucher number supplied there. An
        // exception from the voucher data or from the item record therefore ends in the same
        // place, and both are undone in the window by the branch below.
        SaveVoucherData(DataFiles(), key, data, [&](const QByteArray& number) { WriteItem(*block, number); });
    });
    if (!saved) {
        // The files are as they were stored; so is the row.
        *block = before;
        // The block has to be restored first, because this reads the data key from the selected
        // block to fill the grid.
        LoadVoucherData();
        return;
    }
    AfterSave(oldFile, FileName->Text().trimmed());
    // Friss loads the fields and the grid from the saved item, which also takes the grid out of
    // edit mode.
    Friss(*block);
}

} // namespace processes
