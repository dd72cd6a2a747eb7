/*
 * Shows the article master in a paged list and hands the caller the stored record of the chosen
 * article. The tabs switch between the list, the user fields, a free search and a group tree;
 * search and tree lead back to the list through PositionOn. Tab, price type and warehouse are kept
 * in params_, which the row filter gets with each row, so a change to them takes effect on the
 * shown rows through Refill. BuildForm restores the saved tab and price type, and the destructor
 * saves them.
 */
#include "app/picklists/articles/TCikkLista.h"

#include "app/picklists/articleinfo/TCikkInfo.h"
#include "app/picklists/articles/TBorvikaCom.h"
#include "app/picklists/articles/TRaktLis.h"
#include "app/search/TCikkIndex.h"
#include "base/containers/TAlignGroup.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/grids/PickListProtocol.h"
#include "base/grids/TXListView.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"
#include "base/userfields/TUserForm.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Depth counts from 0 at a root, so groups at depths 0 to 20 are read and depth 21 is taken for a
// cycle.
constexpr int MaxGroupDepth = 20;
// Grid columns of the stock and the reserved quantity.
constexpr int StockColumn = 2;
constexpr int ReservedColumn = 3;

// The values are the indexes of the pages in pages_, so BuildForm must add the pages in this
// order. The first three tabs share pgList, which is why a tab index can't serve as a page index.
enum TPage { pgList = 0, pgUser = 1, pgSearch = 2, pgTree = 3 };

#pragma pack(push, 1)
// The block that SaveToReg and LoadFromReg exchange with the saved settings. Packing keeps it at 4
// + 1 = 5 bytes; with default alignment it would usually grow to 8, and the static_assert guards
// the size.
struct TPlacementData {
    int32_t Tab;
    uint8_t PriceType;
};
#pragma pack(pop)
static_assert(sizeof(TPlacementData) == 5);

QString Text(const char* bytes, int length)
{
    return TPrfStd::FromDbText(QByteArrayView(bytes, length)).trimmed();
}

// A text field of a search row that may be zero-filled.
QString ZeroEndedText(const char* bytes, int length)
{
    // qstrnlen returns the full length when the field holds no zero byte, so a completely filled
    // field is read whole and not beyond its end. A 50-byte field with "ABC" and zeros after it
    // gives length 3.
    return Text(bytes, static_cast<int>(qstrnlen(bytes, static_cast<size_t>(length))));
}

}  // namespace

TCikkLista::TCikkLista(QWidget* owner, TTopMan& topMan) : QDialog(owner), topMan_(topMan)
{
    files_.Specar = topMan_.Specar();
    files_.Foglal = topMan_.Foglal();
    files_.Szalit = topMan_.Szalit();
    files_.Ugyfel = topMan_.Ugyfel();
    files_.Akeszl = topMan_.Akeszl();
    files_.Ctkieg = topMan_.Ctkieg();
    files_.Engtip = topMan_.Engtip();
    files_.Vevokx = topMan_.Vevokx();
    files_.Deviza = topMan_.Deviza();
    BuildForm();
    // The special-price lookup reads articles by key: a cursor of its own,
    // opened after the list's, so that the list's walk keeps its place.
    topMan_.ForceNew = true;
    files_.Ctorzs = topMan_.Ctorzs();
}

// Builds the plain form first and then adds the parts that need a warehouse file, so raktLis_ and
// cikkInfo_ are null in a form made by the constructor alone. The form is a Qt child of owner;
// with a null owner the caller has to delete it.
TCikkLista* TCikkLista::CreateWithStock(QWidget* owner, TTopMan& topMan, TTopFile* warehouseFile,
                                        TCtkiegx* extension, bool loadInBackground)
{
    auto* form = new TCikkLista(owner, topMan);
    form->params_.Extension = extension;
    form->raktLis_ = new TRaktLis(form, warehouseFile);
    form->cikkInfo_ = new TCikkInfo({form, extension, form->BtnLista, loadInBackground});
    form->BtnLista->setVisible(true);
    connect(form->BtnLista, &QAbstractButton::clicked, form, &TCikkLista::BtnListaClick);
    return form;
}

TCikkLista::~TCikkLista()
{
    // Closed while the information window still loads: its loader stops
    // before the next article.
    if (cikkInfo_ != nullptr && cikkInfo_->Loading())
        cikkInfo_->TerminateLoading();
    // The child widgets can still be read here, because Qt deletes them in the base class
    // destructor, after this body has run.
    const TPlacementData data{KeszletTab->currentIndex(), static_cast<uint8_t>(artipus->currentIndex())};
    lista->SaveToReg(&data, sizeof data);
}

// Creates the controls, ties them to the list and only then restores the saved state. It runs
// once, from the constructor, before files_.Ctorzs is set.
void TCikkLista::BuildForm()
{
    setObjectName(QStringLiteral("Cikklista"));
    setWindowTitle(QStringLiteral("Cikklista"));
    resize(640, 440);
    auto* layout = new QVBoxLayout(this);

    KeszletTab = new QTabBar(this);
    KeszletTab->setObjectName(QStringLiteral("KeszletTab"));
    // KeszletTabChange compares the tab index with the ct constants, so the captions must stay in
    // the order of those constants.
    for (const char* caption : {"&Normál lista", "Ké&szletes lista", "F&oglalt készletek",
                                "&Felhasználói adatok", "Sz&abad keresés", "&Cikktörzsfa"})
        KeszletTab->addTab(QString::fromUtf8(caption));
    KeszletTab->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* menu = new QMenu(this);
    menu->addAction(QStringLiteral("Raktár"), this, &TCikkLista::MnuRaktarClick);
    connect(KeszletTab, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& at) { menu->popup(KeszletTab->mapToGlobal(at)); });
    layout->addWidget(KeszletTab);

    pages_ = new QStackedWidget(this);
    layout->addWidget(pages_, 1);

    auto* listPage = new QWidget(pages_);
    auto* listLayout = new QVBoxLayout(listPage);
    listLayout->setContentsMargins(0, 0, 0, 0);
    lista = new TCikkBlstd(listPage);
    lista->setObjectName(QStringLiteral("lista"));
    lista->RecLeir.Name = QStringLiteral("Tétel törzs lista");
    lista->FileName = QStringLiteral("CTORZS.BDT");
    lista->FilterOptions = TLstd::foFilter | TLstd::foHipos | TLstd::foSelected;
    lista->AutoClose = true;
    listLayout->addWidget(lista, 1);
    StatusBar1 = new TPanelBar(1, listPage);
    StatusBar2 = new TPanelBar(2, listPage);
    listLayout->addWidget(StatusBar1);
    listLayout->addWidget(StatusBar2);
    // Without a stored layout the vector is empty rather than missing, and params_ can point to it
    // either way.
    statusBarLayout_ = LoadStatusBarLayout(QStringLiteral("[Cikk segédlista]"), listPage).value_or(
        std::vector<TStatusBarPanel>{});
    pages_->addWidget(listPage);

    UserForm = new TUserForm(pages_);
    UserForm->setObjectName(QStringLiteral("UserForm"));
    UserForm->TopMan = &topMan_;
    pages_->addWidget(UserForm);

    searchPage_ = new QWidget(pages_);
    auto* searchLayout = new QVBoxLayout(searchPage_);
    auto* findRow = new QHBoxLayout;
    auto* findLabel = new QLabel(QStringLiteral("Keresendő s&zöveg:"), searchPage_);
    edFind = new QLineEdit(searchPage_);
    findLabel->setBuddy(edFind);
    btnFind = new QPushButton(QStringLiteral("&Keresés"), searchPage_);
    findRow->addWidget(findLabel);
    findRow->addWidget(edFind, 1);
    findRow->addWidget(btnFind);
    searchLayout->addLayout(findRow);
    List = new TXListView(searchPage_);
    List->setObjectName(QStringLiteral("List"));
    // The list holds no rows of its own: it asks OnData for the texts of a row, which come
    // straight from the current results of the index.
    List->SetOwnerData(true);
    for (const char* caption : {"Kód", "Idegenkód", "Cikknév", "Muszaki leró adat", "Szállítói cikkód",
                                "Szállítói név"})
        List->AddColumn(QString::fromUtf8(caption), 100);
    List->OnData = [this](int row, TXListDataItem& item) {
        // A row may be asked for before the first search has made an index, or beyond the end of a
        // shorter new result; the item then stays blank.
        if (index_ == nullptr || row < 0 || row >= index_->Results().size())
            return;
        const TIndexResult& result = index_->Results()[row];
        const TCikkIndexRow& found = TCikkIndex::Row(result);
        item.Caption = Text(found.Code, sizeof found.Code);
        item.SubItems = TXListView::JoinSubItems(
            {Text(found.ForeignCode, sizeof found.ForeignCode), result.Caption,
             ZeroEndedText(found.Description, sizeof found.Description),
             Text(found.SupplierCode, sizeof found.SupplierCode), Text(found.SupplierName, sizeof found.SupplierName)});
    };
    List->OnDataFind = [this](const QString& text, int start) { return ListDataFind(text, start); };
    searchLayout->addWidget(List, 1);
    auto* searchButtons = new QHBoxLayout;
    auto* okSearch = new TBtnRendben(searchPage_);
    okSearch->setObjectName(QStringLiteral("BtnRendbenS"));
    auto* help = new QPushButton(QStringLiteral("Súgó"), searchPage_);
    searchButtons->addWidget(okSearch);
    searchButtons->addWidget(help);
    searchLayout->addLayout(searchButtons);
    pages_->addWidget(searchPage_);
    connect(btnFind, &QPushButton::clicked, this, &TCikkLista::btnFindClick);
    // Enter with an empty search box does nothing, while the search button passes even an empty
    // text on to the index.
    connect(edFind, &QLineEdit::returnPressed, this, [this] {
        if (!edFind->text().isEmpty())
            btnFindClick();
    });
    connect(List->selectionModel(), &QItemSelectionModel::currentChanged, this, &TCikkLista::ListChange);
    connect(List, &QAbstractItemView::doubleClicked, this, &TCikkLista::ListDblClick);
    // The search page has its own OK button because the common button row is hidden there. It
    // confirms the row of the article list, which ListChange has already moved to the selected
    // result.
    connect(okSearch, &QAbstractButton::clicked, this, [this] { lista->BtnRendbenClick(); });

    CtorzsTree = new QTreeWidget(pages_);
    CtorzsTree->setObjectName(QStringLiteral("CtorzsTree"));
    CtorzsTree->setHeaderLabels({QStringLiteral("Csoport"), QStringLiteral("Kód"), QStringLiteral("Megnevezés")});
    connect(CtorzsTree, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { CtorzsTreeDblClick(item); });
    pages_->addWidget(CtorzsTree);

    buttons_ = new TAlignGroup(this);
    auto* buttonRow = new QHBoxLayout(buttons_);
    auto* orderLabel = new QLabel(QStringLiteral("Sorren&d:"), buttons_);
    BoxSorrend = new QComboBox(buttons_);
    BoxSorrend->setObjectName(QStringLiteral("BoxSorrend"));
    orderLabel->setBuddy(BoxSorrend);
    auto* priceLabel = new QLabel(QStringLiteral("Ártíp&us:"), buttons_);
    artipus = new QComboBox(buttons_);
    artipus->setObjectName(QStringLiteral("artipus"));
    // The index of the entry is the price type itself, so the order must match the at constants,
    // from atBazis to atBrutto.
    for (const char* item : {"Bázis ár", "Nettó beszerzési ár", "Egyedi ár 1", "Egyedi ár 2", "Egyedi ár 3",
                             "EláBé alapú ár", "Készletérték kalkulált ár", "Utolsó beszerzési ár",
                             "Nyilvántartás", "Bruttó bázis ár"})
        artipus->addItem(QString::fromUtf8(item));
    priceLabel->setBuddy(artipus);
    auto* ok = new TBtnRendben(buttons_);
    ok->setDefault(true);
    auto* search = new TBtnKeres(buttons_);
    auto* cancel = new TBtnPardon(buttons_);
    BtnLista = new QPushButton(QStringLiteral("&Lista"), buttons_);
    BtnLista->setVisible(false);
    for (QWidget* widget : std::initializer_list<QWidget*>{orderLabel, BoxSorrend, priceLabel, artipus, ok,
                                                           search, cancel, BtnLista})
        buttonRow->addWidget(widget);
    layout->addWidget(buttons_);

    lista->BoxSorrend = BoxSorrend;
    lista->ButtonRendben = ok;
    lista->ButtonKeres = search;
    lista->ButtonPardon = cancel;
    // The row is the list's buffer: the form's own row, or the buffer of the
    // pick-list component that executes the list. A choice reads the stored
    // record into it again, so the display values never reach the caller.
    lista->OnLsFilter = [this](TLstd*, uint8_t phase) {
        // Taken anew at each call, so that the row logic works with the present height of the
        // grid. With no buffer there is no row to fill, and the filter answers false.
        params_.PageRows = lista->RowCount();
        return lista->Buffer != nullptr
            && FilterCikkListaRow(phase, params_, files_, *static_cast<TCikkSor*>(lista->Buffer));
    };
    lista->OnLsExit = [this](TLstd*, uint8_t exitCode) { return TakeChoice(exitCode); };
    lista->Loaded();
    lista->AssignTopFile(topMan_.Ctorzs());
    params_.Bar1 = StatusBar1;
    params_.Bar2 = StatusBar2;
    params_.Form = this;
    // Only the address is passed on; it stays valid because the vector is a member of the form.
    params_.StatusBarLayout = &statusBarLayout_;

    // The exit code is reached through a function that returns a reference, so the protocol works
    // on the list's own field and not on a copy.
    new TPickListProtocol(this, [this]() -> uint8_t& { return lista->ExitCode; }, lista->Grid());

    // The zeros are the defaults for a first start, when there may be nothing to load: first tab,
    // first price type.
    TPlacementData data{0, 0};
    lista->LoadFromReg(&data, sizeof data);
    // A saved value may be out of range, so it is clamped: a Tab of 99 ends up as ctFa and a
    // negative one as ctNormal.
    KeszletTab->setCurrentIndex(std::clamp<int>(data.Tab, ctNormal, ctFa));
    artipus->setCurrentIndex(std::clamp<int>(data.PriceType, atBazis, atBrutto));
    // The change signals are connected only below, so restoring the two boxes runs no slot and
    // params_ must be filled by hand. Connecting earlier would switch pages and refill while the
    // form is still being built.
    params_.TabIndex = KeszletTab->currentIndex();
    params_.PriceType = artipus->currentIndex();
    connect(KeszletTab, &QTabBar::currentChanged, this, &TCikkLista::KeszletTabChange);
    connect(artipus, &QComboBox::currentIndexChanged, this, &TCikkLista::artipusChange);
}

// Keeps only the pointer, so callerRecord must stay valid until the list is left. The list works
// in row_, and TakeChoice fills the caller's record on a choice. With null the list can be
// browsed, but no choice is accepted.
void TCikkLista::Execute(void* callerRecord)
{
    callerRecord_ = callerRecord;
    lista->Execute(&row_);
}

// Answers the list's exit callback: true only when the record was copied to the caller. Another
// exit code, no current position or a failed read gives false and leaves the caller's record
// untouched.
bool TCikkLista::TakeChoice(uint8_t exitCode)
{
    if ((exitCode != plChosen && exitCode != plChosenByClick) || callerRecord_ == nullptr
        || lista->CurrentPos == 0)
        return false;
    // The row holds the display price: the caller gets the stored record.
    schema::CTORZS_Record stored{};
    // Read by position and not by key, so that exactly the highlighted record is fetched,
    // whichever order the list is in.
    TTopFile* file = lista->RecordFile();
    file->DataLen = sizeof stored;
    if (!file->GetDirect(lista->CurrentPos, &stored, lista->KeyNumber, lista->KeyBuffer.data())
        || file->Status != 0)
        return false;
    std::memcpy(callerRecord_, &stored, sizeof stored);
    return true;
}

void TCikkLista::SetWarehouse(const QByteArray& code)
{
    // Padded or cut to exactly 6 bytes: "12" becomes "12" and four spaces, "1234567" becomes
    // "123456".
    params_.Warehouse = code.leftJustified(6, ' ', true);
    Refill();
}

void TCikkLista::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The tab restored in BuildForm sent no signal, so its page, column and button state is set
    // here, and again whenever the dialog is shown.
    KeszletTabChange();
}

void TCikkLista::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    ApplyColumnWidths();
}

// Shows the quantity columns that fit the tab: stock on the stock and reserved tabs, reserved only
// on the latter. It reads the tab from params_, so TabIndex must be up to date before the call.
void TCikkLista::ApplyColumnWidths()
{
    if (lista == nullptr || lista->Grid() == nullptr)
        return;
    const int tab = params_.TabIndex;
    // An image list adds one icon column at the left of the grid. Stock column 2 is then grid
    // column 3, while its width is still looked up under 2.
    const int iconColumns = lista->Images.isEmpty() ? 0 : 1;
    auto show = [this, iconColumns](int column, bool shown) {
        const int gridColumn = column + iconColumns;
        if (gridColumn >= lista->Grid()->columnCount())
            return;
        lista->Grid()->setColumnHidden(gridColumn, !shown);
        if (shown) {
            const int width = lista->RecLeir.Columns[static_cast<size_t>(column)].Width;
            // A width of zero means none is set; the column then keeps the width the grid gave it.
            if (width > 0)
                lista->Grid()->setColumnWidth(gridColumn, width);
        }
    };
    show(StockColumn, tab == ctKeszletes || tab == ctFoglalt);
    show(ReservedColumn, tab == ctFoglalt);
}

void TCikkLista::Refill()
{
    // Without a buffer the list has not been executed or positioned yet, so there are no rows to
    // read again.
    if (lista->Buffer != nullptr)
        lista->RefreshData();
}

// Brings page, buttons, bars and columns in line with the selected tab and reads the rows again.
// TabIndex is stored first, because ApplyColumnWidths and the row filter both work from it.
void TCikkLista::KeszletTabChange()
{
    // Off by default and switched on again only for the list tabs, so the other pages need no line
    // for it.
    if (lista->ButtonKeres)
        lista->ButtonKeres->setEnabled(false);
    const int tab = KeszletTab->currentIndex();
    params_.TabIndex = tab;
    switch (tab) {
    case ctFelhasznaloi:
        pages_->setCurrentIndex(pgUser);
        ShowUserFields();
        break;
    case ctSzabadKereses:
        pages_->setCurrentIndex(pgSearch);
        btnFind->setEnabled(true);
        edFind->setFocus();
        break;
    case ctFa:
        pages_->setCurrentIndex(pgTree);
        BuildGroupTree();
        break;
    default:
        pages_->setCurrentIndex(pgList);
        if (lista->ButtonKeres)
            lista->ButtonKeres->setEnabled(true);
        break;
    }
    buttons_->setVisible(tab != ctSzabadKereses);
    const bool bars = tab != ctFelhasznaloi && tab != ctFa;
    StatusBar1->setVisible(bars);
    StatusBar2->setVisible(bars);
    ApplyColumnWidths();
    Refill();
}

// Fills the user-field page for the highlighted article. The form's fields are loaded on the first
// visit and disabled, since the page only displays; later visits just load other values.
void TCikkLista::ShowUserFields()
{
    if (UserForm->count() == 0) {
        UserForm->FormName = QStringLiteral("CTORZS");
        UserForm->Loaded();
        UserForm->SetEnabled(false);
    }
    TCtkiegx* extension = params_.Extension;
    // Without an extension object from the creator one is made over the form's own file and kept
    // for later visits. params_.Extension stays null, so the row logic doesn't see it.
    if (extension == nullptr) {
        if (!ownExtension_)
            ownExtension_ = std::make_unique<TCtkiegx>(files_.Ctkieg, nullptr);
        extension = ownExtension_.get();
    }
    schema::CTORZS_Record article{};
    const int32_t position = lista->RowPosition(lista->HighlightedRow());
    TTopFile* file = lista->RecordFile();
    // A copy of the key buffer, so that this read can't change the key the list goes on with.
    std::array<uint8_t, 257> key = lista->KeyBuffer;
    file->DataLen = sizeof article;
    if (position == 0 || !file->GetDirect(position, &article, lista->KeyNumber, key.data()) || file->Status != 0)
        article = {};  // no article: the zero key empties every field
    extension->LoadUserForm(article.ckod, UserForm);
    // Opened once and kept in pageFile_, apart from the list's file, so looking up groups doesn't
    // move the list's position.
    if (pageFile_ == nullptr)
        pageFile_ = topMan_.OpenNew(PrgIni().DataDir, QStringLiteral("CTORZS"), 0, true);
    UserForm->ShowPagesForGroups(Text(article.csop1, 8), Text(article.csop2, 8), pageFile_, Text(article.csop3, 8));
}

void TCikkLista::artipusChange()
{
    params_.PriceType = artipus->currentIndex();
    Refill();
}

void TCikkLista::MnuRaktarClick()
{
    // The context menu exists in the plain form too, where no warehouse chooser was made.
    if (raktLis_ == nullptr)
        return;
    ShowModalScripted(raktLis_);
    if (raktLis_->Chosen)
        SetWarehouse(raktLis_->ChosenCode());
}

void TCikkLista::BtnListaClick()
{
    if (cikkInfo_ == nullptr)
        return;
    if (!cikkInfo_->Loaded())
        cikkInfo_->Load();
    ShowModalScripted(cikkInfo_);
    const QByteArray code = cikkInfo_->ChosenCode();
    // A code made up of zero bytes means that nothing was chosen; an empty code passes the same
    // test. The list then keeps its place.
    if (code == QByteArray(code.size(), '\0'))
        return;
    PositionOn(code);
    Refill();
}

// Moves the list to an article, also when it has not been executed yet. The search, the tree and
// the information window all come through here. A code with no exact match lands on the next
// higher one, and when nothing is found the shown rows stay as they are.
void TCikkLista::PositionOn(const QByteArray& code)
{
    // Key 0 is the one ordered by article code, so the list must leave any other order first. The
    // signal is blocked because KeyNumber is already set and the box only has to show it.
    if (lista->KeyNumber != 0) {
        lista->KeyNumber = 0;
        const QSignalBlocker blocker(BoxSorrend);
        BoxSorrend->setCurrentIndex(0);
    }
    std::array<uint8_t, 257> key{};
    // The code is padded to the stored width, because callers may pass it trimmed: "A12" becomes
    // "A12" and five spaces. Bytes after the eighth stay zero.
    std::memcpy(key.data(), code.leftJustified(8, ' ', true).constData(), 8);
    lista->KeyBuffer = key;
    // Before the first Execute the list has no buffer, so it borrows row_, the same one Execute
    // passes.
    if (lista->Buffer == nullptr)
        lista->Buffer = &row_;
    if (lista->b_First(&row_, lista->KeyBuffer.data()))
        lista->ShowFrom(lista->GetPos(), TLstd::fmBuffer);
}

// Returns the index set from outside, or makes one that the form owns as its Qt child. Once made
// it is kept, so later searches use the same object.
TCikkIndex* TCikkLista::CikkIndex()
{
    if (index_ == nullptr) {
        // An instance of the article file of its own: the list's file keeps
        // its position and filter.
        auto* own = new TCikkIndex(this);
        own->SetBCTorzs(topMan_.OpenNew(PrgIni().DataDir, QStringLiteral("CTORZS"), 0, true));
        own->BSzalit = files_.Szalit;
        own->SetBKieg(files_.Ctkieg);
        index_ = own;
    }
    return index_;
}

// Runs the search and moves the article list to the selected result. A search without results
// leaves the list where it was.
void TCikkLista::btnFindClick()
{
    TCikkIndex* index = CikkIndex();
    {
        // The list is positioned once, on the first result, below.
        const QSignalBlocker blocker(List->selectionModel());
        index->SearchToListView(List, edFind->text());
    }
    if (!index->Results().isEmpty())
        ListChange();
}

int TCikkLista::ListDataFind(const QString& text, int start)
{
    return CikkIndex()->FindResult(text, start);
}

void TCikkLista::ListChange()
{
    const int r = List->ItemIndex();
    // The selected row is also the index into the results. The test covers no selection (-1) and a
    // row left over from a longer earlier result.
    if (index_ != nullptr && r >= 0 && r < index_->Results().size())
        PositionOn(QByteArray(TCikkIndex::Row(index_->Results()[r]).Code, 8));
}

// Positions again before confirming, because double-clicking the row that is already current sends
// no change signal and the list may have moved since.
void TCikkLista::ListDblClick()
{
    ListChange();
    lista->Rendben(List);
}

void TCikkLista::CtorzsTreeDblClick(QTreeWidgetItem* item)
{
    if (item == nullptr)
        return;
    // Column 1 holds the item's own code for group nodes and articles alike, while column 0 holds
    // the group's. The text is trimmed, which PositionOn makes good by padding.
    PositionOn(TPrfStd::ToDbText(item->text(1)));
    // Switching the tab runs KeszletTabChange, which brings the list page to the front.
    KeszletTab->setCurrentIndex(ctNormal);
    Refill();
}

// Fills the tree on the first visit to its tab and not again, so later changes to the articles
// don't show in this form.
void TCikkLista::BuildGroupTree()
{
    if (treeBuilt_)
        return;
    treeBuilt_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A table manager of its own keeps the many reads of the walk away from the files the list is
    // using.
    treeMan_ = std::make_unique<TTopMan>();
    // The result is not looked at: a cycle ends the walk below one root, and the next root is
    // still added.
    for (const QByteArray& root : BorvikaCom().GetUngroupedArticles())
        AddGroupMembers(nullptr, root, 0);
    QApplication::restoreOverrideCursor();
}

// Adds the group's members below parent, or at the top level when parent is null, and calls itself
// for members that are groups. groupCode must hold at least 8 bytes, as stored with its padding.
// False means the depth limit was hit; each caller passes it on at once, which ends the walk for
// that root.
bool TCikkLista::AddGroupMembers(QTreeWidgetItem* parent, const QByteArray& groupCode, int depth)
{
    // Since an article has three group fields, a cycle can hang below a root: A belongs to both
    // the root and B, and B belongs to A. Without the limit the walk would never end. The message
    // appears once per form, however many roots run into it.
    if (depth > MaxGroupDepth) {
        if (!recursionReported_)
            PrfStd().Alert(QStringLiteral("rsRecurse=Rekurzió hiba"), TPrfStd::FromDbText(groupCode).trimmed());
        recursionReported_ = true;
        return false;
    }
    TTopFile* file = treeMan_->Ctorzs();
    schema::CTORZS_Record group{};
    uint8_t groupKey[255] = {};
    std::memcpy(groupKey, groupCode.constData(), 8);
    file->DataLen = sizeof group;
    // A group whose own record can't be read is left out, but true lets the walk go on with its
    // siblings.
    if (!file->btrv(5, &group, 0, groupKey) || file->Status != 0)
        return true;
    const QString name = Text(group.cnev, 40);
    const QString code = TPrfStd::FromDbText(groupCode).trimmed();
    for (int level = 1; level <= 3; ++level) {
        // The members are read first: a sub-group reads the same file.
        std::vector<schema::CTORZS_Record> members;
        // Each group field has its own key: levels 1, 2 and 3 use keys 3, 4 and 5, matching csop1,
        // csop2 and csop3 below.
        const uint8_t keyNumber = static_cast<uint8_t>(2 + level);
        uint8_t key[255] = {};
        std::memcpy(key, groupCode.constData(), 8);
        schema::CTORZS_Record member{};
        file->DataLen = sizeof member;
        for (bool ok = file->btrv(5, &member, keyNumber, key); ok && file->Status == 0;
             ok = file->btrv(6, &member, keyNumber, key)) {
            // The key only gives the starting point; the next reads run on into the following
            // group. The records come in order of this field, so the first one with another code
            // ends the group.
            const char* memberGroup = level == 1 ? member.csop1 : level == 2 ? member.csop2 : member.csop3;
            if (std::memcmp(memberGroup, groupCode.constData(), 8) != 0)
                break;
            members.push_back(member);
            file->DataLen = sizeof member;
        }
        // A level without members gets no node: group G1 used only in csop2 appears once, as "G1
        // (2)", and a group with no members at all doesn't appear.
        if (members.empty())
            continue;
        const QStringList texts{code + QStringLiteral(" (") + QString::number(level) + u')', code, name};
        auto* node = parent != nullptr ? new QTreeWidgetItem(parent, texts) : new QTreeWidgetItem(CtorzsTree, texts);
        for (const schema::CTORZS_Record& m : members) {
            const QByteArray memberCode(m.ckod, 8);
            if (m.isz == 9) {
                // Members with isz 9 are groups themselves. They get no item here: the call adds
                // their nodes, one for each level in use.
                if (!AddGroupMembers(node, memberCode, depth + 1))
                    return false;
            } else {
                // The new item belongs to node, which deletes it, so the pointer need not be kept.
                new QTreeWidgetItem(node, {code, Text(m.ckod, 8), Text(m.cnev, 40)});
            }
        }
    }
    return true;
}

// QDialog::reject is not called, so the list's cancel path decides how the dialog ends. Closing
// the window by its frame comes through here as well.
void TCikkLista::reject()
{
    lista->BtnPardonClick();
}
