/*
 * Browses vouchers in a list on the left and shows the partner, notes, items and documents of the
 * current one on the right. Both sides share the buffer Current: the list works in it,
 * ListaLsFilter tests it against Conditions, and the lsHipos phase calls ShowVoucher to fill the
 * right side from it. A free-text search ends in the same list by moving it to the found record.
 * focusArea_ remembers which part last had the focus and decides what the modify button edits. The
 * constructor only builds the widgets; settings, columns and data come with the first show, in
 * FormShow.
 */
#include "app/managers/vouchermanager/TBM.h"

#include "app/frames/functions/Openers.h"
#include "app/managers/columnsheader/TColumnsHeader.h"
#include "app/managers/vouchermanager/TKeySzuro.h"
#include "app/notes/Tnoteszlap.h"
#include "app/search/TBizonylatIndex.h"
#include "app/vouchers/TDMFkw32.h"
#include "app/vouchers/TransferLineDrag.h"
#include "app/vouchers/VoucherTexts.h"
#include "app/vouchers/procedures/TWUgystd.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/filecontainer/TFileContainer.h"
#include "base/grids/TXListView.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/VoucherTexts.h"
#include "base/lists/TBlstd.h"
#include "base/records/TTopFile.h"
#include "base/userfields/TCtkiegx.h"
#include "base/userfields/TUserForm.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFEL.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDrag>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstring>

using namespace vouchermanager;

namespace {

// The documents of a voucher in FILEXX, by the voucher key.
constexpr quint8 kVoucherDocuments = 1;
// Width per character for a column without a usable stored width: a caption of 10 characters gets
// 80 pixels.
constexpr int kCaptionPixels = 8;

// The width is passed in because a fixed-width field that is full has no terminating zero to stop
// at.
QString Text(const char* field, int width) { return TPrfStdFields::FromDbText(QByteArrayView(field, width)).trimmed(); }

// The partner's first address line: postal code and city.
QString CityLine(const schema::UGYFEL_Record& partner)
{
    const QString city = Text(partner.varos, sizeof partner.varos);
    // A postal code of 0 counts as not given and only the city is returned; 1051 with Budapest
    // gives "1051 Budapest".
    return partner.irsz == 0 ? city : QString::number(partner.irsz) + u' ' + city;
}

// The headers' list: its buffer holds the id texts after the record, which
// the list's columns show.
class TVoucherBlstd : public TBlstd {
public:
    using TBlstd::TBlstd;
    // The larger of the two lengths, so that neither a longer file record nor the id texts behind
    // the header fall outside the length the list works with.
    int RecordLength() const override { return std::max<int>(TBlstd::RecordLength(), sizeof(TVoucherBuffer)); }
};

// The item list: a row is dragged as the transfer line the window makes.
class TItemRowsView : public TXListView {
public:
    using TXListView::TXListView;
    // May stay unset; startDrag then treats the row like one for which an empty line came back.
    std::function<QByteArray(int row)> TransferLine;

protected:
    void startDrag(Qt::DropActions) override
    {
        const QByteArray line = TransferLine ? TransferLine(ItemIndex()) : QByteArray();
        auto* drag = new QDrag(this);
        drag->setMimeData(vouchers::NewTransferLineDrag(line));
        // With no line to carry, the drag still starts but offers only IgnoreAction, so no target
        // can take it as a copy. Qt disposes of the drag object afterwards.
        drag->exec(line.isEmpty() ? Qt::IgnoreAction : Qt::CopyAction);
    }
};

TXButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new TXButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    return button;
}

} // namespace

TBM::TBM(QWidget* parent) : QWidget(parent), data_(std::make_unique<TDMFkw32>())
{
    setObjectName(QStringLiteral("BM"));
    setWindowTitle(QStringLiteral("Bizonylat menedzser"));
    resize(1000, 650);
    pageSettings_ = partnermanager::TVoucherPageSettings::Current(data_->Mozgas());
    ColumnsHeader = new TColumnsHeader(this);
    Splitter = new QSplitter(this);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    // The order of the three steps matters: the voucher side and the menus both attach to the grid
    // of Lista, which BuildListSide makes. Loaded() comes last, when the list has its order box,
    // search button and handlers.
    BuildListSide();
    BuildVoucherSide();
    BuildMenus();
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(MainMenu);
    layout->addWidget(Splitter, 1);
    Lista->Loaded();
}

TBM::~TBM()
{
    // Members are destroyed after this body, but QWidget deletes the remaining children only after
    // that. Without the explicit delete below, the lists would still exist when data_ and its
    // files are gone. userFields_ goes first because it was built on a file of data_.
    userFields_.reset();
    // The lists go before the record files they read.
    delete Splitter;
}

void TBM::BuildListSide()
{
    ListPages = new QTabWidget(Splitter);
    ListPages->setObjectName(QStringLiteral("ListPages"));

    auto* normal = new QWidget(ListPages);
    auto* normalLayout = new QVBoxLayout(normal);
    auto* orderRow = new QHBoxLayout;
    auto* orderLabel = new QLabel(QStringLiteral("&Sorrend:"), normal);
    BoxSorrend = new QComboBox(normal);
    BoxSorrend->setObjectName(QStringLiteral("BoxSorrend"));
    orderLabel->setBuddy(BoxSorrend);
    orderRow->addWidget(orderLabel);
    orderRow->addWidget(BoxSorrend, 1);
    Lista = new TVoucherBlstd(normal);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->RecLeir.Name = QStringLiteral("Bizonylat manager");
    Lista->FileName = QStringLiteral("BIZFEJ.BDT");
    Lista->KeyNumber = 0;
    Lista->BoxSorrend = BoxSorrend;
    Lista->FilterOptions = TLstd::foFilter | TLstd::foHipos;
    vouchers::TWUgystd::LoadStateImages(Lista->Images);
    // The filter and icon handlers read Current and not their list argument, so they hold only
    // while the list runs on that buffer, as FormShow arranges with Execute(&Current).
    Lista->OnLsFilter = [this](TLstd*, uint8_t phase) { return ListaLsFilter(phase); };
    Lista->OnLsSelectIcon = [this](TLstd*, int& image) { image = VoucherStateImage(Current.Header); };
    Lista->OnLsExit = [this](TLstd*, uint8_t exitCode) {
        if (exitCode == 1 || exitCode == 4) {
            // BtnModosit is not one of the watched parts, so focusing it leaves focusArea_ alone.
            // The area is set by hand so that ModositClick edits the voucher even if the notes or
            // the items had the focus last.
            BtnModosit->setFocus();
            focusArea_ = faList;
            ModositClick();
        }
        return true;
    };
    auto* buttons = new QHBoxLayout;
    BtnModosit = new TBtnModos(normal);
    BtnModosit->setObjectName(QStringLiteral("BtnModosit"));
    BtnModosit->setText(QStringLiteral("&Módosít"));
    BtnModosit->SetHotKey(Qt::Key_F2);
    BtnNezeget = Button(normal, "BtnNezeget", QStringLiteral("&Nézeget"));
    BtnSzures = Button(normal, "BtnSzures", QStringLiteral("Szűrés"));
    BtnKeres = new TBtnKeres(normal);
    BtnKeres->setObjectName(QStringLiteral("BtnKeres"));
    BtnPardon = new TBtnPardon(normal);
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    for (TXButton* button : {BtnModosit, BtnNezeget, BtnSzures, BtnKeres, BtnPardon})
        buttons->addWidget(button);
    Lista->ButtonKeres = BtnKeres;
    normalLayout->addLayout(orderRow);
    normalLayout->addWidget(Lista, 1);
    normalLayout->addLayout(buttons);
    ListPages->addTab(normal, QStringLiteral("Normál lista"));
    connect(BtnModosit, &QPushButton::clicked, this, &TBM::ModositClick);
    connect(BtnNezeget, &QPushButton::clicked, this, &TBM::NezegetClick);
    connect(BtnSzures, &QPushButton::clicked, this, &TBM::SzuresClick);
    connect(BtnPardon, &QPushButton::clicked, this, &QWidget::close);

    auto* search = new QWidget(ListPages);
    auto* searchLayout = new QVBoxLayout(search);
    auto* findRow = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Szöveg:"), search);
    edSzoveg = new QLineEdit(search);
    edSzoveg->setObjectName(QStringLiteral("edSzoveg"));
    label->setBuddy(edSzoveg);
    findRow->addWidget(label);
    findRow->addWidget(edSzoveg, 1);
    btnFind = Button(search, "btnFind", QStringLiteral("&Keresés"));
    btnFind->SetHotKey(Qt::Key_F10);
    BtnHelpB = Button(search, "BtnHelpB", QStringLiteral("Súgó"));
    BtnPardonB = new TBtnPardon(search);
    BtnPardonB->setObjectName(QStringLiteral("BtnPardonB"));
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    for (TXButton* button : {btnFind, BtnHelpB, BtnPardonB})
        buttonRow->addWidget(button);
    List = new TXListView(search);
    List->setObjectName(QStringLiteral("List"));
    List->SetOwnerData(true);
    List->AddColumn(QStringLiteral("Bt"), 25);
    List->AddColumn(QStringLiteral("Biz.szám"), 80);
    List->AddColumn(QStringLiteral("Biz.dátum"), 80);
    List->AddColumn(QStringLiteral("Ügyfél"), 160);
    List->AddColumn(QStringLiteral("Össz.ért (Ft)"), 100, Qt::AlignRight);
    // The rows are not stored in the list but fetched from the index here. Until FormShow has made
    // index_, a row stays as it was passed in and the find handler below returns -1.
    List->OnData = [this](int row, TXListDataItem& item) {
        if (index_ != nullptr)
            index_->GetListItem(row, item);
    };
    List->OnDataFind = [this](const QString& text, int start) {
        return index_ != nullptr ? index_->FindResult(text, start) : -1;
    };
    searchLayout->addLayout(findRow);
    searchLayout->addLayout(buttonRow);
    searchLayout->addWidget(List, 1);
    ListPages->addTab(search, QStringLiteral("Szabad keresés"));
    connect(edSzoveg, &QLineEdit::returnPressed, btnFind, &QPushButton::click);
    connect(btnFind, &QPushButton::clicked, this, &TBM::btnFindClick);
    connect(BtnHelpB, &QPushButton::clicked, this, [] { vouchers::TWUgystd::ShowListHelp(); });
    connect(BtnPardonB, &QPushButton::clicked, this, &QWidget::close);
    connect(List->selectionModel(), &QItemSelectionModel::currentChanged, this, &TBM::ResultChange);
}

void TBM::BuildVoucherSide()
{
    RightPages = new QTabWidget(Splitter);
    RightPages->setObjectName(QStringLiteral("RightPages"));
    voucherSide_ = new QWidget(RightPages);
    voucherSide_->setObjectName(QStringLiteral("VoucherSide"));
    RightPages->addTab(voucherSide_, QStringLiteral("Bizonylat"));
    UserForm = new TUserForm(RightPages);
    UserForm->setObjectName(QStringLiteral("UserForm"));
    UserForm->TopMan = &data_->TopMan;
    RightPages->addTab(UserForm, QStringLiteral("&Felhasználói adatok"));
    auto* layout = new QVBoxLayout(voucherSide_);
    PartnerPanel = new QLabel(voucherSide_);
    PartnerPanel->setObjectName(QStringLiteral("PartnerPanel"));
    Notesz = new QPlainTextEdit(voucherSide_);
    Notesz->setObjectName(QStringLiteral("Notesz"));
    Notesz->setReadOnly(true);
    // Read-only, yet it takes the focus: "&Módosít" then edits the notes.
    Notesz->setFocusPolicy(Qt::StrongFocus);
    auto* items = new TItemRowsView(voucherSide_);
    items->TransferLine = [this](int row) { return TransferLineOfItem(row); };
    Tetelek = items;
    Tetelek->setObjectName(QStringLiteral("Tetelek"));
    Tetelek->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tetelek->setDragEnabled(true);
    Tetelek->setDragDropMode(QAbstractItemView::DragOnly);
    FileContainer = new TFileContainer(voucherSide_);
    FileContainer->setObjectName(QStringLiteral("FileContainer"));
    FileContainer->SetAcceptFiles(true);
    // The first callback asks the user to confirm a deletion, the second writes the documents.
    // closeEvent stores only window settings, so the documents depend on this to reach their file.
    SaveOnEveryChange(
        *FileContainer, [] { return PrfStd().ConfirmText(QStringLiteral("Törölhető?")); }, [this] { SaveDocuments(); });
    layout->addWidget(PartnerPanel);
    layout->addWidget(Notesz);
    layout->addWidget(Tetelek, 1);
    layout->addWidget(FileContainer);
    // The filter has two uses in eventFilter: a resize of voucherSide_ sets the heights of its
    // parts, and focus entering one of the four parts below sets focusArea_. A further part would
    // need an entry in this loop and a branch there.
    voucherSide_->installEventFilter(this);
    for (QWidget* part : {static_cast<QWidget*>(Lista->Grid()), static_cast<QWidget*>(Notesz),
                          static_cast<QWidget*>(Tetelek), static_cast<QWidget*>(FileContainer)})
        part->installEventFilter(this);
}

void TBM::BuildMenus()
{
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    MnuAdatkezeles = MainMenu->addMenu(QStringLiteral("&Adatkezelés"));
    MnuAdatkezeles->setObjectName(QStringLiteral("MnuAdatkezeles"));
    MnuSzurok = MnuAdatkezeles->addAction(QStringLiteral("&Szűrők beállítása"));
    MnuSzurok->setObjectName(QStringLiteral("MnuSzurok"));
    connect(MnuSzurok, &QAction::triggered, this, &TBM::SzuresClick);
    MnuTetelnezet = MnuAdatkezeles->addAction(QStringLiteral("&Tételnézet beállítása"));
    MnuTetelnezet->setObjectName(QStringLiteral("MnuTetelnezet"));
    connect(MnuTetelnezet, &QAction::triggered, this, &TBM::TetelnezetClick);
    MnuAdatkezeles->addSeparator();
    QAction* exit = MnuAdatkezeles->addAction(QStringLiteral("Kilépés"));
    exit->setObjectName(QStringLiteral("MnuKilepes"));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    ListaPopup = new QMenu(this);
    ListaPopup->setObjectName(QStringLiteral("ListaPopup"));
    PopSzurok = ListaPopup->addAction(QStringLiteral("&Szűrők beállítása"));
    PopSzurok->setObjectName(QStringLiteral("PopSzurok"));
    connect(PopSzurok, &QAction::triggered, this, &TBM::SzuresClick);
    PopZarasFeloldasa = ListaPopup->addAction(QStringLiteral("Zárás feloldása"));
    PopZarasFeloldasa->setObjectName(QStringLiteral("PopZarasFeloldasa"));
    connect(PopZarasFeloldasa, &QAction::triggered, this, &TBM::ZarasFeloldasaClick);
    Lista->Grid()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Lista->Grid(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ListaPopup->popup(Lista->Grid()->viewport()->mapToGlobal(at)); });
}

void TBM::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events come again after the window has been hidden; the flag keeps FormShow to the
    // first one. It is set before the call, so a show event raised meanwhile cannot start FormShow
    // again.
    if (!formShown_) {
        formShown_ = true;
        FormShow();
    }
}

void TBM::FormShow()
{
    // The order of these steps matters. RestoreSettings supplies the rows and widths that
    // BuildItemColumns uses, and AssignTopFile comes before RecordFile() is handed to the index.
    // Execute is last because the list then starts calling the handlers, and ShowVoucher needs the
    // columns and user fields in place.
    RestoreSettings();
    // The user field page is optional. An exception can come after userFields_ is already set, so
    // the handler resets it; the tab is then hidden and ShowVoucher skips the user form.
    if (Sysr().bizfield) {
        try {
            userFields_ = std::make_unique<TCtkiegx>(data_->TopMan.Bfkieg(), nullptr);
            UserForm->FormName = QStringLiteral("BIZFEJ");
            UserForm->Loaded();
            UserForm->SetEnabled(false);
        } catch (const Exception& error) {
            PrfStd().Alert(error.Message());
            userFields_.reset();
        }
    }
    RightPages->setTabVisible(RightPages->indexOf(UserForm), userFields_ != nullptr);
    // The list's own filter of an earlier run would hide vouchers the
    // conditions do not.
    PrfStd().RegDeleteValue(TRegRoot::CurrentUser, UserRegKey, Lista->FilterValueName());
    Lista->AssignTopFile(&data_->Bizfej());
    BuildItemColumns();
    ListPages->setCurrentIndex(lpNormal);
    index_ = new TBizonylatIndex(this);
    index_->SetbBizFej(Lista->RecordFile());
    Lista->Execute(&Current);
}

void TBM::RestoreSettings()
{
    QByteArray stored(TVoucherManagerSettings::Size, '\0');
    // A failed read and bytes that Decode does not accept end the same way: the window is centred
    // on its screen and settings_ keeps its initial values.
    const std::optional<TVoucherManagerSettings> found =
        Lista->LoadFromReg(stored.data(), int(stored.size())) ? TVoucherManagerSettings::Decode(stored)
                                                                : std::nullopt;
    if (!found) {
        if (const QScreen* screen = this->screen()) {
            QRect bounds = frameGeometry();
            bounds.moveCenter(screen->availableGeometry().center());
            move(bounds.topLeft());
        }
        return;
    }
    settings_ = *found;
    if (settings_.Width > 0 && settings_.Height > 0)
        setGeometry(settings_.Left, settings_.Top, settings_.Width, settings_.Height);
    // Follows setGeometry because width() is read here. A list width of 300 in a window of 1000
    // leaves 700 for the voucher side; the floor of 1 keeps that size positive when the stored
    // list is wider than the window.
    if (settings_.ListWidth > 0)
        Splitter->setSizes({settings_.ListWidth, std::max(width() - settings_.ListWidth, 1)});
    QList<TColumnsHeader::TRow> rows;
    for (const TVoucherManagerSettings::TColumnRow& column : settings_.Columns)
        rows.append({column.Kind, column.Shown});
    ColumnsHeader->RestoreRows(rows);
}

void TBM::closeEvent(QCloseEvent* event)
{
    // normalGeometry is the size a maximised window returns to, so that is what gets stored.
    // geometry() serves when Qt has no valid normal one.
    const QRect bounds = normalGeometry().isValid() ? normalGeometry() : geometry();
    settings_.Top = bounds.top();
    settings_.Left = bounds.left();
    settings_.Width = bounds.width();
    settings_.Height = bounds.height();
    settings_.ListWidth = qint16(Splitter->sizes().value(0));
    const QList<TColumnsHeader::TRow> rows = ColumnsHeader->Rows();
    // Counts the visible rows, which are the columns of Tetelek. With rows shown, hidden, shown,
    // the third row takes the width of grid column 1, and the hidden one stores 0, which
    // BuildItemColumns reads as no stored width.
    int shown = 0;
    for (int row = 0; row < TVoucherManagerSettings::ColumnRows; ++row) {
        TVoucherManagerSettings::TColumnRow& column = settings_.Columns[size_t(row)];
        column.Kind = quint8(rows.value(row).Kind);
        column.Shown = rows.value(row).Shown;
        column.Width = 0;
        if (column.Shown) {
            if (shown < Tetelek->ColumnCount())
                column.Width = qint16(Tetelek->columnWidth(shown));
            ++shown;
        }
    }
    const QByteArray bytes = settings_.Encode();
    Lista->SaveToReg(bytes.constData(), int(bytes.size()));
    QWidget::closeEvent(event);
}

void TBM::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Coming back to the window reloads the list, as vouchers may have changed in the meantime.
    // formShown_ keeps out activations that arrive before FormShow has begun.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !formShown_)
        return;
    Refresh();
    Lista->Grid()->setFocus();
    Lista->ExitCode = 0;
}

void TBM::SizeVoucherParts()
{
    // A height of 400 gives the documents 100 and the notes 150. The item list, the only part with
    // a stretch factor, takes what the partner line and the spacing leave.
    const int height = voucherSide_->height();
    FileContainer->setFixedHeight(height / 4);
    Notesz->setFixedHeight((height - height / 4) / 2);
}

bool TBM::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == voucherSide_ && event->type() == QEvent::Resize)
        SizeVoucherParts();
    // The area changes on FocusIn only, never on FocusOut, so a click on a button outside the four
    // parts still acts on the part used before it.
    if (event->type() == QEvent::FocusIn) {
        if (watched == Lista->Grid())
            focusArea_ = faList;
        else if (watched == Notesz)
            focusArea_ = faNotes;
        else if (watched == Tetelek)
            focusArea_ = faItems;
        else if (watched == FileContainer)
            focusArea_ = faAttachments;
    }
    return QWidget::eventFilter(watched, event);
}

bool TBM::ListaLsFilter(uint8_t phase)
{
    switch (phase) {
    case TLstd::lsData:
        // Filled for each record before the conditions are tested, because the list's columns show
        // these texts from the buffer. Returning false leaves the voucher out of the list.
        FillIdTexts(Current);
        return VoucherMatches(Conditions, Current.Header, data_->Biztet(), data_->Bizvar());
    case TLstd::lsHipos:
        ShowVoucher();
        return true;
    default:
        return true;
    }
}

void TBM::Refresh()
{
    if (Lista->RecordFile() != nullptr)
        Lista->RefreshData();
}

QByteArray TBM::VoucherKey() const
{
    // The key is the first kVoucherKeyLength bytes of the header as they stand, so THeader must
    // keep its key fields at the front. ReadCurrentAgain relies on the same layout.
    return QByteArray(reinterpret_cast<const char*>(&Current.Header), vouchers::kVoucherKeyLength);
}

bool TBM::ReadCurrentAgain(vouchers::THeader& header)
{
    // The list may show an older state, so the actions read the voucher again by its key, through
    // BizfejAux and not the file the list browses. The result goes into header only and Current
    // stays as it is. On false the callers do nothing.
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &Current.Header, vouchers::kVoucherKeyLength);
    TTopFile& file = data_->BizfejAux();
    return file.btrv(engine::op::kGetEqual, &header, 0, key);
}

void TBM::ShowVoucher()
{
    // Repainting is off while the parts are refilled, so the window changes from one voucher to
    // the next in a single step.
    setUpdatesEnabled(false);
    FillIdTexts(Current);
    LoadNotes();
    LoadItems();
    LoadDocuments();
    schema::UGYFEL_Record partner{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, Current.Header.ugyf, sizeof Current.Header.ugyf);
    // A partner that cannot be read empties the panel, so the address of the previous voucher's
    // partner does not stay in view.
    if (data_->Ugyfel().btrv(engine::op::kGetEqual, &partner, 0, key))
        PartnerPanel->setText(Text(partner.nev, sizeof partner.nev) + QStringLiteral(" - ") + CityLine(partner) + u' '
                              + Text(partner.utca, sizeof partner.utca));
    else
        PartnerPanel->clear();
    if (userFields_)
        userFields_->LoadUserForm(&Current.Header, UserForm);
    setUpdatesEnabled(true);
}

void TBM::LoadNotes()
{
    Notesz->clear();
    // An extazon of 0 means there is no extension record to read, so the pane stays cleared.
    if (Current.Header.extazon == 0)
        return;
    QStringList lines;
    vouchers::LoadExtensionTexts(data_->TopMan.Extend(), Current.Header.extazon, lines);
    Notesz->setPlainText(lines.join(u'\n'));
}

void TBM::BuildItemColumns()
{
    Tetelek->ClearColumns();
    columnKinds_.clear();
    const QList<TColumnsHeader::TRow> rows = ColumnsHeader->Rows();
    for (int row = 0; row < rows.size(); ++row) {
        if (!rows[row].Shown)
            continue;
        const QString caption = ColumnsHeader->Caption(rows[row].Kind);
        // A stored width counts only while the same kind still stands at the same row. After a
        // reordering the kinds differ and the column falls back to the caption estimate, so it
        // does not take over the width of another kind.
        const int stored = settings_.Columns[size_t(row)].Kind == rows[row].Kind ? settings_.Columns[size_t(row)].Width : 0;
        Tetelek->AddColumn(caption, stored > 0 ? stored : kCaptionPixels * int(caption.size()),
                           partnermanager::ItemColumnRightAligned(rows[row].Kind) ? Qt::AlignRight : Qt::AlignLeft);
        // Runs parallel to the grid's columns, hidden kinds left out; LoadItems passes it on to
        // get the cells of a row.
        columnKinds_ << rows[row].Kind;
    }
}

void TBM::LoadItems()
{
    Tetelek->ClearItems();
    if (columnKinds_.isEmpty())
        return;
    for (int line = 1; line <= Current.Header.tetdb; ++line) {
        uint8_t key[engine::kMaxKeyLength] = {};
        // Line numbers start at 1. RowKeyOf wants an array of exactly kRowKeyLength bytes, so the
        // cast lends it the front of the longer, zeroed buffer that btrv is given.
        vouchers::RowKeyOf(Current.Header, uint8_t(line), *reinterpret_cast<uint8_t(*)[vouchers::kRowKeyLength]>(key));
        vouchers::TRow row{};
        if (!data_->Biztet().btrv(engine::op::kGetEqual, &row, 0, key))
            continue;
        const QStringList cells = VoucherItemCells(*data_, columnKinds_, row, pageSettings_, Sysr().editmuszam);
        Tetelek->AddItem(cells.value(0), cells.mid(1));
    }
}

void TBM::LoadDocuments()
{
    // A failed read is caught here so that ShowVoucher goes on to the partner and the user fields
    // and switches repainting on again. Clearing the container keeps the documents of the previous
    // voucher from staying in view.
    try {
        FileContainer->LoadEntries(kVoucherDocuments, VoucherKey(), data_->Filexx(), vouchers::kVoucherKeyLength);
    } catch (const Exception& error) {
        FileContainer->clear();
        PrfStd().Alert(error.Message());
    }
}

void TBM::SaveDocuments()
{
    // Written under the key of Current, which must therefore still be the voucher whose documents
    // LoadDocuments put into the container.
    FileContainer->SaveEntries(kVoucherDocuments, VoucherKey(), data_->Filexx(), vouchers::kVoucherKeyLength);
}

void TBM::SzuresClick()
{
    {
        // The inner block destroys the dialog before the list is refreshed. Cancelling keeps
        // Conditions as they were, but the list is reloaded all the same.
        TKeySzuro dialog(this, *data_);
        dialog.SetConditions(Conditions);
        if (dialog.Execute())
            Conditions = dialog.GetConditions();
    }
    Refresh();
}

void TBM::ModositClick()
{
    vouchers::THeader stored{};
    if (!ReadCurrentAgain(stored))
        return;
    switch (focusArea_) {
    case faList:
        // Only a voucher with status 1 may be modified. The test uses the copy just read, so one
        // that was booked after it was listed is refused although the list still shows its old
        // state.
        if (stored.stat != 1) {
            PrfStd().Alert(Tr(QStringLiteral("rsNoModStat=Érvénytelen bizonylat, vagy lekönyvelt -nem módosítható")),
                           Text(stored.bszam, sizeof stored.bszam), true);
            return;
        }
        if (const TVoucherEntryOpener& opener = VoucherEntryOpener())
            opener(this, stored, true, QString(), QStringLiteral("Manager"));
        Refresh();
        break;
    case faNotes: {
        Tnoteszlap page(this, data_->TopMan, notes::kVoucherNotes);
        page.TemplateName = Sysr().bnotesz;
        // The notes page works on the whole header as raw bytes. They are copied back into Current
        // before LoadNotes, which goes by extazon; without the copy, the first note of a voucher
        // would not appear.
        page.Page.Owner = QByteArray(reinterpret_cast<const char*>(&stored), sizeof stored);
        ShowModalScripted(&page);
        // The page may have given the voucher its extension record.
        if (page.Page.Owner.size() == int(sizeof Current.Header))
            std::memcpy(&Current.Header, page.Page.Owner.constData(), sizeof Current.Header);
        LoadNotes();
        Notesz->setFocus();
        break;
    }
    // The items and the documents have no modify action; the button does nothing for them.
    default:
        break;
    }
}

void TBM::NezegetClick()
{
    vouchers::THeader stored{};
    if (!ReadCurrentAgain(stored))
        return;
    // Unlike ModositClick, viewing makes no status test. If no opener is set, nothing happens.
    if (const TVoucherWindowOpener& opener = VoucherWindowOpener())
        opener(this, stored, QStringLiteral("Manager"));
}

void TBM::ZarasFeloldasaClick()
{
    // The header goes in as it was listed, not read again as in ModositClick, so that a change
    // made in between can come back as ChangedMeanwhile. The list is reloaded whatever the result.
    const vouchers::THeader listed = Current.Header;
    if (UnlockVoucher(data_->TopMan, listed, Sysr().biznaplo) == TUnlockResult::ChangedMeanwhile)
        PrfStd().Alert(Tr(QStringLiteral("rsModified=Másik felhasználó által módosítva lett")),
                       BizIdText(&listed, u'b'), true);
    Refresh();
}

void TBM::TetelnezetClick()
{
    if (!ColumnsHeader->Execute())
        return;
    // Rebuilding clears the grid's columns, so the items must be loaded again; ShowVoucher does
    // that along with the rest.
    BuildItemColumns();
    ShowVoucher();
}

void TBM::btnFindClick()
{
    if (index_ == nullptr)
        return;
    try {
        // Filling the list can move its current row, and the blocker keeps ResultChange from
        // running in the middle of it. It ends with the try block, so selections made by the user
        // afterwards are reported again.
        const QSignalBlocker blocker(List->selectionModel());
        index_->SearchToListView(List, edSzoveg->text());
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
        return;
    }
    // The first result is the current row already: no change would show it.
    if (!index_->Results().isEmpty())
        ResultChange();
}

void TBM::ResultChange()
{
    const int row = List->ItemIndex();
    if (index_ == nullptr || row < 0 || row >= index_->Results().size())
        return;
    TXListDataItem item;
    index_->GetListItem(row, item);
    if (item.Caption.isEmpty())
        return;
    const int32_t position = TBizonylatIndex::ItemPosition(item);
    // A record that can no longer be read at its position leaves the list where it was.
    if (!Lista->RecordFile()->GetDirectRecord(position, &Current.Header))
        return;
    // The list is moved to the found record and reloaded from there. ShowVoucher is not called
    // here; it runs when the list reaches its lsHipos phase.
    Lista->CurrentPos = position;
    Lista->ShowFrom(position, TLstd::fmBuffer);
    Lista->RefreshData();
}

QByteArray TBM::TransferLineOfItem(int row)
{
    // The empty results in this method reach startDrag, which then offers nothing to copy.
    if (row < 0 || row >= Tetelek->ItemCount())
        return {};
    uint8_t key[engine::kMaxKeyLength] = {};
    vouchers::RowKeyOf(Current.Header, uint8_t(row + 1), *reinterpret_cast<uint8_t(*)[vouchers::kRowKeyLength]>(key));
    vouchers::TRow item{};
    if (!data_->BiztetAux().btrv(engine::op::kGetEqual, &item, 0, key))
        return {};
    // The partner is optional: if the code is not found, the transfer line is still made, with no
    // partner record.
    std::optional<schema::UGYFEL_Record> partner;
    schema::UGYFEL_Record found{};
    uint8_t partnerKey[engine::kMaxKeyLength] = {};
    std::memcpy(partnerKey, Current.Header.ugyf, sizeof Current.Header.ugyf);
    if (data_->Ugyfel().btrv(engine::op::kGetEqual, &found, 0, partnerKey))
        partner = found;
    return TransferLine(Current.Header, item, partner);
}

QWidget* CreateBM(QWidget* owner)
{
    // The parent is the top-level window of owner. Qt::Window is needed below because a widget
    // with a parent would otherwise be embedded in it. The window is returned without being shown;
    // its first show runs FormShow.
    auto* window = new TBM(owner ? owner->window() : nullptr);
    window->setWindowFlag(Qt::Window);
    return window;
}
