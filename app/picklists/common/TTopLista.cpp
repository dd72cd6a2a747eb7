/*
 * Runs the top-list dialog for an owner reached through TTopListaOwner. The owner fills the rows;
 * a refresh calls back into it according to Mode, and printing hands a temporary copy of the rows
 * to the sheet writer. Choosing a row reads the partner from the file by the code in column 0 and,
 * if that succeeds, moves the owner's buffer and list to it. The owner is held by reference and
 * must outlive the dialog.
 */
#include "app/picklists/common/TTopLista.h"

#include "base/controls/ResourceBitmaps.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/ll/TllProcessBar.h"
#include "base/lists/TBlstd.h"
#include "base/records/TTopFile.h"
#include "base/sheetform/ListSheets.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFEL.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>
#include <memory>

namespace {

// An empty caption switches the caption off, as the second date of the range needs: only a dash
// stands before it.
TSuperIO* MakeDate(QWidget* parent, const char* name, const QString& caption, PackedDate date)
{
    auto* field = new TSuperIO(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->SetCaptionEnabled(!caption.isEmpty());
    if (!caption.isEmpty())
        field->SetCaption(caption);
    field->SetEditEnabled(true);
    field->SetValueType(u'y');
    field->SetDate(date);
    field->setFixedHeight(22);
    return field;
}

// The sheet writer reads its rows from a tree widget.
std::unique_ptr<QTreeWidget> AsTreeWidget(const TXListView& view)
{
    // The copy is a snapshot of texts, captions and column widths; later changes in the view do
    // not reach it.
    auto tree = std::make_unique<QTreeWidget>();
    tree->setColumnCount(view.ColumnCount());
    QStringList captions;
    for (int c = 0; c < view.ColumnCount(); ++c) {
        captions << view.model()->headerData(c, Qt::Horizontal).toString();
        tree->setColumnWidth(c, view.columnWidth(c));
    }
    tree->setHeaderLabels(captions);
    for (int row = 0; row < view.ItemCount(); ++row) {
        QStringList cells;
        for (int c = 0; c < view.ColumnCount(); ++c)
            cells << view.ItemText(row, c);
        // The tree takes ownership of the item, so freeing the tree frees the rows too.
        tree->addTopLevelItem(new QTreeWidgetItem(cells));
    }
    return tree;
}

}  // namespace

TTopLista::TTopLista(QWidget* parent, TTopListaOwner& owner)
    : QDialog(parent)
    , owner_(owner)
{
    setObjectName(QStringLiteral("TopLista"));
    setWindowTitle(QStringLiteral("Toplisták"));
    if (HasResourceBitmap(QStringLiteral("SLISTA")))
        setWindowIcon(QIcon(ResourceBitmap(QStringLiteral("SLISTA"))));
    resize(560, 420);
    auto* layout = new QVBoxLayout(this);

    const PackedDate today = TPrfStdDates::Today;
    auto* dates = new QHBoxLayout;
    // The range starts as the whole current year: with a Today of 15 May 2024 the fields show 1
    // January and 31 December 2024.
    DatTol = MakeDate(this, "DatTol", QStringLiteral("Dátum:"), {today.Century, today.Year, 1, 1});
    DatIg = MakeDate(this, "DatIg", QString(), {today.Century, today.Year, 12, 31});
    dates->addWidget(DatTol);
    dates->addWidget(new QLabel(QStringLiteral("-"), this));
    dates->addWidget(DatIg);
    dates->addStretch();
    layout->addLayout(dates);

    XLVTop1 = new TXListView(this);
    XLVTop1->setObjectName(QStringLiteral("XLVTop1"));
    XLVTop1->AddColumn(QStringLiteral("Kód"), 60);
    XLVTop1->AddColumn(QStringLiteral("Név"), 350);
    XLVTop1->AddColumn(QStringLiteral("Egyenleg"), 120);
    XLVTop1->ColumnType = QStringLiteral("ssd");
    layout->addWidget(XLVTop1, 1);

    ProcessBar1 = new TllProcessBar(this);
    ProcessBar1->setObjectName(QStringLiteral("ProcessBar1"));
    ProcessBar1->SetInfoCaption(QStringLiteral("Partner:"));
    layout->addWidget(ProcessBar1);

    auto* buttons = new QHBoxLayout;
    BtnFrissites = new QPushButton(QStringLiteral("Fr&issítés"), this);
    BtnNyomtat = new QPushButton(QStringLiteral("Nyomtat"), this);
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addWidget(BtnFrissites);
    buttons->addWidget(BtnNyomtat);
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    connect(BtnFrissites, &QAbstractButton::clicked, this, &TTopLista::Frissites);
    connect(BtnNyomtat, &QAbstractButton::clicked, this, &TTopLista::Nyomtat);
    connect(BtnRendben, &QAbstractButton::clicked, this, &TTopLista::Rendben);
    connect(BtnPardon, &QAbstractButton::clicked, this, &QDialog::close);
    connect(XLVTop1, &QAbstractItemView::doubleClicked, this, &TTopLista::Rendben);
}

void TTopLista::showEvent(QShowEvent* event)
{
    // Placed relative to the owner at each show: an owner at (100, 200) puts the dialog at (104,
    // 242). Without an owner form the position is left alone.
    if (QWidget* owner = owner_.OwnerForm())
        move(owner->pos() + QPoint(4, 42));
    QDialog::showEvent(event);
}

void TTopLista::Frissites()
{
    // Any Mode other than tmMozgaskod refreshes by ledger accounts.
    if (Mode == tmMozgaskod)
        owner_.TopMkodEgyenleg();
    else
        owner_.TopSzlaEgyenleg();
}

void TTopLista::Nyomtat()
{
    const std::unique_ptr<QTreeWidget> rows = AsTreeWidget(*XLVTop1);
    // The two titles are joined with brackets: "A" and "B" print as "A[B]".
    ListViewToSheet(*rows, this, owner_.PrintTitle() + u'[' + owner_.TopListTitle() + u']', QStringLiteral("Fkv685"),
                    QStringLiteral("ssr"), false, {}, false);
}

void TTopLista::Rendben()
{
    const int row = XLVTop1->ItemIndex();
    TTopFile* file = owner_.PartnerFile();
    TBlstd* list = owner_.PartnerList();
    if (row < 0 || file == nullptr || list == nullptr)
        return;
    // The code is converted to the file's character set first, then padded or cut to exactly 6
    // bytes, so the width counts stored bytes: "12" becomes "12" and four spaces. An equal search
    // needs the full fixed-width key.
    QByteArray key = PrfStd().ToDbText(XLVTop1->ItemText(row, 0)).leftJustified(CodeLength, ' ', true);
    // Read aside: a partner no longer stored leaves the owner's buffer as it was.
    schema::UGYFEL_Record partner{};
    file->DataLen = sizeof partner;
    int32_t position = 0;
    // The order matters: GetPosition is asked only after a successful read, since it refers to the
    // record just read. A failure at any of the three steps returns before the owner's buffer or
    // list is touched.
    if (!file->btrv(engine::op::kGetEqual, &partner, 0, key.data()) || file->Status != 0
        || !file->GetPosition(position))
        return;
    void* buffer = owner_.PartnerBuffer();
    // The owner's buffer must hold at least a whole UGYFEL_Record.
    std::memcpy(buffer, &partner, sizeof partner);
    // Set before Execute, so the list starts from the chosen partner and not from its former
    // position.
    list->CurrentPos = position;
    list->Execute(buffer);
    QWidget* owner = owner_.OwnerForm();
    owner->show();
    owner->activateWindow();
    list->Grid()->setFocus();
    list->RefreshData();
}
