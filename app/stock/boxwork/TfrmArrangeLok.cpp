/*
 * Plans moves of box stock from old boxes to new ones in a grid window and posts the plan.
 * FillAndShow loads lines_ and clears the room bookkeeping; after that the actions change lines_,
 * move the booked room in data_ along when a box changes, and redraw through ShowLines. Grid row n
 * shows line n - 1, and CurrentLine turns the selection back into an index. Refusals are thrown as
 * EBorvikaException and become alerts in Alerting. Posting ends by closing the window, which also
 * deletes it.
 */
#include "app/stock/boxwork/TfrmArrangeLok.h"

#include "app/stock/LocationSupport.h"
#include "app/stock/TLokDM.h"
#include "app/stock/boxes/BoxPickers.h"
#include "app/stock/boxwork/BoxLineGrid.h"
#include "app/stock/boxwork/TfrmCollapse.h"
#include "app/stock/boxwork/rules/ArrangementSheets.h"
#include "app/stock/boxwork/rules/LineSplit.h"
#include "base/containers/ButtonRow.h"
#include "base/containers/SmallDialogs.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "base/grids/TCustomSuperGrid.h"
#include "base/helpers/ControlHelpers.h"
#include "base/sheetform/TF1Form.h"

#include <QMenuBar>
#include <QShortcut>
#include <QVBoxLayout>

namespace stock {

namespace {

// The order has to match the column list given to MakeLineGrid in the constructor, since these
// values are used as grid column numbers.
enum { kColCode, kColName, kColQuantity, kColOldBox, kColNewBox, kColStock };

QString NoMove() { return Tr(QStringLiteral("rsNotMove=(Nincs mozgás)")); }

} // namespace

TfrmArrangeLok::TfrmArrangeLok(TLokDM& data, QByteArray virtualWarehouse, QByteArray warehouse,
                               const PackedDate& date, QWidget* owner)
    : QMainWindow(owner), data_(data), virtual_(std::move(virtualWarehouse)), warehouse_(std::move(warehouse)),
      date_(date)
{
    setObjectName(QStringLiteral("frmArrangeLok"));
    setWindowTitle(QStringLiteral("Rendezés"));
    setWindowFlag(Qt::Window, true);
    // Closing deletes the window, so it must be created with new, and a pointer to it must not be
    // used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(720, 440);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    Grid = MakeLineGrid(central, {{QStringLiteral("Cikk-kód"), 70},
                                  {QStringLiteral("Név"), 180},
                                  {QStringLiteral("Mennyiség"), 60, true},
                                  {QStringLiteral("Régi hely"), 110},
                                  {QStringLiteral("Új hely"), 110, false, true},
                                  {QStringLiteral("Átlokálható"), 70, true}});
    Grid->OnDropDownClick = [this](int col, int) {
        if (col == kColNewBox)
            Alerting(&TfrmArrangeLok::aListExecute);
    };
    layout->addWidget(Grid);
    btnList = new TBtnLista(central);
    btnDelete = new TBtnTorol(central);
    btnDelete->setText(QStringLiteral("&Új hely törlése"));
    btnProcess = new TBtnFeldolg(central);
    btnCancel = new TBtnPardon(central);
    NameObjects({{btnList, "btnList"}, {btnDelete, "btnDelete"}, {btnProcess, "btnProcess"}, {btnCancel, "btnCancel"}});
    layout->addLayout(CentredButtonRow({btnList, btnDelete, btnProcess, btnCancel}));
    setCentralWidget(central);

    QMenu* functions = menuBar()->addMenu(QStringLiteral("F&unkciók"));
    functions->addAction(QStringLiteral("&Lista..."), this, [this] { Alerting(&TfrmArrangeLok::aListExecute); });
    functions->addAction(QStringLiteral("&Új hely törlése"), this, [this] { Alerting(&TfrmArrangeLok::aDeleteExecute); });
    functions->addAction(QStringLiteral("&Feldolgozás..."), this, [this] { Alerting(&TfrmArrangeLok::aProcessExecute); });
    functions->addAction(QStringLiteral("Átlokálható mennyiségek..."), this, [this] { aAmountListExecute(); });
    functions->addAction(QStringLiteral("Helyzetjelentés..."), this, [this] { aEmptyExecute(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    functions->addSeparator();
    functions->addAction(QStringLiteral("&Pardon"), this, &QWidget::close);
    QMenu* editing = menuBar()->addMenu(QStringLiteral("&Szerkesztés"));
    editing->addAction(QStringLiteral("Szétbontás..."), this, [this] { Alerting(&TfrmArrangeLok::aExpandExecute); });
    editing->addAction(QStringLiteral("Csoportosítás..."), this,
                       [this] { Alerting(&TfrmArrangeLok::aCollapseExecute); });
    editing->addSeparator();
    editing->addAction(QStringLiteral("Keresés Cikk-kód alapján..."), this, [this] { aFindIDExecute(kColCode); });
    editing->addAction(QStringLiteral("Keresés Név alapján..."), this, [this] { aFindIDExecute(kColName); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(btnList, &QPushButton::clicked, this, [this] { Alerting(&TfrmArrangeLok::aListExecute); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { Alerting(&TfrmArrangeLok::aDeleteExecute); });
    connect(btnProcess, &QPushButton::clicked, this, [this] { Alerting(&TfrmArrangeLok::aProcessExecute); });
    connect(btnCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_F6), this), &QShortcut::activated, btnList, &QPushButton::click);
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, btnDelete, &QPushButton::click);
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, btnProcess, &QPushButton::click);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

// Runs an action started by a menu item, button or grid click and shows its refusal as an alert,
// since an exception must not travel up through Qt's event handling. Called directly, the same
// actions let the exception out to their caller.
void TfrmArrangeLok::Alerting(void (TfrmArrangeLok::*action)())
{
    try {
        (this->*action)();
    } catch (const EBorvikaException& error) {
        PrfStd().Alert(error.Message());
    }
}

void TfrmArrangeLok::FillAndShow()
{
    lines_ = LoadArrangeLines(data_.Location(), warehouse_);
    data_.Location().ClearBoxRoom();
    ShowLines();
    show();
}

void TfrmArrangeLok::ShowLines()
{
    // At least one data row stays below the header: no lines give max(2, 1) = 2 rows, which
    // ClearRows then blanks, and three lines give 4.
    Grid->SetRowCount(std::max(2, int(lines_.size()) + 1));
    if (lines_.empty())
        Grid->ClearRows();
    const int decimals = Sysr().kpmenytiz;
    for (int i = 0; i < int(lines_.size()); ++i) {
        const TArrangeLine& line = lines_[size_t(i)];
        Grid->SetCell(kColCode, i + 1, line.item.article);
        Grid->SetCell(kColName, i + 1, line.item.name);
        Grid->SetCell(kColQuantity, i + 1, TPrfStd::FloatToFixed(line.quantity, decimals));
        Grid->SetCell(kColOldBox, i + 1, line.item.boxCode);
        Grid->SetCell(kColNewBox, i + 1, line.Moves() ? line.newBoxCode : NoMove());
        Grid->SetCell(kColStock, i + 1, TPrfStd::FloatToFixed(line.item.stock, decimals));
    }
}

int TfrmArrangeLok::CurrentLine() const
{
    const int line = Grid->Row() - 1;
    return line >= 0 && line < int(lines_.size()) ? line : -1;
}

void TfrmArrangeLok::aListExecute()
{
    const int index = CurrentLine();
    if (index < 0)
        return;
    TArrangeLine& line = lines_[size_t(index)];
    TLocation& location = data_.Location();
    const QByteArray article = Padded(line.item.article.toLatin1(), 8);
    // The room is released on the box the line is planned for, the new one or, without a move, the
    // old one, so that the line's own quantity does not count against the boxes while choosing. A
    // line of 5 planned from box 3 to box 8 releases 5 on box 8; choosing box 9 then reserves 5
    // there.
    const int32_t planned = line.Moves() ? line.newBox : line.item.box;
    location.ReleaseBoxRoom(planned, article, line.quantity);
    TChosenBox chosen;
    const bool picked = PickBox(location, Padded(warehouse_, 6), line.item.box, chosen, article, line.quantity);
    if (picked && location.ReserveBoxRoom(chosen.box, article, line.quantity)) {
        line.newBox = chosen.box;
        line.newBoxCode = chosen.code;
        ShowLines();
        return;
    }
    // Reached when the choice was cancelled or the chosen box could not take the quantity. The
    // room released above is booked again to match the unchanged line; only a refused box raises
    // an error, a cancel ends quietly.
    location.ReserveBoxRoom(planned, article, line.quantity);
    if (picked)
        throw EBorvikaException(Tr(QStringLiteral("rsOverLimit=Mennyiségi korlát túllépés")));
}

void TfrmArrangeLok::aDeleteExecute()
{
    const int index = CurrentLine();
    if (index < 0 || !lines_[size_t(index)].Moves())
        return;
    TArrangeLine& line = lines_[size_t(index)];
    // The booking moves before the line does: if the old box cannot take the quantity back, the
    // exception leaves the line with its new box.
    if (!data_.Location().MoveBoxRoom(line.newBox, line.item.box, line.quantity,
                                      Padded(line.item.article.toLatin1(), 8)))
        throw EBorvikaException(Tr(QStringLiteral("rsOverLimit=Mennyiségi korlát túllépés")));
    line.newBox = 0;
    line.newBoxCode.clear();
    ShowLines();
}

void TfrmArrangeLok::aExpandExecute()
{
    const int index = CurrentLine();
    if (index < 0)
        return;
    const TArrangeLine& line = lines_[size_t(index)];
    std::vector<double> parts;
    if (!AskSplit(this, line.item.article, line.item.name, line.quantity, parts))
        return;
    // Each part starts from a full copy of a line, so it keeps the old box and the planned new
    // one. SplitLine changes lines_, so the reference line must not be used after this call.
    SplitLine(lines_, size_t(index), parts, [](const TArrangeLine& above) { return above; });
    ShowLines();
}

void TfrmArrangeLok::aCollapseExecute()
{
    const int index = CurrentLine();
    if (index < 0)
        return;
    // The candidates are indexes into lines_. They pass through the dialog as row numbers and come
    // back as the ticked ones, so lines_ must not change between here and MergeLines.
    const std::vector<int> candidates = ArrangeGroupCandidates(lines_, index, Sysr().helyfelt != 0);
    if (const QString refusal = CandidatesRefusal(candidates.size()); !refusal.isEmpty())
        throw EBorvikaException(refusal);
    TfrmCollapse dialog(this);
    for (int row : candidates) {
        const TArrangeLine& candidate = lines_[size_t(row)];
        dialog.AddCandidate(candidate.item.article, candidate.item.name, candidate.quantity, candidate.item.boxCode,
                            row);
    }
    std::vector<int> ticked;
    if (!dialog.Execute(ticked))
        return;
    MergeLines(lines_, ticked);
    ShowLines();
}

void TfrmArrangeLok::aFindIDExecute(int col) { FindInColumn(Grid, col); }

TF1Form* TfrmArrangeLok::aAmountListExecute()
{
    auto* viewer = new TF1Form(this);
    WriteAmountSheet(viewer->F1Book(), lines_, Sysr().kpmenytiz, {windowTitle(), objectName()});
    viewer->show();
    return viewer;
}

TF1Form* TfrmArrangeLok::aEmptyExecute()
{
    auto* viewer = new TF1Form(this);
    WriteStatusSheet(viewer->F1Book(), lines_, Sysr().kpmenytiz, {windowTitle(), objectName()});
    viewer->show();
    return viewer;
}

// A refusal thrown by PostArrangement skips close(), so the window stays open with its plan. Qt
// defers the deletion on close to the event loop, so Alerting can still return through this
// object.
void TfrmArrangeLok::aProcessExecute()
{
    const QStringList result = PostArrangement(data_.Location(), lines_, virtual_, warehouse_, date_);
    if (!result.isEmpty())
        ShowMessageLines(result);
    close();
}

// The window keeps a reference to data, not a copy, so data has to outlive it. The returned
// pointer is valid until the window is closed.
TfrmArrangeLok* OpenArrangement(TLokDM& data, const QByteArray& virtualWarehouse, const QByteArray& warehouse,
                                const PackedDate& date, QWidget* owner)
{
    auto* window = new TfrmArrangeLok(data, Padded(virtualWarehouse, 6), Padded(warehouse, 6), date, owner);
    window->FillAndShow();
    return window;
}

} // namespace stock
