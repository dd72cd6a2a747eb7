/*
 * Runs the norm issue from a button and lists what it processed. BtnFeldolg1Click builds a saver
 * and a TNormIssue on the window's TTopMan, lets the run step the progress bar, and fills LV from
 * run.Listed once it has returned. BtnNyomtatClick hands the rows then in LV to a sheet, so it
 * prints the last run's result and reads no table itself.
 */
#include "app/production/norm/TTepronor.h"

#include "app/production/norm/NormIssue.h"
#include "app/vouchers/TTetelSave.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/containers/TProcessBar.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/helpers/WindowOps.h"
#include "base/sheetform/ListSheets.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

TTepronor::TTepronor(QWidget* owner)
    : QDialog(owner), man_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("Tepronor"));
    setWindowTitle(QStringLiteral("Global"));
    setMinimumSize(350, 300);
    auto* layout = new QVBoxLayout(this);
    Header = new TBorvikaHeader(this);
    Header->setObjectName(QStringLiteral("BorvikaHeader1"));
    layout->addWidget(Header);
    LV = new QTreeWidget(this);
    LV->setObjectName(QStringLiteral("LV"));
    LV->setRootIsDecorated(false);
    LV->setHeaderLabels({QStringLiteral("Bizonylat"), QStringLiteral("Termék kód"), QStringLiteral("Változat"),
                         QStringLiteral("Mennyiség")});
    for (const auto& [column, width] : {std::pair{0, 150}, {1, 80}, {2, 60}, {3, 90}})
        LV->setColumnWidth(column, width);
    layout->addWidget(LV, 1);
    ProcessBar1 = new TProcessBar(this);
    ProcessBar1->setObjectName(QStringLiteral("ProcessBar1"));
    layout->addWidget(ProcessBar1);
    auto* buttons = new QHBoxLayout;
    BtnFeldolg1 = new TBtnFeldolg(this);
    BtnFeldolg1->setObjectName(QStringLiteral("BtnFeldolg1"));
    BtnNyomtat = new TXButton(this);
    BtnNyomtat->setObjectName(QStringLiteral("BtnNyomtat"));
    BtnNyomtat->setText(QStringLiteral("Nyomtat"));
    BtnPardon1 = new TBtnPardon(this);
    BtnPardon1->setObjectName(QStringLiteral("BtnPardon1"));
    buttons->addStretch();
    for (TXButton* button : {BtnFeldolg1, BtnNyomtat, BtnPardon1})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    // Built on a table of man_, which is declared before articleFields_ and so is destroyed after
    // it.
    articleFields_ = std::make_unique<TCtkiegx>(man_->Ctkieg(), nullptr);
    connect(BtnFeldolg1, &QPushButton::clicked, this, &TTepronor::BtnFeldolg1Click);
    connect(BtnNyomtat, &QPushButton::clicked, this, &TTepronor::BtnNyomtatClick);
    connect(BtnPardon1, &QPushButton::clicked, this, &QDialog::close);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(480, 360);
    LoadFormPlacement(this);
}

TTepronor::~TTepronor() { SaveFormPlacement(this); }

void TTepronor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CenterOnScreen(this);
}

void TTepronor::BtnFeldolg1Click()
{
    Header->StartAnimation();
    LV->clear();
    // The destructor resets the bar and stops the animation on every way out, the return after an
    // error included. Being declared before saver and run, it fires after both are gone.
    struct TEnd {
        TTepronor* window;
        ~TEnd()
        {
            window->ProcessBar1->SetPosition(0);
            window->Header->StopAnimation();
        }
    } end{this};
    vouchers::TTetelSave saver;
    saver.Settings.autoNumbering = true;
    saver.BindTables(man_.get());
    saver.LoadProcessRules();
    // run keeps references to man_ and articleFields_, and saver is bound to the same man_, so the
    // notes are written through the table manager the run reads with.
    TNormIssue run(*man_, *articleFields_);
    ProcessBar1->SetStepping(true);
    run.OnStep = [this] { ProcessBar1->StepIt(); };
    try {
        // A false return gets no alert here: the transaction did not begin and the record layer
        // has already reported it.
        run.Run(saver);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
        // The run was undone, so no rows are added; LV was cleared at the start and stays empty.
        return;
    }
    const int decimals = Sysr().kpmenytiz;
    for (const TNormListedItem& item : run.Listed) {
        auto* line = new QTreeWidgetItem(LV);
        line->setText(0, item.Voucher);
        line->setText(1, item.Article);
        line->setText(2, QString::number(item.Variant));
        line->setTextAlignment(2, Qt::AlignCenter);
        line->setText(3, TPrfStdNumbers::FloatToFixed(item.Quantity, decimals));
        line->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void TTepronor::BtnNyomtatClick()
{
    ListViewToSheet(*LV, this, windowTitle(), QStringLiteral("KeszNorma"), QStringLiteral("ssir"), false, {}, false);
}
