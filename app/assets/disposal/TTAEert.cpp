/*
 * Runs the window in which disposals are browsed, entered and changed, leaving values, default
 * accounts and the writing to the functions and TAssetDisposal of the header above. Everything
 * turns on state_: 0 browses, 1 enters a new disposal, 2 changes one. The New and Change buttons
 * each work in two steps, the first press opening the entry and the second saving it. Listing
 * rereads documents_ for the chosen action, FormOut puts current_ on the window and sets what may
 * be edited, LoadAsset fills in what follows from the inventory number, and Entry gathers the
 * fields for saving. started_ keeps the document shown when the entry began, for cancelling and
 * for SaveChange.
 */
#include "app/assets/disposal/TTAEert.h"

#include "app/picklists/assets/TEszkozLis.h"

#include "app/picklists/assets/TErtEszk.h"
#include "base/containers/ButtonRow.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TRst.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tkesz.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"
#include "schema/records/SZAMLA.h"

#include <QActionGroup>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstring>

namespace assets {
namespace {

namespace op = engine::op;

// Builds one field in the window's common style. Type 'n' is an amount: narrower, with two
// decimals and a thousands separator. An empty caption switches the caption off, as the grid and
// the sale value need.
TSuperIO* Field(QWidget* parent, const char* name, const QString& caption, QChar type, int length, int captionWidth)
{
    auto* field = new TSuperIO(parent);
    field->setObjectName(QLatin1String(name));
    field->SetEditEnabled(true);
    field->SetCaptionEnabled(!caption.isEmpty());
    field->SetCaption(caption);
    field->SetCaptionWidth(captionWidth);
    field->SetEditWidth(type == u'n' ? 110 : 120);
    field->SetMaxLength(length);
    field->SetValueType(type);
    if (type == u'n') {
        field->SetValueDec(2);
        field->SetSeparator(true);
    }
    field->setFixedHeight(22);
    return field;
}

// Record texts have a fixed length and no terminating zero, so the length must be passed; the
// padding blanks are trimmed off.
QString FromRecord(const char* text, int length)
{
    return TPrfStdFields::FromDbText(QByteArrayView(text, length)).trimmed();
}

// The way back into a record or key. Converting comes first, so that the length counts database
// bytes: "311" with length 8 becomes "311" and five blanks, while a longer text is cut at 8.
QByteArray Fixed(const QString& text, int length)
{
    return TPrfStdFields::ToDbText(text).leftJustified(length, ' ').left(length);
}

} // namespace

TTAEert::TTAEert(QWidget* owner) : QMainWindow(owner), man_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("TAEert"));
    setWindowTitle(QStringLiteral("Tárgyi eszköz kivezetés"));
    // Closing destroys the window, so whoever opened it must not keep using the pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    PrfStd().ReadTextLines(QStringLiteral("ESZK08"), texts_, 19);
    for (int n : {7, 8})
        if (n < texts_.size())
            texts_[n] = texts_[n].left(40);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    XPageControl = new QTabWidget(central);
    XPageControl->setObjectName(QStringLiteral("XPageControl"));

    auto* page = new QWidget(XPageControl);
    auto* pageLayout = new QVBoxLayout(page);
    auto* number = new QHBoxLayout;
    number->addWidget(new QLabel(QStringLiteral("Bizonylatszám:"), page));
    Lbszam = new QLabel(page);
    Lbszam->setObjectName(QStringLiteral("Lbszam"));
    number->addWidget(Lbszam, 1);
    SpinButtonUp = new TXSpeedButton(page);
    SpinButtonUp->setObjectName(QStringLiteral("SpinButtonUp"));
    SpinButtonUp->setArrowType(Qt::UpArrow);
    SpinButtonDown = new TXSpeedButton(page);
    SpinButtonDown->setObjectName(QStringLiteral("SpinButtonDown"));
    SpinButtonDown->setArrowType(Qt::DownArrow);
    number->addWidget(SpinButtonUp);
    number->addWidget(SpinButtonDown);
    pageLayout->addLayout(number);
    Lszam = Field(page, "Lszam", QStringLiteral("Leltári szám:"), u's', 16, 120);
    TDat = Field(page, "TDat", QStringLiteral("Esemény dátum:"), u'y', 10, 120);
    Darab = Field(page, "Darab", QStringLiteral("Mennyiség:"), u'i', 5, 120);
    Lnev = new QLabel(page);
    Lnev->setObjectName(QStringLiteral("Lnev"));
    for (QWidget* widget : {static_cast<QWidget*>(Lszam), static_cast<QWidget*>(TDat), static_cast<QWidget*>(Darab),
                            static_cast<QWidget*>(Lnev)})
        pageLayout->addWidget(widget);
    auto* group = new QGroupBox(QStringLiteral("Könyvelés"), page);
    group->setObjectName(QStringLiteral("Konyveles"));
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Tartozik"), group), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Követel"), group), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Könyvelt érték"), group), 0, 3);
    // Each row carries the addresses of three member pointers, so the loop below can create the
    // fields and store them in one go. The prefix gives the object names: "Ecs" makes EcsTartozik,
    // EcsKovetel and EcsErtek.
    const std::tuple<QString, TSuperIO**, TSuperIO**, TSuperIO**, const char*> lines[] = {
        {QStringLiteral("Bruttó érték:"), &BttoTartozik, &BttoKovetel, &BttoErtek, "Btto"},
        {QStringLiteral("Összes (kiv.) écs:"), &EcsTartozik, &EcsKovetel, &EcsErtek, "Ecs"},
        {QStringLiteral("Időarányos écs:"), &NormalEcsTartozik, &NormalEcsKovetel, &NormalEcsErtek, "NormalEcs"}};
    int row = 1;
    for (const auto& [caption, debit, credit, value, prefix] : lines) {
        grid->addWidget(new QLabel(caption, group), row, 0);
        *debit = Field(group, (QByteArray(prefix) + "Tartozik").constData(), QString(), u's', 8, 0);
        *credit = Field(group, (QByteArray(prefix) + "Kovetel").constData(), QString(), u's', 8, 0);
        *value = Field(group, (QByteArray(prefix) + "Ertek").constData(), QString(), u'n', 16, 0);
        grid->addWidget(*debit, row, 1);
        grid->addWidget(*credit, row, 2);
        grid->addWidget(*value, row, 3);
        ++row;
    }
    pageLayout->addWidget(group);
    XPageControl->addTab(page, QStringLiteral("&Bizonylat"));

    auto* ledger = new QWidget(XPageControl);
    auto* ledgerLayout = new QVBoxLayout(ledger);
    Bszam = Field(ledger, "Bszam", QStringLiteral("Értékesítési bizonylat:"), u's', 8, 250);
    Eladas = Field(ledger, "Eladas", QString(), u'n', 16, 0);
    Eladas->SetPostScriptEnabled(true);
    Eladas->SetPostScript(QStringLiteral("nettó"));
    Kltg = Field(ledger, "Kltg", QStringLiteral("Tárgyi eszköz értékesítés költsége:"), u'n', 16, 250);
    Eredmeny = Field(ledger, "Eredmeny", QStringLiteral("Tárgyi eszköz értékesítés eredménye:"), u'n', 16, 250);
    for (TSuperIO* field : {Bszam, Eladas, Kltg, Eredmeny})
        ledgerLayout->addWidget(field);
    ledgerLayout->addStretch();
    XPageControl->addTab(ledger, QStringLiteral("&Főkönyv"));
    layout->addWidget(XPageControl);

    auto* upper = new QHBoxLayout;
    StatusErvenyes = new QLabel(central);
    StatusModosito = new QLabel(central);
    StatusDatum = new QLabel(central);
    for (QLabel* label : {StatusErvenyes, StatusModosito, StatusDatum})
        upper->addWidget(label);
    layout->addLayout(upper);
    BtnUj = new TBtnUj(central);
    BtnUj->setText(QStringLiteral("&Uj "));
    BtnModos = new TBtnModos(central);
    BtnLista = new TBtnLista(central);
    BtnPardon = new TBtnPardon(central);
    layout->addLayout(CentredButtonRow({BtnUj, BtnModos, BtnLista, BtnPardon}));
    setCentralWidget(central);
    StatusBizonylat = new QLabel(this);
    StatusTartozik = new QLabel(this);
    StatusKovetel = new QLabel(this);
    for (QLabel* label : {StatusBizonylat, StatusTartozik, StatusKovetel})
        statusBar()->addWidget(label, 1);
    BuildMenu();

    connect(BtnUj, &QPushButton::clicked, this, &TTAEert::BtnUjClick);
    connect(BtnModos, &QPushButton::clicked, this, &TTAEert::BtnModosClick);
    connect(BtnLista, &QPushButton::clicked, this, &TTAEert::BtnListaClick);
    connect(BtnPardon, &QPushButton::clicked, this, &TTAEert::BtnPardonClick);
    connect(SpinButtonUp, &QToolButton::clicked, this, &TTAEert::SpinButtonUpClick);
    connect(SpinButtonDown, &QToolButton::clicked, this, &TTAEert::SpinButtonDownClick);
    // Tells whether the focus is moving to the list or the cancel button. The exit checks then let
    // the field go, so a pick list can be opened from an empty or wrong field, and an entry can be
    // abandoned. The New and Change buttons are left out on purpose of this test: moving to them
    // to save still checks the field.
    auto leavesForButtons = [this] {
        QWidget* next = QApplication::focusWidget();
        return next == BtnLista || next == BtnPardon;
    };
    // The date shares the check of the inventory number because the depreciation due depends on
    // it: LoadAsset computes the values again for a new disposal.
    for (TSuperIO* field : {Lszam, TDat})
        field->OnExit = [this, leavesForButtons](TCustomSuperIO*) { return leavesForButtons() || LszamExit(); };
    Darab->OnExit = [this, leavesForButtons](TCustomSuperIO*) {
        if (state_ == 0 || leavesForButtons())
            return true;
        // More than the asset holds is refused without a message; the same quantity is accepted
        // and means the whole asset.
        if (assetLoaded_ && Darab->GetAsInteger() > asset_.darab)
            return false;
        // A changed quantity changes the values but not the accounts, so accounts already typed
        // over are kept.
        return LoadAsset(false);
    };
    // The field is captured by value, since the loop variable is gone by the time the handler
    // runs.
    for (TSuperIO* field : {BttoTartozik, BttoKovetel, EcsTartozik, EcsKovetel, NormalEcsTartozik, NormalEcsKovetel})
        field->OnExit = [this, field, leavesForButtons](TCustomSuperIO*) {
            return state_ == 0 || leavesForButtons() || AccountExit(field);
        };
    // The sales voucher is not refused here: one that is no sales invoice just gives a sale value
    // of 0, and the result is worked out again from that.
    Bszam->OnExit = [this](TCustomSuperIO*) {
        if (state_ != 0 && assetLoaded_) {
            Eladas->SetAsDouble(NetSaleValue(*man_, Fixed(Bszam->Text(), 8), asset_.ckod));
            ShowValues();
        }
        return true;
    };
    // The inventory number from the asset list, as ESZK05 offers it.
    TTopFile* assets = man_->Eszkoz();
    // The pick list reads through the window's own asset file, which belongs to man_ and so lasts
    // as long as the handler does.
    picks_.Add(Lszam, new picklists::TCodePick(this, 16, sizeof(schema::ESZKOZ_Record), [assets](QWidget* window) {
                   auto* list = new TEszkozLis(window);
                   list->lista->AssignTopFile(assets);
                   return picklists::TPickList(list->lista);
               }));
    picklists::TCodePick* accounts = picklists::TCodePick::Accounts(this, *man_);
    for (TSuperIO* field : {BttoTartozik, BttoKovetel, EcsTartozik, EcsKovetel, NormalEcsTartozik, NormalEcsKovetel})
        picks_.Add(field, accounts);
    resize(640, 520);
    // Where the user left it; the tabs then carry the item texts.
    if (LoadFormPlacement(this, nullptr, 0, false)) {
        XPageControl->setTabText(0, texts_.value(7));
        XPageControl->setTabText(1, texts_.value(8));
    }
    // Has to come last: it clears and fills the fields, labels and buttons created above.
    Listing();
}

void TTAEert::closeEvent(QCloseEvent* event)
{
    SaveFormPlacement(this, nullptr, 0, false);
    QMainWindow::closeEvent(event);
}

// Defined here, where TTopMan is a complete type, as destroying man_ requires.
TTAEert::~TTAEert() = default;

// Default accounts are fetched only for an asset other than the loaded one. Passing through the
// field again, or changing just the date, therefore leaves edited accounts alone.
bool TTAEert::LszamExit()
{
    if (state_ == 0)
        return true;
    return LoadAsset(!assetLoaded_ || QByteArray(asset_.lszam, 16) != Fixed(Lszam->Text(), 16));
}

void TTAEert::BuildMenu()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Adatállomány"));
    file->addAction(QStringLiteral("&Uj bizonylat"), this, &TTAEert::BtnUjClick);
    file->addAction(QStringLiteral("&Módosítás"), this, &TTAEert::BtnModosClick);
    file->addAction(QStringLiteral("Segéd&lista"), this, &TTAEert::BtnListaClick);
    file->addAction(QStringLiteral("Kilépés"), this, &QWidget::close);
    QMenu* actions = menuBar()->addMenu(QStringLiteral("A&kciók"));
    auto* group = new QActionGroup(this);
    MnuErtekes = actions->addAction(QStringLiteral("Értékesítés"));
    MnuSelejt = actions->addAction(QStringLiteral("Selejtezés"));
    MnuEgyeb = actions->addAction(QStringLiteral("Egyéb kivezetés"));
    MnuErtekes->setObjectName(QStringLiteral("MnuErtekes"));
    MnuSelejt->setObjectName(QStringLiteral("MnuSelejt"));
    MnuEgyeb->setObjectName(QStringLiteral("MnuEgyeb"));
    const std::pair<QAction*, TDisposalAction> items[] = {{MnuErtekes, TDisposalAction::Sale},
                                                          {MnuSelejt, TDisposalAction::Scrap},
                                                          {MnuEgyeb, TDisposalAction::Other}};
    for (const auto& item : items) {
        // Copied for the lambda, because the items array ends with this method while the menu
        // action lives on.
        const TDisposalAction kind = item.second;
        item.first->setCheckable(true);
        group->addAction(item.first);
        connect(item.first, &QAction::triggered, this, [this, kind] { SetAction(kind); });
    }
    MnuErtekes->setChecked(true);
}

// Changing the action also ends an entry under way, as Listing clears the fields and returns to
// browsing. Setting the check marks does not call this method again: the actions are connected by
// triggered, which setChecked does not emit.
void TTAEert::SetAction(TDisposalAction action)
{
    action_ = action;
    MnuErtekes->setChecked(action == TDisposalAction::Sale);
    MnuSelejt->setChecked(action == TDisposalAction::Scrap);
    MnuEgyeb->setChecked(action == TDisposalAction::Other);
    Listing();
}

// Rereads the documents of the action and returns to browsing at the lowest number, the map being
// ordered by number. With no documents current_ is an empty record, whose bizszam of 0 stands for
// "none" throughout the window.
void TTAEert::Listing()
{
    documents_ = DisposalDocuments(*man_, action_);
    std::vector<TAssetDocument> list;
    for (const auto& [number, document] : documents_)
        list.push_back(document);
    picklists::FillDisposalTable(table_, list);
    current_ = documents_.empty() ? TAssetDocument{} : documents_.begin()->second;
    // Needed before FormOut, which leaves the entry fields as they are when there is no document
    // to show.
    ClearEntry();
    XPageControl->setCurrentIndex(0);
    state_ = 0;
    FormOut(0);
}

// Also forgets the loaded asset, so the next LoadAsset treats any inventory number as new and sets
// the quantity afresh.
void TTAEert::ClearEntry()
{
    for (TSuperIO* field : {Lszam, TDat, Darab, BttoTartozik, BttoKovetel, EcsTartozik, EcsKovetel,
                            NormalEcsTartozik, NormalEcsKovetel, Bszam})
        field->SetText(QString());
    for (TSuperIO* field : {BttoErtek, EcsErtek, NormalEcsErtek, Eladas, Kltg, Eredmeny})
        field->SetAsDouble(0);
    Lnev->clear();
    Lbszam->clear();
    assetLoaded_ = false;
    timeProportional_ = 0;
}

// Keeps the state as it is; the document is shown read-only when browsing and open for editing
// otherwise.
void TTAEert::ShowDocument(const TAssetDocument& document)
{
    current_ = document;
    FormOut(state_);
}

// Shows current_ in the given state. The accounts and values are not in the document itself but
// are read back from its ledger voucher, found by voucher number and date.
void TTAEert::FormOut(int state)
{
    const bool any = current_.bizszam != 0;
    Lbszam->setText(any ? QString::number(current_.bizszam) : QString());
    if (any) {
        TDat->SetDate(DateOf(current_.toldatum));
        Lszam->SetText(FromRecord(current_.lszam, 16));
    }
    // A new disposal has no voucher yet, and its accounts and values come from LoadAsset, so
    // nothing may be overwritten here.
    if (any && state != 1) {
        vouchers::THeader header{};
        // Key of the voucher header: a zero byte, the 8 bytes of the voucher number, then the last
        // 3 bytes of the date, 12 bytes in all.
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key + 1, current_.fbszam, 8);
        std::memcpy(key + 9, current_.toldatum + 1, 3);
        if (man_->Bizfej()->btrv(op::kGetEqual, &header, 0, key)) {
            const std::tuple<uint8_t, TSuperIO*, TSuperIO*, TSuperIO*> lines[] = {
                {1, BttoTartozik, BttoKovetel, BttoErtek}, {2, EcsTartozik, EcsKovetel, EcsErtek}};
            for (const auto& [line, debit, credit, value] : lines) {
                schema::BIZTET_Record row{};
                uint8_t rowKey[engine::kMaxKeyLength] = {};
                std::memcpy(rowKey, &header, 12);
                rowKey[12] = line;
                if (!man_->Biztet()->btrv(op::kGetEqual, &row, 0, rowKey))
                    continue;
                debit->SetText(FromRecord(row.fk1, 8));
                credit->SetText(FromRecord(row.fk2, 8));
                value->SetAsDouble(row.ertek);
            }
        }
        // The voucher has no item for the time-proportional depreciation, so this line stays blank
        // for a saved disposal.
        NormalEcsTartozik->SetText(QString());
        NormalEcsKovetel->SetText(QString());
        NormalEcsErtek->SetAsDouble(0);
    }
    schema::ESZKOZ_Record asset{};
    if (any && ReadAsset(*man_, QByteArray(current_.lszam, 16), asset)) {
        Lnev->setText(FromRecord(asset.lnev, 40));
        Bszam->SetText(QString::fromLatin1(SalesVoucherOf(current_)).trimmed());
        const double sale = NetSaleValue(*man_, SalesVoucherOf(current_), asset.ckod);
        // Cost is the asset's gross value less the depreciation summed from its documents. With a
        // gross value of 1000, depreciation of 600 and a sale of 500, the cost is 400 and the
        // result 100.
        const double depreciated = SumEventAmounts(Kesz().leiras, asset.lszam, man_->Bizall());
        Eladas->SetAsDouble(sale);
        Kltg->SetAsDouble(asset.brutto - depreciated);
        Eredmeny->SetAsDouble(sale - (asset.brutto - depreciated));
    }
    StatusErvenyes->setText(QStringLiteral("Érvényes: ") + QString::number(current_.stat));
    StatusModosito->setText(QStringLiteral("Módosító: ") + QString::number(current_.modosito));
    StatusDatum->setText(QStringLiteral("Módosítás dátuma: ")
                         + (any ? TPrfStdDates::DatumToStr(DateOf3(current_.moddatum)) : QString()));
    // A voucher number that is blank or equal to kNotToBePosted means there is no ledger voucher
    // to show in the status bar.
    const bool posted = any && std::memcmp(current_.fbszam, "        ", 8) != 0
                        && std::memcmp(current_.fbszam, kNotToBePosted, 8) != 0;
    StatusBizonylat->setText(texts_.value(0) + QStringLiteral(": ")
                             + (posted ? QString::fromLatin1(QByteArray(current_.fbszam, 8)) : QString()));
    // Taken from the fields filled from the voucher above, so this has to follow that reading.
    StatusTartozik->setText(texts_.value(1) + QStringLiteral(": ") + (posted ? BttoTartozik->Text() : QString()));
    StatusKovetel->setText(texts_.value(2) + QStringLiteral(": ") + (posted ? BttoKovetel->Text() : QString()));

    const bool entering = state != 0;
    for (TSuperIO* field : {Lszam, TDat, Darab, BttoTartozik, BttoKovetel, BttoErtek, EcsTartozik, EcsKovetel,
                            EcsErtek, Bszam})
        field->SetEditEnabled(entering);
    // These are derived or defaulted, and stay closed in every state.
    for (TSuperIO* field : {NormalEcsTartozik, NormalEcsKovetel, NormalEcsErtek, Eladas, Kltg, Eredmeny})
        field->SetEditEnabled(false);
    SpinButtonUp->setEnabled(!entering);
    SpinButtonDown->setEnabled(!entering);
    // The button that opened the entry stays enabled, as its second press saves; the other one is
    // blocked meanwhile.
    BtnUj->setEnabled(state != 2);
    BtnModos->setEnabled(state != 1);
}

// Reads the asset of the inventory number and fills in what depends on it; with accounts set, the
// default accounts replace those on the window. False means the number is unknown, and the user
// has been told.
bool TTAEert::LoadAsset(bool accounts)
{
    schema::ESZKOZ_Record asset{};
    if (!ReadAsset(*man_, Fixed(Lszam->Text(), 16), asset)) {
        Lnev->clear();
        assetLoaded_ = false;
        PrfStd().Alert(Tr(QStringLiteral("rsNoTargyiEszkoz=A leltári szám hiányzik a törzsből")), Lszam->Text());
        return false;
    }
    // Must be decided before asset_ is overwritten, since it compares the new asset with the one
    // loaded until now.
    const bool other = !assetLoaded_ || std::memcmp(asset.lszam, asset_.lszam, 16) != 0;
    asset_ = asset;
    assetLoaded_ = true;
    Lnev->setText(FromRecord(asset.lnev, 40));
    // Proposes the whole quantity for another asset. 0x2020 is two space characters, a blank field
    // rather than a count of 8224, and is taken as 1.
    if (other)
        Darab->SetAsInteger(asset.darab == 0x2020 ? 1 : asset.darab);
    // Only a new disposal gets computed values; a change keeps those on the window. The quantity
    // has to be set by now, because Entry reads it from the field.
    if (state_ == 1) {
        TDisposalEntry entry = Entry();
        ComputeValues(*man_, asset_, entry);
        BttoErtek->SetAsDouble(entry.gross);
        EcsErtek->SetAsDouble(entry.depreciation);
        NormalEcsErtek->SetAsDouble(entry.timeProportional);
        timeProportional_ = entry.timeProportional;
    }
    if (accounts) {
        // A fresh entry, used only to receive the account pairs; a line whose movement code is
        // missing comes back blank and is reported below.
        TDisposalEntry entry;
        QList<uint16_t> missing;
        DefaultAccounts(*man_, asset_, action_, entry, missing);
        const std::tuple<const TAccountPair*, TSuperIO*, TSuperIO*> lines[] = {
            {&entry.grossAccounts, BttoTartozik, BttoKovetel},
            {&entry.depreciationAccounts, EcsTartozik, EcsKovetel},
            {&entry.normalAccounts, NormalEcsTartozik, NormalEcsKovetel}};
        for (const auto& [pair, debit, credit] : lines) {
            debit->SetText(QString::fromLatin1(pair->debit).trimmed());
            credit->SetText(QString::fromLatin1(pair->credit).trimmed());
        }
        for (uint16_t code : missing)
            PrfStd().Alert(Tr(QStringLiteral("rsNomozgas=A mozgáskód hiányzik a törzsből")), QString::number(code));
    }
    ShowValues();
    return true;
}

// Works out cost and result from the depreciation on the window, not from the saved documents as
// FormOut does. An asset must be loaded. Gross 1000 less 700 removed gives a cost of 300; a sale
// of 450 then leaves 150.
void TTAEert::ShowValues()
{
    const double gross = asset_.brutto;
    const double removed = EcsErtek->GetAsDouble();
    Kltg->SetAsDouble(gross - removed);
    Eredmeny->SetAsDouble(Eladas->GetAsDouble() - (gross - removed));
}

// Accepts an account only if it exists and is not a collecting account (tipus 0). An empty field
// is looked up as eight blanks like any other code.
bool TTAEert::AccountExit(TSuperIO* field)
{
    schema::SZAMLA_Record account{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, Fixed(field->Text(), 8).constData(), 8);
    if (!man_->Szamla()->btrv(op::kGetEqual, &account, 0, key)) {
        PrfStd().Alert(Tr(QStringLiteral("rsNofkv=A főkönyvi számla hiányzik a törzsből")), field->Text());
        return false;
    }
    if (account.tipus == 0) {
        PrfStd().Alert(Tr(QStringLiteral("rsGyujtofkv=Gyűjtő számlát nem lehet kiválasztani")), field->Text());
        return false;
    }
    return true;
}

// Texts go out padded to the record lengths that TDisposalEntry expects.
TDisposalEntry TTAEert::Entry() const
{
    TDisposalEntry entry;
    entry.inventory = Fixed(Lszam->Text(), 16);
    entry.date = TDat->GetDate();
    entry.quantity = Darab->GetAsInteger();
    entry.salesVoucher = Fixed(Bszam->Text(), 8);
    entry.grossAccounts = {Fixed(BttoTartozik->Text(), 8), Fixed(BttoKovetel->Text(), 8)};
    entry.depreciationAccounts = {Fixed(EcsTartozik->Text(), 8), Fixed(EcsKovetel->Text(), 8)};
    entry.normalAccounts = {Fixed(NormalEcsTartozik->Text(), 8), Fixed(NormalEcsKovetel->Text(), 8)};
    entry.gross = BttoErtek->GetAsDouble();
    entry.depreciation = EcsErtek->GetAsDouble();
    // Comes from the last computation, not from the field. ClearEntry sets it to 0 and only a new
    // disposal computes it, so a change carries 0.
    entry.timeProportional = timeProportional_;
    return entry;
}

// Opens a new entry when browsing and saves it when one is open; during a change it does nothing.
void TTAEert::BtnUjClick()
{
    if (state_ == 2)
        return;
    if (state_ == 0) {
        state_ = 1;
        // Kept so that cancelling can return to the document shown before.
        started_ = current_;
        ClearEntry();
        InitBizallRecord(current_, man_->Bizall());
        std::memset(current_.lszam, ' ', sizeof current_.lszam);
        // Today is proposed only if it falls in the business year; otherwise the start of that
        // year is.
        PackedDate today = TPrfStdDates::Today;
        if (!BusinessYear().InBusinessYear(today))
            BusinessYear().YearStartDatum(today);
        SetDate(current_.toldatum, today);
        SetSalesVoucher(current_, QByteArray(8, ' '));
        FormOut(1);
        XPageControl->setCurrentIndex(0);
        Lszam->setFocus();
        return;
    }
    // A refused save has written nothing, so state_ stays 1 and the fields keep their contents for
    // correcting and saving again. An exception without a text ends the attempt silently.
    try {
        TAssetDisposal disposal(*man_, vouchers::TVoucherSettings::Current(), texts_);
        current_ = disposal.SaveNew(action_, Entry());
    } catch (const Exception& error) {
        if (!error.Message().isEmpty())
            PrfStd().Alert(error.Message());
        return;
    }
    // Copied first, because Listing sets current_ to the lowest document.
    const TAssetDocument saved = current_;
    Listing();
    ShowDocument(saved);
    // Listing has put state_ back to 0, so this call takes the opening branch and starts the next
    // entry at once. The disposal just saved becomes started_, and cancelling returns to it.
    BtnUjClick();
}

// The counterpart of BtnUjClick for the document shown: the first press opens it, the second
// saves. It does nothing during a new entry or when there is no document.
void TTAEert::BtnModosClick()
{
    if (state_ == 1 || current_.bizszam == 0)
        return;
    if (state_ == 0) {
        // A document with stat 0 is no longer valid and cannot be changed.
        if (current_.stat == 0) {
            PrfStd().Alert(Tr(QStringLiteral("rsErvenytelen=Érvénytelen")));
            return;
        }
        // SaveChange needs the document as it was before any editing.
        started_ = current_;
        // The order matters: FormOut fills in the inventory number that LoadAsset reads, and
        // state_ must already be 2 so that LoadAsset does not compute new values over those of the
        // voucher.
        state_ = 2;
        FormOut(2);
        LoadAsset(false);
        Lszam->setFocus();
        return;
    }
    try {
        TAssetDisposal disposal(*man_, vouchers::TVoucherSettings::Current(), texts_);
        disposal.SaveChange(started_, Entry());
    } catch (const Exception& error) {
        if (!error.Message().isEmpty())
            PrfStd().Alert(error.Message());
        return;
    }
    // Listing has reread the file, so the document is looked up again by number to show its saved
    // contents. If it is not among the action's documents, the first one stays on show.
    const int32_t number = started_.bizszam;
    Listing();
    if (const auto found = documents_.find(number); found != documents_.end())
        ShowDocument(found->second);
}

// During an entry the button offers the pick list of the field last used; when browsing it lists
// the disposals.
void TTAEert::BtnListaClick()
{
    if (state_ != 0) {
        picks_.OpenForLastField();
        return;
    }
    picklists::TErtEszk list(this, table_);
    TAssetDocument chosen{};
    // The choice is taken only as a number, and the document shown comes from documents_.
    if (list.Choose(chosen)) {
        if (const auto found = documents_.find(chosen.bizszam); found != documents_.end())
            ShowDocument(found->second);
    }
}

// Cancels an open entry, or closes the window when there is none. Nothing was written, so
// documents_ still holds and is not reread.
void TTAEert::BtnPardonClick()
{
    if (state_ == 0) {
        close();
        return;
    }
    state_ = 0;
    ClearEntry();
    // Back to the document shown before the entry, or to the first one if there was none, as when
    // the list was empty.
    if (const auto found = documents_.find(started_.bizszam); found != documents_.end())
        current_ = found->second;
    else
        current_ = documents_.empty() ? TAssetDocument{} : documents_.begin()->second;
    FormOut(0);
}

// Moves to the neighbouring number and wraps round at both ends: among 3, 5 and 9, forward from 9
// leads to 3 and back from 3 leads to 9. It is blocked during an entry, where it would replace
// current_.
void TTAEert::Step(int direction)
{
    if (state_ != 0 || documents_.empty())
        return;
    auto found = documents_.find(current_.bizszam);
    // With the shown document not in the map there is no neighbour to go to, so stepping starts at
    // the lowest number.
    if (found == documents_.end()) {
        found = documents_.begin();
    } else if (direction > 0) {
        found = std::next(found) == documents_.end() ? documents_.begin() : std::next(found);
    } else {
        found = found == documents_.begin() ? std::prev(documents_.end()) : std::prev(found);
    }
    ShowDocument(found->second);
}

// Down goes to the higher number, up to the lower.
void TTAEert::SpinButtonDownClick() { Step(1); }
void TTAEert::SpinButtonUpClick() { Step(-1); }

// The parent is the owner's top-level window, not the control passed in, so the window does not
// depend on the life of that control.
QWidget* CreateTAEert(QWidget* owner) { return new TTAEert(owner ? owner->window() : nullptr); }

} // namespace assets
