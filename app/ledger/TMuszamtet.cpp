/*
 * Lets the user edit a job's plan lines in a grid and hands them back to the owner through a
 * pointer. Start copies the plan into lines_, the grid works on that block, and only
 * BtnRendbenClick copies checked lines back to plan_, so a cancelled edit leaves the owner's plan
 * as it was. changed_ records whether the user altered anything, and filling_ keeps the window's
 * own cell writes from counting as such. Leaving sets result_ before Done is emitted, because the
 * owner reads the result in its slot.
 */
#include "app/ledger/TMuszamtet.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/picklists/codepick/TCodePick.h"
#include "app/picklists/partners/AccountLists.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/grids/TXGrid.h"
#include "base/lists/TBlstd.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/SZAMLA.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstddef>
#include <cstring>

using namespace ledger;

namespace {

// The order must match the column list given to SetRecLeir in the constructor, as cells are
// addressed by these numbers.
enum { ColAccount = 0, ColName = 1, ColAmount = 2, ColMark = 3 };
constexpr int kMuszamtetFirstRow = 1; // below the header row

// Describes one grid column over a field of TPlanLine. Position counts from 1, so a field at
// offset 0 gets Position 1. Type c marks text; the other type used here gets a different alignment
// and no conversion.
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
    column.ConvertMode = type == 'c' ? 1 : 0;
    return column;
}

} // namespace

TMuszamtet::TMuszamtet(QWidget* owner, TTopFile* accounts) : QDialog(owner), accounts_(accounts)
{
    setObjectName(QStringLiteral("Muszamtet"));
    setWindowTitle(QStringLiteral("Munkaszám terv a fökönyvi számok tervezett értéke alapján"));
    auto* layout = new QVBoxLayout(this);
    lista = new TXGrid(this);
    lista->setObjectName(QStringLiteral("lista"));
    lista->SetRecLeir(QList<TRecLeirColumn>{
        Column("Főkönyv", offsetof(TPlanLine, Account), 'c', 8, 60),
        Column("Megnevezés", offsetof(TPlanLine, AccountName), 'c', 40, 290),
        Column("Összeg", offsetof(TPlanLine, Amount), 'd', 1, 80, 2),
        Column("Jel", offsetof(TPlanLine, Mark), 'c', 1, 20),
    });
    lista->Editable = true;
    lista->ListColumns[ColAccount] = true;
    lista->setMinimumWidth(500);
    layout->addWidget(lista);
    auto* buttons = new QHBoxLayout;
    BtnUj = new TBtnUj(this);
    BtnModos = new TBtnModos(this);
    BtnTorol = new TBtnTorol(this);
    BtnLista = new TBtnLista(this);
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    for (TXButton* button : {BtnUj, BtnModos, BtnTorol, BtnLista, BtnRendben, BtnPardon}) {
        // In a dialog an auto-default button would react to Enter, which the grid needs for
        // leaving a cell.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    connect(BtnUj, &QAbstractButton::clicked, this, [this] { UjSor(); });
    lista->SetButtonModos(BtnModos);
    lista->SetButtonTorol(BtnTorol);
    lista->SetButtonLista(BtnLista);
    lista->SetButtonPardon(BtnPardon);
    connect(BtnRendben, &QAbstractButton::clicked, this, &TMuszamtet::BtnRendbenClick);
    lista->OnLista = [this](int, int) { listaLista(); };
    // Only the account column is checked on leaving; the other columns are accepted as typed.
    lista->OnMezoExit = [this](int col, int row) { return col != ColAccount || listaMezoExit(row); };
    lista->OnPardon = [this] { listaPardon(); };
    // Deleting a row need not change a remaining cell, so it is recorded as a change here.
    lista->OnDelRow = [this](int, int) {
        changed_ = true;
        return true;
    };
    // cellChanged also fires when the program writes a cell, which is why filling_ is tested.
    connect(lista, &QTableWidget::cellChanged, this, [this] {
        if (!filling_)
            changed_ = true;
    });
    // The list opens where it was left, its choice into the row it was opened for.
    accountPick_ = new picklists::TCodePick(this, 0, sizeof(schema::SZAMLA_Record), [this](QWidget* window) {
        auto* list = new TFokszamok(window);
        list->lista->AssignTopFile(accounts_);
        // Collectors are not offered.
        list->lista->OnLsFilter = [](TLstd* sender, uint8_t phase) {
            if (phase != TLstd::lsData || sender->Buffer == nullptr)
                return true;
            return static_cast<const schema::SZAMLA_Record*>(sender->Buffer)->tipus != 0;
        };
        return picklists::TPickList(list->lista);
    });
    accountPick_->SetOnChosen([this](const QByteArray& account) {
        // The row was noted when the list was opened. It is tested again because the grid may have
        // fewer rows by now, and listRow_ is -1 before the first opening.
        if (listRow_ < kMuszamtetFirstRow || listRow_ >= lista->RowCount())
            return;
        // The chosen account goes into its cell, and an Enter runs the same
        // check as on a typed one.
        lista->MoveTo(ColAccount, listRow_);
        lista->SetCellText(ColAccount, listRow_, GetText(account.constData(), 8));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(lista, &enter);
        // After the activation, which gives the focus back to the list button.
        QTimer::singleShot(0, lista, [this] { lista->setFocus(Qt::OtherFocusReason); });
    });
}

// Loads the plan and keeps its address for the save, so the owner's plan must outlive the edit. At
// most as many lines as lines_ holds are copied: a plan of 3 lines fills lines_[0] to lines_[2],
// and the grid is told 3 rows in use out of kMaxPlanLines. filling_ covers the whole load, so a
// freshly opened plan counts as unchanged.
void TMuszamtet::Start(TPlan* plan)
{
    plan_ = plan;
    result_ = NoneYet;
    changed_ = false;
    filling_ = true;
    const size_t count = std::min(plan->Lines.size(), lines_.size());
    std::copy_n(plan->Lines.begin(), count, lines_.begin());
    lista->Reset();
    lista->SetTabStop(ColName, false);
    lista->SetTabStop(ColMark, false);
    lista->Execute(lines_.data(), int(count), true, sizeof(TPlanLine), kMaxPlanLines);
    filling_ = false;
}

// A row is blank when it has no account and its amount is 0; empty amount text also converts to 0.
// A mark or a name alone does not make it a line.
bool TMuszamtet::RowBlank(int row) const
{
    return lista->Cell(ColAccount, row).trimmed().isEmpty() && lista->Cell(ColAmount, row).trimmed().toDouble() == 0;
}

bool TMuszamtet::UjSor()
{
    // A grid that holds only its blank row reuses that row, so an empty plan does not start with a
    // gap.
    if (lista->DataRowCount() == 1 && RowBlank(kMuszamtetFirstRow)) {
        if (lista->Mode() == TXGrid::mdBrowse)
            lista->Modosit(TXGrid::mdNewRow);
        return lista->MoveTo(ColAccount, kMuszamtetFirstRow);
    }
    // lines_ has room for kMaxPlanLines entries, so a further row must be refused before the grid
    // adds it. The message shows the count that would have resulted, 101 for a limit of 100.
    if (lista->DataRowCount() >= kMaxPlanLines) {
        PrfStd().Alert(QStringLiteral("rsTervTobb=Egy munkaszám terve legfeljebb 100 sorból állhat"),
                       QString::number(kMaxPlanLines + 1), true);
        return false;
    }
    lista->setFocus(Qt::OtherFocusReason);
    if (!lista->UjSor())
        return false;
    changed_ = true;
    return true;
}

// Looks up the row's account and fills in its name; a missing account or one with tipus 0 is
// refused and the name cleared. It runs when the cell is left and again for each nonblank row at
// saving.
bool TMuszamtet::listaMezoExit(int row)
{
    const QString typed = lista->Cell(ColAccount, row).trimmed();
    schema::SZAMLA_Record account{};
    uint8_t key[engine::kMaxKeyLength] = {};
    const QByteArray number = FieldBytes(typed, 8);
    std::memcpy(key, number.constData(), 8);
    QString refusal;
    if (!QuietOp(*accounts_, engine::op::kGetEqual, &account, sizeof account, 0, key))
        refusal = QStringLiteral("rsNofkv=A főkönyvi számla hiányzik a törzsből");
    else if (account.tipus == 0)
        refusal = QStringLiteral("rsGyujtofkv=Gyűjtő számlát nem lehet kiválasztani");
    // The name is written by the program and must not set changed_. The earlier value is put back
    // rather than false, so a call made during a load does not end that load's protection.
    const bool wasFilling = filling_;
    filling_ = true;
    lista->SetCellText(ColName, row, refusal.isEmpty() ? GetText(account.nev, 40) : QString());
    filling_ = wasFilling;
    if (!refusal.isEmpty()) {
        // The grid keeps the user in the account's cell.
        PrfStd().Alert(refusal, typed, true);
        return false;
    }
    return true;
}

void TMuszamtet::listaLista()
{
    // The choice arrives later through the picker's callback, so the row is kept for it.
    listRow_ = lista->Row();
    accountPick_->OpenAt(QString());
}

void TMuszamtet::BtnRendbenClick()
{
    // With no change there is nothing to hand back: the window leaves as Cancelled and plan_ is
    // not touched.
    if (!changed_) {
        result_ = Cancelled;
        hide();
        emit Done();
        return;
    }
    // The edit state is left and every line checked before the lines go back.
    lista->Nezeget();
    // The first refused account stops the save and the window stays open. A row with an amount but
    // no account is not blank, so it goes through the check too.
    for (int row = kMuszamtetFirstRow; row < lista->RowCount(); ++row)
        if (!RowBlank(row) && !listaMezoExit(row))
            return;
    // The result is taken from lines_, so the grid's cells have to be brought into it before the
    // loop below.
    lista->FillVar();
    std::vector<TPlanLine> lines;
    // Grid row 1 belongs to lines_[0]. Blank rows are dropped: with three rows and the second
    // blank, lines_[0] and lines_[2] are handed back.
    for (int r = 0; r < lista->DataRowCount(); ++r)
        if (!RowBlank(kMuszamtetFirstRow + r))
            lines.push_back(lines_[size_t(r)]);
    if (lines.size() > size_t(kMaxPlanLines)) {
        PrfStd().Alert(QStringLiteral("rsTervTobb=Egy munkaszám terve legfeljebb 100 sorból állhat"),
                       QString::number(lines.size()), true);
        return;
    }
    // Plan and result are both in place before Done, since the owner writes the job from inside
    // that signal.
    plan_->Lines = lines;
    result_ = Saved;
    hide();
    emit Done();
}

// Asks before dropping changes; on refusal the window stays open with its lines intact. plan_ is
// not written, so the owner still has the lines it passed to Start.
void TMuszamtet::listaPardon()
{
    if (changed_ && !PrfStd().Confirm(QStringLiteral("rsKilepe=Módosítás nélkül kilép")))
        return;
    result_ = Cancelled;
    hide();
    emit Done();
}

// Escape reaches a dialog as reject(), so it is sent through the same question as the cancel
// button.
void TMuszamtet::reject()
{
    listaPardon();
}

void TMuszamtet::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    if (result_ == NoneYet) {
        result_ = Cancelled;
        emit Done();
    }
}
