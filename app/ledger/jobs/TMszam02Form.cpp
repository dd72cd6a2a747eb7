/*
 * Builds a table over the chosen ledger accounts for a booking period and shows, prints or saves
 * it. Accounts move between two lists, the left one reloaded from the account file at each window
 * activation; the right list, the dates and the text lines become the parameters that fill book_.
 * The view, the print and the save work on that same book_, so they give the last table processed.
 * The path and format of the last save travel with the window geometry in one binary block, read
 * by the constructor and written on close.
 */
#include "app/ledger/jobs/TMszam02Form.h"

#include "app/ledger/ListingFields.h"
#include "app/ledger/jobs/JobNumberTable.h"
#include "app/frames/listings/TListingForm.h"
#include "app/frames/masterdataform/LedgerFields.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/records/TTopFile.h"
#include "base/sheetform/PrintF1Book.h"
#include "base/sheetform/SheetFileFilters.h"
#include "base/sheetview/TSheetPrinter.h"
#include "base/sheetview/TSheetView.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/SZAMLA.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

namespace ledger::jobs {
namespace {

namespace op = engine::op;

// Layout of the stored block: four 32-bit numbers for the geometry in bytes 0 to 15, the name's
// length in byte 16, up to 100 bytes of name in 17 to 116, and the format code in byte 117. Blocks
// already stored rely on these offsets.
constexpr int kPlacementSize = 119;
constexpr int kNameOffset = 16;
constexpr int kNameLength = 100;
constexpr int kTypeOffset = 117;

QPushButton* Mszam02FormButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// Sorting stays on, so an account moved from the other list falls into its place instead of
// staying at the end.
QTreeWidget* AccountList(QWidget* parent, const char* name)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setHeaderLabels({QStringLiteral("Számla"), QStringLiteral("Megnevezés")});
    list->setRootIsDecorated(false);
    list->setSortingEnabled(true);
    list->sortByColumn(0, Qt::AscendingOrder);
    return list;
}

// Turns a stored format code back into the filter index, the reverse of StoredCode. Indexes start
// at 1, which leaves 0 free to mean that no filter has this code.
int FilterOfCode(int storedCode)
{
    for (int index = 1; index <= sheetfilters::kFilterCount; ++index)
        if (sheetfilters::StoredCode(index) == storedCode)
            return index;
    return 0;
}

} // namespace

TMszam02Form::TMszam02Form(QWidget* owner) : QWidget(owner, Qt::Window), man_(new TTopMan(this))
{
    // LoadPlacement and StorePlacement use the object name as the key of the stored block, so it
    // must be set before the placement is read; a new name would lose the saved one.
    setObjectName(QStringLiteral("Mszam02Form"));
    setWindowTitle(QStringLiteral("Munkaszámok"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(500, 350);
    PrfStd().ReadTextLines(QStringLiteral("FKV687"), Texts, 19);
    // Pads the list so that indexes 0 to 19 exist even when fewer lines were read.
    while (Texts.size() < 20)
        Texts.append(QString());
    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    // "&Feldolgozás" and the account page take F and N: the menu and the
    // print button take letters of their own.
    QMenu* file = menuBar->addMenu(QStringLiteral("Fá&jl"));
    QAction* save = file->addAction(QStringLiteral("Mentés"), this, &TMszam02Form::MentClick);
    save->setObjectName(QStringLiteral("Ment"));
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));

    XPageControl1 = new QTabWidget(this);
    XPageControl1->setObjectName(QStringLiteral("XPageControl1"));
    auto* accounts = new QWidget(XPageControl1);
    auto* accountLayout = new QHBoxLayout(accounts);
    Szamla1 = AccountList(accounts, "Szamla1");
    Szamla2 = AccountList(accounts, "Szamla2");
    auto* arrows = new QVBoxLayout;
    Button4 = Mszam02FormButton(accounts, "Button4", QStringLiteral(">"));
    Button3 = Mszam02FormButton(accounts, "Button3", QStringLiteral("<"));
    arrows->addStretch();
    arrows->addWidget(Button4);
    arrows->addWidget(Button3);
    arrows->addStretch();
    accountLayout->addWidget(Szamla1, 1);
    accountLayout->addLayout(arrows);
    accountLayout->addWidget(Szamla2, 1);
    XPageControl1->addTab(accounts, QStringLiteral("Fokö&nyvi számla"));
    auto* table = new QWidget(XPageControl1);
    auto* tableLayout = new QVBoxLayout(table);
    Eredmeny = new TSheetView(table);
    Eredmeny->setObjectName(QStringLiteral("Eredmeny"));
    Eredmeny->SetBook(&book_);
    tableLayout->addWidget(Eredmeny, 1);
    auto* tableButtons = new QHBoxLayout;
    BtnFeldolg = Mszam02FormButton(table, "BtnFeldolg", QStringLiteral("&Feldolgozás"));
    XButton2 = Mszam02FormButton(table, "XButton2", QStringLiteral("N&yomtatás"));
    BtnSave = Mszam02FormButton(table, "BtnSave", QStringLiteral("&Mentés"));
    for (QPushButton* button : {BtnFeldolg, XButton2, BtnSave})
        tableButtons->addWidget(button);
    tableButtons->addStretch();
    tableLayout->addLayout(tableButtons);
    XPageControl1->addTab(table, QStringLiteral("&Táblázat"));
    layout->addWidget(XPageControl1, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(MakePeriodFields(this, "DatumTol", "DatumIg", DatumTol, DatumIg), 1);
    DatumTol->SetCaption(QStringLiteral("Könyvelési &dátum:"));
    BtnPardon = Mszam02FormButton(this, "BtnPardon", QStringLiteral("&Pardon"));
    bottom->addWidget(BtnPardon);
    layout->addLayout(bottom);

    connect(Szamla1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { MoveAccount(item, true); });
    connect(Szamla2, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { MoveAccount(item, false); });
    connect(Button4, &QPushButton::clicked, this, [this] { MoveAccount(Szamla1->currentItem(), true); });
    connect(Button3, &QPushButton::clicked, this, [this] { MoveAccount(Szamla2->currentItem(), false); });
    connect(BtnFeldolg, &QPushButton::clicked, this, &TMszam02Form::BtnFeldolgClick);
    connect(XButton2, &QPushButton::clicked, this, &TMszam02Form::XButton2Click);
    connect(BtnSave, &QPushButton::clicked, this, &TMszam02Form::BtnSaveClick);
    connect(BtnPardon, &QPushButton::clicked, this, &QWidget::close);
    resize(720, 480);
    // Comes after resize, so a stored geometry replaces the default size, and before the title,
    // which needs the stored file name.
    LoadPlacement();
    if (!savedFile_.isEmpty())
        setWindowTitle(windowTitle() + QStringLiteral(" - ") + savedFile_);
    Szamla1->setFocus();
}

void TMszam02Form::LoadPlacement()
{
    uint8_t block[kPlacementSize] = {};
    if (!ReadBinaryValue(objectName(), block, kPlacementSize))
        return;
    int32_t rect[4];
    std::memcpy(rect, block, sizeof rect);
    // A block without a positive width and height leaves the default size, but its file name and
    // format are still taken.
    if (rect[2] > 0 && rect[3] > 0) {
        setGeometry(rect[0], rect[1], rect[2], rect[3]);
        KeepOnScreen(this);
    }
    // The length byte can hold up to 255; the limit keeps the read within the 100 name bytes. A
    // stored 180 is read as 100.
    const int length = std::min<int>(block[kNameOffset], kNameLength);
    savedFile_ = QString::fromUtf8(reinterpret_cast<const char*>(block + kNameOffset + 1), length);
    savedType_ = block[kTypeOffset];
}

void TMszam02Form::StorePlacement()
{
    uint8_t block[kPlacementSize] = {};
    const int32_t rect[4] = {geometry().x(), geometry().y(), geometry().width(), geometry().height()};
    std::memcpy(block, rect, sizeof rect);
    // Cut by bytes after the conversion to UTF-8, because accented letters take more than one byte
    // and the field is measured in bytes.
    const QByteArray name = savedFile_.toUtf8().left(kNameLength);
    block[kNameOffset] = uint8_t(name.size());
    std::memcpy(block + kNameOffset + 1, name.constData(), size_t(name.size()));
    block[kTypeOffset] = uint8_t(savedType_);
    WriteBinaryValue(objectName(), block, kPlacementSize);
}

void TMszam02Form::Szamla1Load()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Szamla1->clear();
    TTopFile& file = *man_->Szamla();
    schema::SZAMLA_Record row{};
    uint8_t key[engine::kMaxKeyLength] = {};
    // Walks the account file along key 0 until a read fails. Both operations must pass the same
    // key number, as Get Next continues on the index path set by the read before it.
    for (bool more = QuietOp(file, op::kGetFirst, &row, sizeof row, 0, key); more;
         more = QuietOp(file, op::kGetNext, &row, sizeof row, 0, key)) {
        if (row.tipus == 0)
            continue;
        auto* item = new QTreeWidgetItem(Szamla1, {GetText(row.kod, 8), GetText(row.nev, sizeof row.nev)});
        // Keeps the 8 raw bytes of the code beside the displayed text; the processing takes its
        // account codes from here.
        item->setData(0, Qt::UserRole, QByteArray(row.kod, 8));
    }
    QApplication::restoreOverrideCursor();
}

// Moves an account to the right list when choose is true, back to the left otherwise. A null item,
// as with no current row, and an item of the wrong list are ignored. The limit of
// kJobTableAccounts holds for choosing alone, so a full right list can still be emptied.
void TMszam02Form::MoveAccount(QTreeWidgetItem* item, bool choose)
{
    if (item == nullptr)
        return;
    QTreeWidget* from = choose ? Szamla1 : Szamla2;
    QTreeWidget* to = choose ? Szamla2 : Szamla1;
    if (item->treeWidget() != from || (choose && Szamla2->topLevelItemCount() >= kJobTableAccounts))
        return;
    // Taking the item detaches it without deleting it, and the other list becomes its owner.
    to->addTopLevelItem(from->takeTopLevelItem(from->indexOfTopLevelItem(item)));
}

// Returns false, with book_ untouched, when no account is chosen; otherwise fills book_ and turns
// to the table page.
bool TMszam02Form::BtnFeldolgClick()
{
    if (Szamla2->topLevelItemCount() == 0) {
        PrfStd().Alert(Tr(QStringLiteral("rsNotSelectedSzamla=Nincs főkönyvi számla kijelölve")));
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TJobTableParams params;
    // The accounts go over in the order the right list shows them, so its current sorting sets
    // their order in the parameters.
    for (int i = 0; i < Szamla2->topLevelItemCount(); ++i)
        params.accounts.push_back(Szamla2->topLevelItem(i)->data(0, Qt::UserRole).toByteArray());
    params.from = DatumTol->GetDate();
    params.to = DatumIg->GetDate();
    params.includeType = VoucherTypeFilter();
    params.texts = Texts;
    params.fromText = DatumTol->Text();
    params.toText = DatumIg->Text();
    params.pageFeed = listings::CurrentListingOptions().pageFeed;
    WriteJobNumberTable(book_, *man_, params);
    // The view holds a pointer to book_, so a repaint is enough to show the new contents.
    Eredmeny->viewport()->update();
    QApplication::restoreOverrideCursor();
    XPageControl1->setCurrentIndex(1);
    return true;
}

void TMszam02Form::XButton2Click()
{
    // A failed print is told: the user would take a missing page for a printed one.
    try {
        SetPrintAreaFromSelection(book_);
        TSheetPrinter(book_).PrintWithDialog(this);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    } catch (const std::exception& error) {
        PrfStd().Alert(QString::fromUtf8(error.what()));
    }
}

// Writes book_ in the format of the 1-based filter index and tells whether it succeeded. An index
// without a file type returns false with no message.
bool TMszam02Form::SaveAs(const QString& path, int filterIndex)
{
    const int type = sheetfilters::SheetFileType(filterIndex);
    if (type == 0)
        return false;
    const QString file = sheetfilters::FileNameFor(path, filterIndex);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        book_.Write(file, type);
    } catch (const std::exception& error) {
        // Restored before the alert, so the message does not appear under the wait cursor; the
        // normal path restores it separately.
        QApplication::restoreOverrideCursor();
        PrfStd().Alert(QString::fromUtf8(error.what()), file);
        return false;
    }
    QApplication::restoreOverrideCursor();
    // Remembered after a successful write, so a failed save leaves the earlier target in place.
    savedFile_ = file.left(kNameLength);
    savedType_ = sheetfilters::StoredCode(filterIndex);
    return true;
}

// Writes again to the last file and format without asking, even one remembered from an earlier
// window. With no name, or a code that matches no filter, it falls back to the dialog.
void TMszam02Form::BtnSaveClick()
{
    if (!savedFile_.isEmpty() && FilterOfCode(savedType_) != 0)
        SaveAs(savedFile_, FilterOfCode(savedType_));
    else
        MentClick();
}

void TMszam02Form::MentClick()
{
    const QStringList filters = sheetfilters::DialogFilters();
    QString chosen = filters.first();
    const QString path = QFileDialog::getSaveFileName(this, QString(), PrgIni().DataDir + Tr(QStringLiteral("rsSave=Mentés")),
                                                      filters.join(QStringLiteral(";;")), &chosen);
    // The list counts from 0 and the filter indexes from 1: the second filter is found at 1 and
    // passed as 2. An empty path means the dialog was cancelled.
    if (!path.isEmpty())
        SaveAs(path, int(filters.indexOf(chosen)) + 1);
}

bool TMszam02Form::event(QEvent* event)
{
    // The constructor leaves the left list empty; the first activation fills it, and later ones
    // pick up changes made to the accounts meanwhile.
    if (event->type() == QEvent::WindowActivate)
        Szamla1Load();
    return QWidget::event(event);
}

// Gets the keys that the focused control leaves unhandled. F10 works like the processing button,
// and Escape closes the window through closeEvent, so the placement is stored then too.
void TMszam02Form::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F10) {
        BtnFeldolgClick();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TMszam02Form::closeEvent(QCloseEvent* event)
{
    // The window is deleted after closing, so this is the last chance to keep its geometry and
    // file name.
    StorePlacement();
    QWidget::closeEvent(event);
}

// The parent is the owner's top-level window, or none for a null owner. The window deletes itself
// on close, so a caller must not use the pointer after that.
QWidget* CreateMszam02Form(QWidget* owner)
{
    return new TMszam02Form(owner ? owner->window() : nullptr);
}

} // namespace ledger::jobs
