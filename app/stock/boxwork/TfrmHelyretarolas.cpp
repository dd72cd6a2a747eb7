/*
 * Gives the lines of a source warehouse a target warehouse and box and posts them as put away.
 * OpenPutAway checks the warehouse, fills the window through LoadWarehouse and runs it modally.
 * The actions work on lines_ by the index CurrentLine gives and redraw with ShowLines; a box can
 * be chosen only after the target warehouse. The window owns its location data module in data_,
 * and a refusal raised in an action is shown by Alerting while the window stays open.
 */
#include "app/stock/boxwork/TfrmHelyretarolas.h"

#include "app/stock/LocationSupport.h"
#include "app/stock/boxes/BoxPickers.h"
#include "app/stock/boxwork/BoxLineGrid.h"
#include "app/stock/boxwork/TfrmCollapse.h"
#include "app/stock/boxwork/rules/LineSplit.h"
#include "base/containers/ButtonRow.h"
#include "base/containers/TfrmList.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "base/grids/TCustomSuperGrid.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ListHelpers.h"
#include "base/helpers/ShowModalScripted.h"

#include <QMenuBar>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace stock {

namespace {

// These values double as grid column numbers, so their order has to follow the column list in the
// constructor.
enum { kTfrmHelyretarolasColCode, kTfrmHelyretarolasColName, kTfrmHelyretarolasColQuantity, kColTarget, kColBox };

} // namespace

TfrmHelyretarolas::TfrmHelyretarolas(QWidget* owner) : QDialog(owner), data_(std::make_unique<TLokDM>())
{
    setObjectName(QStringLiteral("frmHelyretarolas"));
    setWindowTitle(QStringLiteral("Helyretárolás"));
    resize(640, 420);
    auto* layout = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    // A QDialog has no menu bar of its own as a QMainWindow does, so the layout is given one.
    layout->setMenuBar(menu);
    Grid = MakeLineGrid(this, {{QStringLiteral("Cikk-kód"), 80},
                               {QStringLiteral("Név"), 200},
                               {QStringLiteral("Mennyiség"), 70, true},
                               {QStringLiteral("Raktár"), 120, false, true},
                               {QStringLiteral("Hely"), 120, false, true}});
    Grid->OnDropDownClick = [this](int, int) { Alerting(&TfrmHelyretarolas::alListaExecute); };
    layout->addWidget(Grid);
    btnLista = new TBtnLista(this);
    btnRendben = new TBtnRendben(this);
    btnPardon = new TBtnPardon(this);
    NameObjects({{btnLista, "btnLista"}, {btnRendben, "btnRendben"}, {btnPardon, "btnPardon"}});
    layout->addLayout(CentredButtonRow({btnLista, btnRendben, btnPardon}));

    QMenu* functions = menu->addMenu(QStringLiteral("F&unkciók"));
    functions->addAction(QStringLiteral("&Lista..."), this, [this] { Alerting(&TfrmHelyretarolas::alListaExecute); });
    functions->addAction(QStringLiteral("&Rendben"), this, [this] { Alerting(&TfrmHelyretarolas::alRendbenExecute); });
    functions->addSeparator();
    functions->addAction(QStringLiteral("&Kilépés"), this, &QDialog::reject);
    QMenu* editing = menu->addMenu(QStringLiteral("&Szerkesztés"));
    editing->addAction(QStringLiteral("Szétbontás"), this,
                       [this] { Alerting(&TfrmHelyretarolas::alSzetbontasExecute); });
    editing->addAction(QStringLiteral("Csoportosítás"), this,
                       [this] { Alerting(&TfrmHelyretarolas::alCsoportositasExecute); });
    editing->addSeparator();
    editing->addAction(QStringLiteral("Keresés Cikk-kód alapján..."), this, [this] { alKeresesExecute(kTfrmHelyretarolasColCode); });
    editing->addAction(QStringLiteral("Keresés Név alapján..."), this, [this] { alKeresesExecute(kTfrmHelyretarolasColName); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(btnLista, &QPushButton::clicked, this, [this] { Alerting(&TfrmHelyretarolas::alListaExecute); });
    connect(btnRendben, &QPushButton::clicked, this, [this] { Alerting(&TfrmHelyretarolas::alRendbenExecute); });
    connect(btnPardon, &QPushButton::clicked, this, &QDialog::reject);
    connect(new QShortcut(QKeySequence(Qt::Key_F6), this), &QShortcut::activated, btnLista, &QPushButton::click);
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, btnRendben, &QPushButton::click);
}

TfrmHelyretarolas::~TfrmHelyretarolas() = default;

void TfrmHelyretarolas::Alerting(void (TfrmHelyretarolas::*action)())
{
    // The actions start from Qt signals and grid callbacks, where an exception must not escape.
    // The throw has already ended the action, so its later steps, such as accept(), do not run.
    try {
        (this->*action)();
    } catch (const EBorvikaException& error) {
        PrfStd().Alert(error.Message());
    }
}

// Returns false when the warehouse has no lines, which OpenPutAway turns into a refusal before the
// window is shown. source_ keeps the padded code because posting needs it later.
bool TfrmHelyretarolas::LoadWarehouse(const QByteArray& warehouse)
{
    source_ = Padded(warehouse, 6);
    schema::UGYFEL_Record partner{};
    data_->Location().FindPartner(source_, partner);
    setWindowTitle(QStringLiteral("%1 - %2").arg(QStringLiteral("Helyretárolás"), Trimmed(partner.nev, 40)));
    lines_ = LoadPutAwayLines(data_->Location(), source_);
    ShowLines();
    return !lines_.empty();
}

void TfrmHelyretarolas::ShowLines()
{
    Grid->SetRowCount(int(lines_.size()) + 1);
    for (int i = 0; i < int(lines_.size()); ++i) {
        const TPutAwayLine& line = lines_[size_t(i)];
        Grid->SetCell(kTfrmHelyretarolasColCode, i + 1, QString::fromLatin1(line.article).trimmed());
        Grid->SetCell(kTfrmHelyretarolasColName, i + 1, line.name);
        Grid->SetCell(kTfrmHelyretarolasColQuantity, i + 1, TPrfStd::FloatToFixed(line.quantity, Sysr().kpmenytiz));
        Grid->SetCell(kColTarget, i + 1, line.targetName);
        Grid->SetCell(kColBox, i + 1, line.boxName);
    }
}

int TfrmHelyretarolas::CurrentLine() const
{
    const int line = Grid->Row() - 1;
    // The header row gives 0 - 1 = -1 and a row past the end fails the size test; both come back
    // as -1, no line.
    return line >= 0 && line < int(lines_.size()) ? line : -1;
}

void TfrmHelyretarolas::alListaExecute()
{
    const int line = CurrentLine();
    if (line < 0)
        return;
    // The current column decides which list opens; in the other three columns the command does
    // nothing.
    if (Grid->Col() == kColTarget)
        ChooseWarehouse(line);
    else if (Grid->Col() == kColBox)
        ChooseBox(line);
}

void TfrmHelyretarolas::ChooseWarehouse(int line)
{
    TfrmList list(this);
    list.SetPrompt(Tr(QStringLiteral("rsLokaciosRaktar=Lokációs raktárak")));
    list.List->setHeaderLabels({Tr(QStringLiteral("rsKod=Kód")), Tr(QStringLiteral("rsName=Név"))});
    list.List->setColumnWidth(0, 120);
    for (const TWarehouseEntry& warehouse : data_->Location().GetLocationWarehouses())
        new QTreeWidgetItem(list.List, {QString::fromLatin1(warehouse.code).trimmed(), warehouse.text});
    SelectFirstListItem(list.List);
    if (ShowModalScripted(&list) == QDialog::Accepted && list.List->currentItem()) {
        TPutAwayLine& chosen = lines_[size_t(line)];
        // The list shows the code trimmed, so it is padded to 6 again before it is stored.
        chosen.target = Padded(list.List->currentItem()->text(0).toLatin1(), 6);
        chosen.targetName = list.List->currentItem()->text(1);
        // A box is picked within one target warehouse, so a new target drops it; otherwise the
        // line could be posted with a box of the former warehouse. Choosing the same warehouse
        // again clears the box too.
        chosen.box = 0;
        chosen.boxName.clear();
        ShowLines();
    }
    Grid->setFocus();
}

void TfrmHelyretarolas::ChooseBox(int line)
{
    TPutAwayLine& chosen = lines_[size_t(line)];
    // Boxes are offered for the line's target, so without one the command ends quietly.
    if (chosen.target.trimmed().isEmpty())
        return;
    TChosenBox box;
    if (SelectBox(data_->Location(), chosen.target, box, QByteArray(), 0)) {
        chosen.box = box.box;
        chosen.boxName = box.name;
        ShowLines();
    }
    Grid->setFocus();
}

void TfrmHelyretarolas::alSzetbontasExecute()
{
    const int line = CurrentLine();
    if (line < 0)
        return;
    const TPutAwayLine& current = lines_[size_t(line)];
    std::vector<double> parts;
    if (!AskSplit(this, QString::fromLatin1(current.article).trimmed(), current.name, current.quantity, parts))
        return;
    // PutAwayPart supplies the lines for the parts. current refers into lines_, so it must not be
    // used once SplitLine has changed the vector.
    SplitLine(lines_, size_t(line), parts, PutAwayPart);
    ShowLines();
}

void TfrmHelyretarolas::alCsoportositasExecute()
{
    const int line = CurrentLine();
    if (line < 0)
        return;
    // Holds indexes into lines_, not copies. The dialog hands the ticked ones back, and they still
    // fit because lines_ is not changed while it is open.
    const std::vector<int> candidates = PutAwayGroupCandidates(lines_, line);
    if (const QString refusal = CandidatesRefusal(candidates.size()); !refusal.isEmpty())
        throw EBorvikaException(refusal);
    TfrmCollapse dialog(this);
    for (int row : candidates) {
        const TPutAwayLine& candidate = lines_[size_t(row)];
        dialog.AddCandidate(QString::fromLatin1(candidate.article), candidate.name, candidate.quantity,
                            candidate.boxName, row);
    }
    std::vector<int> ticked;
    if (!dialog.Execute(ticked))
        return;
    MergeLines(lines_, ticked);
    ShowLines();
}

void TfrmHelyretarolas::alKeresesExecute(int col) { FindInColumn(Grid, col); }

void TfrmHelyretarolas::alRendbenExecute()
{
    // When posting throws, accept() is not reached, so the window stays open and the lines can be
    // corrected.
    PostPutAway(data_->Location(), source_, lines_);
    accept();
}

void OpenPutAway(const QByteArray& warehouse, QWidget* owner)
{
    TfrmHelyretarolas window(owner);
    // The window is built before this check because the check uses its data module. A location
    // warehouse is refused as the source. Both exceptions go to the caller, and the window, a
    // local object, is destroyed on the way out.
    if (window.Data().Location().IsLocationWarehouseCode(Padded(warehouse, 6)))
        throw EBorvikaException(Tr(QStringLiteral("rsInvalidLokaciosRaktar=Érvénytelen lokációs raktár")));
    if (!window.LoadWarehouse(warehouse))
        throw EBorvikaException(Tr(QStringLiteral("rsEmptyRaktar=A megadott raktár üres!")));
    ShowModalScripted(&window);
}

} // namespace stock
