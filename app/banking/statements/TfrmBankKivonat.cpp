/*
 * Fills a two-column list with the unposted statements of one account's book and hands back the
 * position of the one picked. The constructor does all the loading, so the list is not refreshed
 * while the dialog is open. The confirm button and the activation of a row end in the same
 * handler, which stores the position before it closes the dialog with mrOk; the caller then reads
 * it through Chosen().
 */
#include "app/banking/statements/TfrmBankKivonat.h"

#include "app/banking/statements/rules/StatementDocuments.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TSysr.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmBankKivonat::TfrmBankKivonat(QWidget* owner, TTopFile* protet, const QByteArray& account) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmBankKivonat"));
    setWindowTitle(QStringLiteral("Könyveletlen kivonatok"));
    auto* layout = new QVBoxLayout(this);
    XLV = new QTreeWidget(this);
    XLV->setObjectName(QStringLiteral("XLV"));
    XLV->setRootIsDecorated(false);
    XLV->setSelectionBehavior(QAbstractItemView::SelectRows);
    XLV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    XLV->setHeaderLabels({QStringLiteral("Kivonat száma"), QStringLiteral("Kivonat dátuma")});
    XLV->header()->resizeSection(0, 90);
    XLV->header()->resizeSection(1, 120);
    layout->addWidget(XLV);
    auto* buttons = new QHBoxLayout;
    // Unlike the cancel button, this one is given no ModalResult here: its handler closes the
    // dialog, and only when a row is current.
    auto* ok = new TBtnRendben(this);
    ok->setObjectName(QStringLiteral("BtnRendben1"));
    auto* cancel = new TBtnPardon(this);
    cancel->setObjectName(QStringLiteral("BtnPardon1"));
    cancel->ModalResult = mrCancel;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TfrmBankKivonat::BtnRendben1Click);
    connect(XLV, &QTreeWidget::itemActivated, this, &TfrmBankKivonat::BtnRendben1Click);
    resize(260, 300);
    LoadFormPlacement(this);

    const int32_t book = Sysr().BiktatNumber(account);
    for (const banking::TUnpostedStatement& statement : banking::UnpostedStatements(protet, book)) {
        auto* row = new QTreeWidgetItem(XLV, {statement.title, banking::UnpostedDateText(statement.date)});
        // The position travels in the user data of column 0 and has to be read back from that
        // column; another column would give 0.
        row->setData(0, Qt::UserRole, statement.position);
    }
    // Preselecting the first row lets the button work at once; with an empty list there is no
    // current row to confirm.
    if (XLV->topLevelItemCount() > 0)
        XLV->setCurrentItem(XLV->topLevelItem(0));
}

TfrmBankKivonat::~TfrmBankKivonat()
{
    SaveFormPlacement(this);
}

void TfrmBankKivonat::BtnRendben1Click()
{
    // Without a chosen row the dialog stays open.
    const QTreeWidgetItem* row = XLV->currentItem();
    if (row == nullptr)
        return;
    chosen_ = row->data(0, Qt::UserRole).toInt();
    done(mrOk);
}
