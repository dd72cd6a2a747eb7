/*
 * Runs the window that splits costs over job numbers: a plan page with accounts and job entries, a
 * parameter page with dates and filters, and an evaluation page showing the workbook. Leaving a
 * filter field checks its code, and returning to the plan page can turn the filters into job
 * entries. Layout and switches are loaded at the first show and stored when the window closes. The
 * work is done in a thread, so closing during a run is put off and the destructor waits for the
 * worker.
 */
#include "app/ledger/jobs/TMuszamFeloszt.h"

#include "app/frames/listings/ListingField.h"
#include "app/frames/masterdataform/LedgerFields.h"
#include "app/ledger/ListingFields.h"
#include "app/ledger/jobs/CostSplit.h"
#include "app/ledger/jobs/TMuszamDialog.h"
#include "app/ledger/jobs/TMuszamFelosztThread.h"
#include "app/picklists/articles/TCikkLista2.h"
#include "app/picklists/codepick/TCodePick.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/lists/TBlstd.h"
#include "base/records/TTopFile.h"
#include "base/sheetview/TSheetView.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstring>

namespace ledger::jobs {

using picklists::TCodePick;

namespace {

namespace op = engine::op;

// The window's place, the width of the job-number group, the switches of
// the extra columns and "Sheets", and the first job-number entry.
#pragma pack(push, 1)
struct TMuszamFelosztPlacement {
    // This block goes to the registry as raw bytes: five 4-byte numbers, 7 switches, the "Sheets"
    // flag, a length and 12 characters make 41. The entry has no terminating zero, which is why
    // its length is kept.
    int32_t top, left, height, width, jobGroupWidth;
    uint8_t extras[ExtraCount];
    uint8_t sheets;
    uint8_t firstEntryLength;
    char firstEntry[12];
};
#pragma pack(pop)
static_assert(sizeof(TMuszamFelosztPlacement) == 41);

QString MuszamFelosztTrimmed(QByteArrayView bytes)
{
    return TPrfStdFields::FromDbText(bytes).trimmed();
}

QPushButton* MuszamFelosztButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QAction* AddAction(QWidget* to, const char* name, const QString& caption, const std::function<void()>& handler)
{
    auto* action = new QAction(caption, to);
    action->setObjectName(QLatin1String(name));
    QObject::connect(action, &QAction::triggered, to, handler);
    to->addAction(action);
    return action;
}

QCheckBox* Check(QWidget* parent, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

TMuszamFeloszt::TMuszamFeloszt(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("MuszamFeloszt"));
    setWindowTitle(QStringLiteral("Költségfelosztás munkaszámokra"));
    // An accepted close deletes the object. closeEvent relies on this and ignores the close while
    // a run still needs the window.
    setAttribute(Qt::WA_DeleteOnClose);
    PrfStd().ReadTextLines(QStringLiteral("Fkv684"), ListTexts, 19);
    // The report writer gives column widths in twips, as the sheet viewer takes them.
    book_.SetColWidthUnits(1);
    man_ = new TTopMan(this);
    auto* layout = new QVBoxLayout(this);
    XPC = new QTabWidget(this);
    XPC->setObjectName(QStringLiteral("XPC"));
    layout->addWidget(XPC);
    // The pages come before the wiring below, because they create the filter and date fields that
    // EnableOnEnter and picks_ are given.
    PlanPage = MakePlanPage();
    ParamPage = MakeParamPage();
    EvalPage = MakeEvalPage();
    XPC->addTab(PlanPage, QStringLiteral("Terv"));
    XPC->addTab(ParamPage, QStringLiteral("Paraméterek"));
    XPC->addTab(EvalPage, QStringLiteral("É&rtékelés"));
    // Connected after the tabs are added: the first addTab already changes the current page, and
    // XPCChange would then use BtnLista before it exists.
    connect(XPC, &QTabWidget::currentChanged, this, [this] { XPCChange(); });

    auto* buttons = new QHBoxLayout;
    BtnTableEdit = MuszamFelosztButton(this, "BtnTableEdit", QStringLiteral("&Tábla"));
    Karton = MuszamFelosztButton(this, "Karton", QStringLiteral("&Feldolgozás"));
    BtnLoad = MuszamFelosztButton(this, "BtnLoad", QStringLiteral("&Beolvasás"));
    BtnSave = MuszamFelosztButton(this, "BtnSave", QStringLiteral("&Kiírás"));
    BtnLista = MuszamFelosztButton(this, "BtnLista", QStringLiteral("&Lista"));
    BtnPardon = MuszamFelosztButton(this, "BtnPardon", QStringLiteral("&Pardon"));
    for (QPushButton* button : {BtnTableEdit, Karton, BtnLoad, BtnSave, BtnLista, BtnPardon})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    connect(BtnTableEdit, &QPushButton::clicked, this, [this] { BtnTableEditClick(); });
    connect(Karton, &QPushButton::clicked, this, [this] { KartonClick(); });
    connect(BtnPardon, &QPushButton::clicked, this, [this] { BtnPardonClick(); });
    connect(BtnLista, &QPushButton::clicked, this, [this] { BtnListaClick(); });
    connect(BtnLoad, &QPushButton::clicked, this, [this] { BtnLoadClick(); });
    connect(BtnSave, &QPushButton::clicked, this, [this] { BtnSaveClick(); });
    EnableOnEnter(BtnLista, true, {cikk, partner});
    EnableOnEnter(BtnLista, false, {DatTol, DatIg});
    // The window opens on the plan page without XPCChange having run, so the state it sets for
    // that page is set here.
    BtnLista->setEnabled(false);

    TTopFile* articles = man_->Ctorzs();
    // The article list is made anew inside the window the picker passes in. The lambda holds a
    // table pointer that comes from man_, and the picker and man_ are both children of this
    // window.
    auto* articlePick = new TCodePick(this, 8, sizeof(schema::CTORZS_Record), [articles](QWidget* window) {
        return picklists::TPickList((new TCikkLista2(window, articles))->lista);
    });
    picks_ = {{partner, TCodePick::Partners(this, *man_)}, {cikk, articlePick}};
    ListAccounts();
    resize(760, 520);
}

TMuszamFeloszt::~TMuszamFeloszt()
{
    // Destroyed during a run (program end): the worker reads the plan it copied.
    if (thread_) {
        // The flag has to be set before the wait; the other way round, wait() would last until the
        // run ended by itself.
        thread_->StopAsked = true;
        thread_->wait();
    }
}

QWidget* TMuszamFeloszt::MakePlanPage()
{
    auto* plan = new QWidget(XPC);
    auto* planLayout = new QHBoxLayout(plan);
    auto* accountSide = new QVBoxLayout;
    FkvList = new QListWidget(plan);
    FkvList->setObjectName(QStringLiteral("FkvList"));
    // The actions added to the list form its pop-up menu. Extended selection lets several rows be
    // marked and then ticked together by MnuSelClick.
    FkvList->setContextMenuPolicy(Qt::ActionsContextMenu);
    FkvList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    AddAction(FkvList, "MnuAll", QStringLiteral("Mindent kijelöl"), [this] { SetAllTicks(Qt::Checked); });
    AddAction(FkvList, "MnuNone", QStringLiteral("Minden kijelölést megszüntet"),
              [this] { SetAllTicks(Qt::Unchecked); });
    AddAction(FkvList, "MnuChange", QStringLiteral("Kijelölések cseréje"), [this] { MnuChangeClick(); });
    AddAction(FkvList, "MnuSel", QStringLiteral("Kijelölések egyeztetése"), [this] { MnuSelClick(); });
    FkvOszlop = Check(plan, "FkvOszlop", QStringLiteral("Oszlop"));
    FkvOszlop->setChecked(true);
    accountSide->addWidget(FkvList);
    accountSide->addWidget(FkvOszlop);
    auto* jobSide = new QVBoxLayout;
    MuszamList = new QListWidget(plan);
    MuszamList->setObjectName(QStringLiteral("MuszamList"));
    MuszamList->setContextMenuPolicy(Qt::ActionsContextMenu);
    MnuUj = AddAction(MuszamList, "MnuUj", QStringLiteral("Új"), [this] { MnuUjClick(); });
    MnuUj->setShortcut(QKeySequence(Qt::Key_Insert));
    // Insert, F2 and Delete act while the job list has the focus, so the same keys keep their
    // editing meaning in text fields.
    MnuUj->setShortcutContext(Qt::WidgetShortcut);
    MnuModos = AddAction(MuszamList, "MnuModos", QStringLiteral("&Módosítás"), [this] { MnuModosClick(); });
    MnuModos->setShortcut(QKeySequence(Qt::Key_F2));
    MnuModos->setShortcutContext(Qt::WidgetShortcut);
    QAction* del = AddAction(MuszamList, "MnuDel", QStringLiteral("&Töröl"), [this] { MnuDelClick(); });
    del->setShortcut(QKeySequence(Qt::Key_Delete));
    del->setShortcutContext(Qt::WidgetShortcut);
    MuszamOszlop = Check(plan, "MuszamOszlop", QStringLiteral("Oszlop"));
    MuszamSheet = Check(plan, "MuszamSheet", QStringLiteral("Sheets"));
    jobSide->addWidget(MuszamList);
    jobSide->addWidget(MuszamOszlop);
    jobSide->addWidget(MuszamSheet);
    // One of the two dimensions is always the columns; "Sheets" puts the
    // accounts there.
    connect(MuszamOszlop, &QCheckBox::clicked, this, [this](bool on) {
        FkvOszlop->setChecked(!on);
        if (on)
            MuszamSheet->setChecked(false);
    });
    connect(FkvOszlop, &QCheckBox::clicked, this, [this](bool on) {
        MuszamOszlop->setChecked(!on);
        if (!on)
            MuszamSheet->setChecked(false);
    });
    // Turning "Sheets" off makes the job numbers the columns: the job box goes on and the account
    // box off.
    connect(MuszamSheet, &QCheckBox::clicked, this, [this](bool on) {
        MuszamOszlop->setChecked(!on);
        FkvOszlop->setChecked(on);
    });
    planLayout->addLayout(accountSide);
    planLayout->addLayout(jobSide);
    return plan;
}

QWidget* TMuszamFeloszt::MakeParamPage()
{
    auto* params = new QWidget(XPC);
    auto* paramLayout = new QVBoxLayout(params);
    paramLayout->addWidget(MakePeriodFields(params, "DatTol", "DatIg", DatTol, DatIg));
    // The field and label come in as references to the members, so one lambda fills both pairs.
    // The exit handler copies the pointer after it is assigned and passes it to FilterExit, which
    // tells the two fields apart by it.
    const auto codeRow = [&](const char* name, const QString& caption, int length, TSuperIO*& field, QLabel*& label) {
        auto* row = new QHBoxLayout;
        field = MakeListingField(params, name, caption, length, false);
        // A code field asks for no width of its own: the name beside it would take it all.
        field->setMinimumWidth(130 + 14 * length);
        label = new QLabel(params);
        label->setObjectName(QLatin1String(name) + QStringLiteral("Nev"));
        row->addWidget(field);
        row->addWidget(label, 1);
        paramLayout->addLayout(row);
        field->OnExit = [this, field](TCustomSuperIO*) { return FilterExit(field); };
    };
    codeRow("cikk", QStringLiteral("Cikk:"), 8, cikk, CikkNev);
    codeRow("partner", QStringLiteral("Partner:"), 6, partner, PartnerNev);
    MuszamKitolt = Check(params, "MuszamKitolt", QStringLiteral("Munkaszám kitöltéssel"));
    paramLayout->addWidget(MuszamKitolt);
    // The order of these names is the order of the captions and of the stored switches. Moving one
    // would put a saved tick on another column.
    static const char* const kNames[ExtraCount] = {"PartnerChk", "PartnerGy1", "PartnerGy2", "CikkChk",
                                                   "CikkCsop1",  "CikkCsop2",  "CikkCsop3"};
    for (int i = 0; i < ExtraCount; ++i) {
        ExtraChk[size_t(i)] = Check(params, kNames[i], CostSplitExtraCaptions().value(i));
        paramLayout->addWidget(ExtraChk[size_t(i)]);
    }
    paramLayout->addStretch();
    return params;
}

QWidget* TMuszamFeloszt::MakeEvalPage()
{
    auto* page = new QWidget(XPC);
    auto* pageLayout = new QVBoxLayout(page);
    auto* tools = new QHBoxLayout;
    SBtnPrint = MuszamFelosztButton(page, "SBtnPrint", QStringLiteral("Nyomtatás"));
    PPreview = MuszamFelosztButton(page, "PPreview", QStringLiteral("Nyomtatási kép"));
    SBtnCopy = MuszamFelosztButton(page, "SBtnCopy", QStringLiteral("Másolás"));
    SBtnPaste = MuszamFelosztButton(page, "SBtnPaste", QStringLiteral("Beszúrás"));
    for (QPushButton* button : {SBtnPrint, PPreview, SBtnCopy, SBtnPaste})
        tools->addWidget(button);
    tools->addStretch();
    pageLayout->addLayout(tools);
    auto* sheetRow = new QHBoxLayout;
    XLV = new QListWidget(page);
    XLV->setObjectName(QStringLiteral("XLV"));
    XLV->setMaximumWidth(140);
    // The sheet list starts hidden; XPCChange shows it on the evaluation page once separate sheets
    // were built.
    XLV->hide();
    Sheet = new TSheetView(page);
    Sheet->setObjectName(QStringLiteral("Sheet"));
    // The viewer gets the address of the member workbook, so what is built in book_ is what it
    // shows.
    Sheet->SetBook(&book_);
    Sheet->setContextMenuPolicy(Qt::ActionsContextMenu);
    QAction* del = AddAction(Sheet, "MnuSheetDel", QStringLiteral("&Töröl"), [this] { DeleteSheetRows(); });
    del->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // The viewer's child widgets count too, so the shortcut works whichever part of it has the
    // focus.
    del->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    sheetRow->addWidget(XLV);
    sheetRow->addWidget(Sheet, 1);
    pageLayout->addLayout(sheetRow);
    connect(XLV, &QListWidget::currentRowChanged, this, [this](int row) {
        // List rows count from 0 and sheets from 1, so row 2 selects sheet 3. Clearing the list
        // reports row -1, which must not reach the workbook.
        if (row >= 0 && row < book_.NumSheets())
            book_.SetSheet(row + 1);
    });
    connect(SBtnPrint, &QPushButton::clicked, this, [this] { SBtnPrintClick(); });
    connect(PPreview, &QPushButton::clicked, this, [this] { PPreviewClick(); });
    connect(SBtnCopy, &QPushButton::clicked, this, [this] { SBtnCopyClick(); });
    connect(SBtnPaste, &QPushButton::clicked, this, [this] { SBtnPasteClick(); });
    return page;
}

// Walks the account master in the order of its first key. The same key buffer goes through both
// calls, as reading the next record continues from the last one. A failed read, including the one
// past the end, stops the loop.
void TMuszamFeloszt::ListAccounts()
{
    TTopFile& file = *man_->Szamla();
    schema::SZAMLA_Record row{};
    uint8_t key[255] = {};
    for (bool more = QuietOp(file, op::kGetFirst, &row, sizeof row, 0, key); more;
         more = QuietOp(file, op::kGetNext, &row, sizeof row, 0, key)) {
        // Accounts with a zero stat are left out of the list and so cannot be ticked for the
        // split.
        if (row.stat == 0)
            continue;
        auto* item = new QListWidgetItem(MuszamFelosztTrimmed(QByteArrayView(row.kod, 8)) + u'\t'
                                             + MuszamFelosztTrimmed(QByteArrayView(row.nev, sizeof row.nev)),
                                         FkvList);
        // The bare code is kept beside the displayed "code, tab, name" text, so it can be read
        // back without cutting the text apart.
        item->setData(Qt::UserRole, MuszamFelosztTrimmed(QByteArrayView(row.kod, 8)));
        // An item shows a tick box only after it has been given a check state, so even the
        // unticked state must be set.
        item->setCheckState(Qt::Unchecked);
    }
}

void TMuszamFeloszt::SetAllTicks(Qt::CheckState state)
{
    for (int i = 0; i < FkvList->count(); ++i)
        FkvList->item(i)->setCheckState(state);
}

void TMuszamFeloszt::MnuChangeClick()
{
    // Inverts the ticks row by row: with rows 1 and 3 of four ticked, rows 2 and 4 are ticked
    // afterwards.
    for (int i = 0; i < FkvList->count(); ++i) {
        QListWidgetItem* item = FkvList->item(i);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

void TMuszamFeloszt::MnuSelClick()
{
    // Adds the marked rows to those already ticked; rows outside the selection keep their state.
    for (QListWidgetItem* item : FkvList->selectedItems())
        item->setCheckState(Qt::Checked);
}

void TMuszamFeloszt::MnuUjClick()
{
    TMuszamDialog dialog(this);
    // A blank code is treated like a cancelled dialog. The name may stay empty.
    if (ShowModalScripted(&dialog) != QDialog::Accepted || dialog.Muszam->Text().trimmed().isEmpty())
        return;
    // Passing the list as parent appends the entry and gives the list ownership. The code is the
    // item's text and the name is its user data, the layout that FillJobsFromFilters follows too.
    auto* item = new QListWidgetItem(dialog.Muszam->Text().trimmed().left(12), MuszamList);
    item->setData(Qt::UserRole, dialog.Nev->Text().trimmed());
    // Making the new entry current lets F2 or Delete act on it at once.
    MuszamList->setCurrentItem(item);
}

void TMuszamFeloszt::MnuModosClick()
{
    QListWidgetItem* item = MuszamList->currentItem();
    if (!item)
        return;
    TMuszamDialog dialog(this);
    dialog.Muszam->SetText(item->text());
    dialog.Nev->SetText(item->data(Qt::UserRole).toString());
    if (ShowModalScripted(&dialog) != QDialog::Accepted || dialog.Muszam->Text().trimmed().isEmpty())
        return;
    // The entry is changed in place, so it keeps its position; the first position matters because
    // SavePlacement stores that entry.
    item->setText(dialog.Muszam->Text().trimmed().left(12));
    item->setData(Qt::UserRole, dialog.Nev->Text().trimmed());
}

void TMuszamFeloszt::MnuDelClick()
{
    QListWidgetItem* item = MuszamList->currentItem();
    // Deleting a list item also takes it out of the list, so no separate removal is needed. With
    // no current item the question is not asked.
    if (item && PrfStd().Confirm(Tr(QStringLiteral("rsDelete=Törölhető?")), item->text()))
        delete item;
}

// Adapts the shared buttons and menu actions to the page just opened. New and change are disabled
// on the evaluation page, which also turns off their shortcuts.
void TMuszamFeloszt::XPCChange()
{
    QWidget* page = XPC->currentWidget();
    const bool evaluation = page == EvalPage;
    MnuUj->setEnabled(!evaluation);
    MnuModos->setEnabled(!evaluation);
    XLV->setVisible(evaluation && sheetsBuilt_);
    if (page == PlanPage) {
        BtnLista->setEnabled(false);
        // Returning to the plan page is the moment the filters are applied, when the user asked
        // for it with the tick. Changing a filter alone does not touch the job list.
        if (MuszamKitolt->isChecked())
            FillJobsFromFilters();
    } else if (page == ParamPage) {
        // Focus goes to the first date, so typing can begin at the top of the page.
        DatTol->setFocus();
    }
}

// Asks for the job numbers that belong to the partner and article in the filter fields and appends
// them to the job list. Names come from the job master; a number missing there is still listed,
// with an empty name.
void TMuszamFeloszt::FillJobsFromFilters()
{
    schema::MUSZAM_Record job{};
    for (const QString& code : CostSplitFilterJobNumbers(*man_, FieldBytes(partner, 6), FieldBytes(cikk, 8))) {
        uint8_t key[255] = {};
        // The master's key is exactly 12 bytes, so "AB12" gets 8 blanks behind it and a longer
        // code is cut. Without the padding the equal search would not match the stored code.
        const QByteArray bytes = TPrfStdFields::ToDbText(code).leftJustified(12, ' ', true);
        std::memcpy(key, bytes.constData(), 12);
        auto* item = new QListWidgetItem(code, MuszamList);
        item->setData(Qt::UserRole, QuietOp(*man_->Muszam(), op::kGetEqual, &job, sizeof job, 0, key)
                                        ? MuszamFelosztTrimmed(QByteArrayView(job.nev, sizeof job.nev))
                                        : QString());
    }
}

// A code typed must name a partner or an article; its name goes beside
// the field. Not checked on the way to "&Lista" or "&Pardon".
bool TMuszamFeloszt::FilterExit(TSuperIO* field)
{
    QWidget* towards = QApplication::focusWidget();
    const bool isPartner = field == partner;
    QLabel* name = isPartner ? PartnerNev : CikkNev;
    // The old name goes first, before any early return, so a cleared or changed code is never left
    // beside the name of another record.
    name->clear();
    if (towards == BtnPardon || towards == BtnLista || field->Text().trimmed().isEmpty())
        return true;
    // The two masters have keys of different length, 6 bytes for a partner and 8 for an article,
    // and the copy has to match the file searched below.
    const int length = isPartner ? 6 : 8;
    uint8_t key[255] = {};
    std::memcpy(key, FieldBytes(field, length).constData(), size_t(length));
    if (isPartner) {
        schema::UGYFEL_Record record{};
        if (QuietOp(*man_->Ugyfel(), op::kGetEqual, &record, sizeof record, 0, key)) {
            name->setText(MuszamFelosztTrimmed(QByteArrayView(record.nev, sizeof record.nev)));
            return true;
        }
        PrfStd().Alert(Tr(QStringLiteral("rsNopartner=A partner hiányzik a törzsből")), field->Text(), true);
        // An unknown filter code is refused with false.
        return false;
    }
    schema::CTORZS_Record record{};
    if (QuietOp(*man_->Ctorzs(), op::kGetEqual, &record, sizeof record, 0, key)) {
        name->setText(MuszamFelosztTrimmed(QByteArrayView(record.cnev, sizeof record.cnev)));
        return true;
    }
    PrfStd().Alert(Tr(QStringLiteral("rsNotetel=A tétel hiányzik a törzsből")), field->Text(), true);
    return false;
}

void TMuszamFeloszt::BtnListaClick()
{
    picks_.OpenForLastField();
}

void TMuszamFeloszt::LoadPlacement()
{
    TMuszamFelosztPlacement placement{};
    // Without stored settings the window is centred and the switches keep the state the
    // constructor gave them.
    if (!PrfStd().RegReadBinary(TRegRoot::CurrentUser, UserRegKey, objectName(), &placement, sizeof placement)) {
        if (const QScreen* screen = this->screen())
            move(screen->availableGeometry().center() - rect().center());
        return;
    }
    setGeometry(placement.left, placement.top, placement.width, placement.height);
    MuszamList->setMinimumWidth(std::max(0, placement.jobGroupWidth));
    for (int i = 0; i < ExtraCount; ++i)
        ExtraChk[size_t(i)]->setChecked(placement.extras[i] != 0);
    // setChecked does not run the click handlers, so the three boxes are set here together to keep
    // their rule.
    if (placement.sheets) {
        MuszamSheet->setChecked(true);
        MuszamOszlop->setChecked(false);
        FkvOszlop->setChecked(true);
        const QString first = TPrfStdFields::FromDbText(QByteArrayView(
                                                            placement.firstEntry,
                                                            std::min<int>(placement.firstEntryLength, 12)))
                                  .trimmed();
        if (!first.isEmpty())
            new QListWidgetItem(first, MuszamList);
    }
}

void TMuszamFeloszt::SavePlacement()
{
    // The values follow the order of the block: top, left, height, width. Swapping a pair would
    // compile and restore the window wrongly.
    TMuszamFelosztPlacement placement{int32_t(y()), int32_t(x()), int32_t(height()), int32_t(width()),
                         int32_t(MuszamList->width()), {}, uint8_t(MuszamSheet->isChecked()), 0, {}};
    for (int i = 0; i < ExtraCount; ++i)
        placement.extras[i] = ExtraChk[size_t(i)]->isChecked();
    if (MuszamList->count() > 0) {
        // The cut is made after conversion to database bytes, as the limit of 12 applies to bytes.
        // "AB12" is stored with length 4 and 8 zero bytes behind it.
        const QByteArray first = TPrfStdFields::ToDbText(MuszamList->item(0)->text().trimmed()).left(12);
        placement.firstEntryLength = uint8_t(first.size());
        std::memcpy(placement.firstEntry, first.constData(), size_t(first.size()));
    }
    PrfStd().RegWriteBinary(TRegRoot::CurrentUser, UserRegKey, objectName(), &placement, sizeof placement);
}

void TMuszamFeloszt::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Settings are applied at the first show only. A later show would otherwise undo changed
    // switches and could add the stored entry to the job list again.
    if (placementRead_)
        return;
    placementRead_ = true;
    LoadPlacement();
}

void TMuszamFeloszt::closeEvent(QCloseEvent* event)
{
    if (running_) {
        // The run is asked to stop; the window goes when it has ended.
        closing_ = true;
        // The stop is noted in the window and, if a worker exists, in the thread as well, since a
        // run may be under way without one.
        stopAsked_ = true;
        if (thread_)
            thread_->StopAsked = true;
        // Ignoring the event keeps the window alive, because an accepted close would delete it
        // under the run. Settings are not stored on this path.
        event->ignore();
        return;
    }
    SavePlacement();
    QWidget::closeEvent(event);
}

QWidget* CreateMuszamFeloszt(QWidget* owner)
{
    // The owner is the top-level window around the given widget, or none. The caller need not
    // delete the form after closing, as it deletes itself.
    return new TMuszamFeloszt(owner ? owner->window() : nullptr);
}

} // namespace ledger::jobs
