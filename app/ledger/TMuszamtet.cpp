#include "app/ledger/TMuszamtet.h"

#include "app/ledger/LedgerFields.h"
#include "app/picklists/partners/AccountLists.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/grids/PickListProtocol.h"
#include "base/lists/TBlstd.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/SZAMLA.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cstring>

using namespace ledger;

namespace {

enum { ColAccount = 0, ColName = 1, ColAmount = 2, ColMark = 3 };

QTableWidgetItem* ReadOnlyItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

TMuszamtet::TMuszamtet(QWidget* owner, TTopFile* accounts) : QDialog(owner), accounts_(accounts)
{
    setObjectName(QStringLiteral("Muszamtet"));
    setWindowTitle(QStringLiteral("Munkaszám terv a fökönyvi számok tervezett értéke alapján"));
    auto* layout = new QVBoxLayout(this);
    lista = new QTableWidget(0, 4, this);
    lista->setObjectName(QStringLiteral("lista"));
    lista->setHorizontalHeaderLabels(
        {QStringLiteral("Főkönyv"), QStringLiteral("Megnevezés"), QStringLiteral("Összeg"), QStringLiteral("Jel")});
    const int widths[] = {60, 290, 80, 20};
    for (int i = 0; i < 4; ++i)
        lista->setColumnWidth(i, widths[i]);
    lista->setMinimumWidth(500);
    layout->addWidget(lista);
    auto* buttons = new QHBoxLayout;
    BtnUj = new TBtnUj(this);
    BtnTorol = new TBtnTorol(this);
    BtnLista = new TBtnLista(this);
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    for (TXButton* button : {BtnUj, BtnTorol, BtnLista, BtnRendben, BtnPardon}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    connect(BtnUj, &QAbstractButton::clicked, this, [this] { UjSor(); });
    connect(BtnTorol, &QAbstractButton::clicked, this, [this] {
        if (lista->currentRow() >= 0) {
            lista->removeRow(lista->currentRow());
            changed_ = true;
        }
    });
    connect(BtnLista, &QAbstractButton::clicked, this, &TMuszamtet::listaLista);
    connect(BtnRendben, &QAbstractButton::clicked, this, &TMuszamtet::BtnRendbenClick);
    connect(BtnPardon, &QAbstractButton::clicked, this, &TMuszamtet::listaPardon);
    connect(lista, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (filling_)
            return;
        changed_ = true;
        if (item->column() == ColAccount)
            listaMezoExit(item->row());
    });
    accountList_ = new TFokszamok(this);
    accountList_->lista->AssignTopFile(accounts_);
    // Collectors are not offered.
    accountList_->lista->OnLsFilter = [](TLstd* sender, uint8_t phase) {
        if (phase != TLstd::lsData || sender->Buffer == nullptr)
            return true;
        return static_cast<const schema::SZAMLA_Record*>(sender->Buffer)->tipus != 0;
    };
}

void TMuszamtet::Start(TPlan* plan)
{
    plan_ = plan;
    result_ = NoneYet;
    changed_ = false;
    filling_ = true;
    lista->setRowCount(0);
    for (const TPlanLine& line : plan->Lines) {
        const int row = lista->rowCount();
        lista->insertRow(row);
        lista->setItem(row, ColAccount, new QTableWidgetItem(GetText(line.Account, 8)));
        lista->setItem(row, ColName, ReadOnlyItem(GetText(line.AccountName, 40)));
        lista->setItem(row, ColAmount, new QTableWidgetItem(QLocale().toString(line.Amount, 'f', 2)));
        lista->setItem(row, ColMark, new QTableWidgetItem(line.Mark > ' ' ? QString(QChar::fromLatin1(line.Mark))
                                                                           : QString()));
    }
    filling_ = false;
}

bool TMuszamtet::UjSor()
{
    if (lista->rowCount() >= kMaxPlanLines) {
        PrfStd().Alert(QStringLiteral("rsTervTobb=Egy munkaszám terve legfeljebb 100 sorból állhat"),
                       QString::number(kMaxPlanLines), true);
        return false;
    }
    filling_ = true;
    const int row = lista->rowCount();
    lista->insertRow(row);
    lista->setItem(row, ColAccount, new QTableWidgetItem);
    lista->setItem(row, ColName, ReadOnlyItem(QString()));
    lista->setItem(row, ColAmount, new QTableWidgetItem(QStringLiteral("0")));
    lista->setItem(row, ColMark, new QTableWidgetItem);
    filling_ = false;
    changed_ = true;
    lista->setCurrentCell(row, ColAccount);
    lista->editItem(lista->item(row, ColAccount));
    return true;
}

bool TMuszamtet::listaMezoExit(int row)
{
    QTableWidgetItem* item = lista->item(row, ColAccount);
    const QString typed = item ? item->text().trimmed() : QString();
    schema::SZAMLA_Record account{};
    uint8_t key[engine::kMaxKeyLength] = {};
    const QByteArray number = FieldBytes(typed, 8);
    std::memcpy(key, number.constData(), 8);
    QString refusal;
    if (!QuietOp(*accounts_, engine::op::kGetEqual, &account, sizeof account, 0, key))
        refusal = QStringLiteral("rsNofkv=A főkönyvi számla hiányzik a törzsből");
    else if (account.tipus == 0)
        refusal = QStringLiteral("rsGyujtofkv=Gyűjtő számlát nem lehet kiválasztani");
    filling_ = true;
    lista->item(row, ColName)->setText(refusal.isEmpty() ? GetText(account.nev, 40) : QString());
    filling_ = false;
    if (!refusal.isEmpty()) {
        PrfStd().Alert(refusal, typed, true);
        // The account is typed again in its own cell, once the editor that
        // gave it has closed.
        lista->setCurrentCell(row, ColAccount);
        QTimer::singleShot(0, this, [this, row] {
            if (row >= lista->rowCount())
                return;
            lista->setFocus();
            lista->setCurrentCell(row, ColAccount);
            lista->editItem(lista->item(row, ColAccount));
        });
        return false;
    }
    return true;
}

void TMuszamtet::listaLista()
{
    listRow_ = lista->currentRow();
    if (listRow_ < 0)
        return;
    std::memset(chosen_, 0, sizeof chosen_);
    accountList_->lista->Execute(chosen_);
}

bool TMuszamtet::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && accountList_
        && ::TakePickListChoice(accountList_->lista->ExitCode) && listRow_ >= 0 && listRow_ < lista->rowCount()) {
        // The chosen account goes through the same check as a typed one.
        lista->item(listRow_, ColAccount)->setText(GetText(reinterpret_cast<const char*>(chosen_), 8));
    }
    return QDialog::event(event);
}

void TMuszamtet::BtnRendbenClick()
{
    if (!changed_) {
        result_ = Cancelled;
        hide();
        emit Done();
        return;
    }
    std::vector<TPlanLine> lines;
    for (int row = 0; row < lista->rowCount(); ++row) {
        if (!listaMezoExit(row))
            return;
        TPlanLine line{};
        PutText(line.Account, 8, lista->item(row, ColAccount)->text().trimmed());
        PutText(line.AccountName, 40, lista->item(row, ColName)->text());
        line.Amount = QLocale().toDouble(lista->item(row, ColAmount)->text().trimmed());
        const QString mark = lista->item(row, ColMark)->text();
        line.Mark = mark.isEmpty() ? ' ' : char(mark.at(0).toLatin1());
        lines.push_back(line);
    }
    if (lines.size() > size_t(kMaxPlanLines)) {
        PrfStd().Alert(QStringLiteral("rsTervTobb=Egy munkaszám terve legfeljebb 100 sorból állhat"),
                       QString::number(lines.size()), true);
        return;
    }
    plan_->Lines = lines;
    result_ = Saved;
    hide();
    emit Done();
}

void TMuszamtet::listaPardon()
{
    if (changed_ && !PrfStd().Confirm(QStringLiteral("rsKilepe=Módosítás nélkül kilép")))
        return;
    result_ = Cancelled;
    hide();
    emit Done();
}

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
