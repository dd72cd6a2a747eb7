/*
 * Lets the user edit the component lines of one item in a grid, with a running net total, and
 * hands them back on request. Start copies the caller's lines into block_, whose memory the grid
 * works on, and Lines reads them back. In between the cells are the truth: totals, article
 * look-ups and serial counts read the grid, not block_. Each row carries a serial table handle as
 * its row object, so the handle stays with its line. The article list answers later: termekLista
 * notes the row, and changeEvent takes the choice in when this window becomes active again.
 */
#include "app/masterdata/variants/TVariaForm.h"

#include "app/masterdata/variants/TGyszamForm.h"
#include "app/picklists/articles/TCikkLista.h"
#include "app/vouchers/RecordOps.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/grids/PickListProtocol.h"
#include "base/grids/TXGrid.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/tables/TTopMan.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

using vouchers::TBatchEntry;

namespace {

// Grid row and block_ index differ by this: block_[0] is shown in row 1, block_[4] in row 5.
constexpr int kFirstRow = 1;  // below the header row

// Describes a column by the place of its field in the packed TVariantLine. Position counts from 1,
// so menny, at offset 48 behind kod (8) and nev (40), gets 49.
TRecLeirColumn Column(const char* caption, size_t offset, char type, int length, int width, int decimals = 0)
{
    TRecLeirColumn column;
    column.Caption = QString::fromUtf8(caption);
    column.Position = uint16_t(offset + 1);
    column.Type = type;
    column.Length = uint8_t(length);
    column.Decimals = uint8_t(decimals);
    column.Alignment = type == 'c' ? 0 : 2;
    column.Width = uint16_t(width);
    return column;
}

// The key has a fixed width of 8 bytes, so padding and cutting come after the conversion to the
// code page. " AB12 " becomes "AB12" and four spaces; an empty cell becomes eight spaces.
QByteArray ArticleKey(const QString& text) { return ToCp1250(text.trimmed()).leftJustified(8, ' ', true); }

} // namespace

TVariaForm::TVariaForm(QWidget* owner, TTopMan& man) : QDialog(owner), man_(man)
{
    setObjectName(QStringLiteral("VariaForm"));
    setWindowTitle(QStringLiteral("Cikk változat adatai"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    QMenu* items = bar->addMenu(QStringLiteral("&Tételek"));
    termek = new TXGrid(this);
    termek->setObjectName(QStringLiteral("termek"));
    // The order must match TColumn, because the cells are addressed by those numbers everywhere
    // else.
    termek->SetRecLeir(QList<TRecLeirColumn>{
        Column("Cikkszám", offsetof(TVariantLine, kod), 'c', 8, 60),
        Column("Megnevezés", offsetof(TVariantLine, nev), 'c', 40, 290),
        Column("Mennyiség", offsetof(TVariantLine, menny), 'n', 1, 75, Sysr().kpmenytiz),
        Column("Egységár", offsetof(TVariantLine, ar), 'n', 1, 75, Sysr().kpartiz),
        Column("Osztó", offsetof(TVariantLine, oszto), 'w', 1, 40),
        Column("Azonosító", offsetof(TVariantLine, szoveg1), 'c', 15, 110),
        Column("Leírás", offsetof(TVariantLine, szoveg2), 'c', 50, 360),
    });
    termek->Editable = true;
    termek->ListColumns[cKod] = true;
    layout->addWidget(termek, 1);

    auto* totalBox = new QGroupBox(QStringLiteral("Nettó érték"), this);
    auto* totalLayout = new QHBoxLayout(totalBox);
    Netto = new QLabel(totalBox);
    Netto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totalLayout->addWidget(Netto);
    layout->addWidget(totalBox);

    auto* buttons = new QHBoxLayout;
    BtnUj = new TBtnUj(this);
    BtnModos = new TBtnModos(this);
    BtnLista = new TBtnLista(this);
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    for (TXButton* button : {BtnUj, BtnModos, BtnLista, BtnRendben, BtnPardon}) {
        // Push buttons in a QDialog are auto-default, so without this Enter could press another
        // button than BtnRendben.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    BtnRendben->setDefault(true);
    layout->addLayout(buttons);

    termek->SetButtonUj(BtnUj);
    termek->SetButtonModos(BtnModos);
    termek->SetButtonLista(BtnLista);
    termek->SetButtonPardon(BtnPardon);
    termek->SetMenuUj(items->addAction(QStringLiteral("&Uj sor"), QKeySequence(Qt::Key_F1)));
    termek->SetMenuModos(items->addAction(QStringLiteral("&Módosítás"), QKeySequence(Qt::Key_F2)));
    termek->SetMenuTorol(items->addAction(QStringLiteral("&Törlés"), QKeySequence(Qt::Key_F3)));
    termek->SetMenuLista(items->addAction(QStringLiteral("Lista"), QKeySequence(Qt::Key_F6)));
    items->addAction(QStringLiteral("&Rögzítés"), QKeySequence(Qt::Key_F10), this, &TVariaForm::RendbenClick);
    items->addAction(QStringLiteral("&Kilépés"));
    // The function keys belong to the buttons; the menu shows them.
    for (QAction* action : items->actions())
        action->setShortcutContext(Qt::WidgetShortcut);
    QAction* serials = bar->addAction(QStringLiteral("&Gyáriszám"));
    connect(serials, &QAction::triggered, this, &TVariaForm::GyariszamClick);
    termek->setContextMenuPolicy(Qt::ActionsContextMenu);
    termek->addAction(serials);

    connect(BtnRendben, &QPushButton::clicked, this, &TVariaForm::RendbenClick);
    termek->OnMezoExit = [this](int col, int row) { return termekMezoExit(col, row); };
    termek->OnLista = [this](int col, int row) { termekLista(col, row); };
    termek->OnPardon = [this] {
        Result = 2;
        reject();
    };
    resize(1040, 420);
}

TVariaForm::~TVariaForm() = default;

// With quantity 5, price 1200 and divisor 100 the value is 60. The zero test keeps an empty
// divisor cell, read as 0, from spoiling the whole sum.
double TVariaForm::LineValue(double quantity, double price, double divisor)
{
    return divisor == 0 ? 0 : quantity * price / divisor;
}

// bizmin and serialTables are kept as pointers, so both must outlive the window's use. Lines
// beyond the size of block_ are not taken over.
void TVariaForm::Start(const std::vector<TVariantLine>& lines, const QByteArray& warehouse, uint8_t voucherType,
                       float itemQuantity, TTopFile* bizmin, std::vector<std::vector<TBatchEntry>>* serialTables)
{
    warehouse_ = warehouse.leftJustified(6, ' ', true);
    voucherType_ = voucherType;
    itemQuantity_ = itemQuantity;
    bizmin_ = bizmin;
    serialTables_ = serialTables;
    // Clears what an earlier Start left behind the new lines.
    block_.fill(TVariantLine{});
    const size_t count = std::min(lines.size(), block_.size());
    std::copy_n(lines.begin(), count, block_.begin());
    termek->Reset();
    termek->Execute(block_.data(), int(count), true, sizeof(TVariantLine), int(block_.size()));
    // The serial table goes with its line when lines move or go.
    for (size_t n = 0; n < count; ++n)
        termek->SetRowObject(kFirstRow + int(n), block_[n].serials);
    ShowTotal();
}

// Empty, unreadable and non-finite input all count as 0, so callers can calculate without checks
// of their own.
double TVariaForm::CellNumber(int col, int row) const
{
    bool invalid = false;
    const double value = TPrfStdNumbers::StrToNumEx(termek->Cell(col, row).trimmed(), invalid);
    return invalid || !std::isfinite(value) ? 0 : value;
}

// Cells holding only spaces count as blank. The loop needs cKod to be the first and cSzoveg2 the
// last column.
bool TVariaForm::RowBlank(int row) const
{
    for (int col = cKod; col <= cSzoveg2; ++col)
        if (!termek->Cell(col, row).trimmed().isEmpty())
            return false;
    return true;
}

double TVariaForm::Total() const
{
    double total = 0;
    for (int row = kFirstRow; row < kFirstRow + termek->DataRowCount(); ++row)
        total += LineValue(CellNumber(cMenny, row), CellNumber(cAr, row), CellNumber(cOszto, row));
    return total;
}

void TVariaForm::ShowTotal() { Netto->setText(TPrfStdNumbers::MoneyToStr(Total(), 2)); }

// Leaving the code cell looks the article up. The name is always replaced, but quantity and price
// are filled only where empty, so typed values survive a change of article. An unknown code clears
// just the name. The exit is never refused.
bool TVariaForm::termekMezoExit(int col, int row)
{
    if (col == cKod && row >= kFirstRow) {
        schema::CTORZS_Record article{};
        if (vouchers::ops::ReadEqual(man_.Ctorzs(), 0, ArticleKey(termek->Cell(cKod, row)).constData(), 8, article)) {
            termek->SetCellText(cNev, row, FromCp1250(QByteArrayView(article.cnev, sizeof article.cnev)).trimmed());
            if (termek->Cell(cMenny, row).trimmed().isEmpty())
                termek->SetCellText(cMenny, row, TPrfStdNumbers::FloatToFixed(article.alap, Sysr().kpmenytiz));
            if (termek->Cell(cAr, row).trimmed().isEmpty())
                termek->SetCellText(cAr, row, TPrfStdNumbers::FloatToFixed(article.ar, Sysr().kpartiz));
        } else {
            termek->SetCellText(cNev, row, QString());
        }
    }
    ShowTotal();
    return true;
}

// Returns before a choice exists, so the row and the record the list writes to are members. The
// list is made once, on first use.
void TVariaForm::termekLista(int, int row)
{
    listRow_ = row;
    if (!articleList_)
        articleList_ = new TCikkLista(this, man_);
    articleList_->SetWarehouse(warehouse_);
    // Start from an empty record with only the typed code in it, so nothing of the previous choice
    // remains.
    chosenArticle_ = {};
    const QByteArray typed = ArticleKey(termek->Cell(cKod, row));
    std::memcpy(chosenArticle_.ckod, typed.constData(), 8);
    articleList_->Execute(&chosenArticle_);
}

void TVariaForm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The event also comes when the window loses activation; only the return to it can bring a
    // choice.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        TakeListChoice();
        ShowTotal();
    }
}

void TVariaForm::TakeListChoice()
{
    if (listRow_ < kFirstRow || !articleList_ || !TakePickListChoice(articleList_->lista->ExitCode))
        return;
    const QString code = FromCp1250(QByteArrayView(chosenArticle_.ckod, 8)).trimmed();
    termek->SetCellText(cKod, listRow_, code);
    // An editor open on this very cell holds its own text and must get the code too.
    QLineEdit* editor = termek->InplaceEditor();
    if (editor && editor->isVisible() && termek->Col() == cKod && termek->Row() == listRow_)
        editor->setText(code);
    // The cell's exit takes the article in.
    QWidget* target = editor && editor->isVisible() ? static_cast<QWidget*>(editor) : termek;
    // Posted, not sent: the key is handled after this method has returned. Qt takes ownership of
    // the event.
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
}

void TVariaForm::GyariszamClick()
{
    const int row = termek->Row();
    if (!bizmin_ || !serialTables_ || row < kFirstRow || row >= kFirstRow + termek->DataRowCount())
        return;
    const QByteArray article = ArticleKey(termek->Cell(cKod, row));
    QByteArray warehouse = warehouse_;
    // Without a warehouse on the voucher the article's own one is used; if the article is not
    // found either, it stays blank.
    if (warehouse.trimmed().isEmpty()) {
        schema::CTORZS_Record record{};
        if (vouchers::ops::ReadEqual(man_.Ctorzs(), 0, article.constData(), 8, record))
            warehouse = QByteArray(record.rkod, 6);
    }
    // One serial number per piece: 3 items with 2 pieces each need 6. 20 items with 13 pieces give
    // 260 and are refused. The range is checked before the value is cast to int.
    const double count = std::round(double(itemQuantity_)) * std::round(CellNumber(cMenny, row));
    if (count < 1 || count > TGyszamForm::kMaxSerials) {
        PrfStd().Alert(QStringLiteral("rsGyszamDarab=A gyáriszámok száma 1 és 255 között lehet"),
                       QString::number(count, 'f', 0));
        return;
    }
    // Handles count from 1. With two tables present a line without one gets a third, handle 3, at
    // index 2.
    uint32_t handle = termek->RowObject(row);
    if (handle == 0 || handle > serialTables_->size()) {
        serialTables_->emplace_back();
        handle = uint32_t(serialTables_->size());
        termek->SetRowObject(row, handle);
    }
    TGyszamForm form(this);
    // The form gets the address of an element, so serialTables_ must not grow while it is open;
    // the new table is therefore added beforehand.
    form.Start(voucherType_, article, warehouse, int(count), bizmin_, &(*serialTables_)[handle - 1]);
    ShowModalScripted(&form);
}

// The row object overrides the serials field in block_, since it moves with the row. Only a blank
// last row is dropped; a blank one further up stays.
std::vector<TVariantLine> TVariaForm::Lines()
{
    termek->Nezeget();
    termek->FillVar();
    int count = std::min<int>(termek->DataRowCount(), int(block_.size()));
    std::vector<TVariantLine> lines(block_.begin(), block_.begin() + count);
    for (int n = 0; n < count; ++n)
        lines[size_t(n)].serials = termek->RowObject(kFirstRow + n);
    // An empty new last line is no line of the variant.
    if (count > 0 && RowBlank(kFirstRow + count - 1))
        lines.pop_back();
    return lines;
}

// Only closes the window as confirmed; the caller fetches the result with Lines.
void TVariaForm::RendbenClick()
{
    Result = 1;
    accept();
}
