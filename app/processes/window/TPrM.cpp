#include "app/processes/window/TPrM.h"

#include "app/frames/functions/Openers.h"
#include "app/processes/ProcessTree.h"
#include "app/processes/TPrMD.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/tables/TTopMan.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QShowEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace processes {
namespace {

// The state images of box selection.
constexpr int kTicked = 1;
constexpr int kUnticked = 2;

} // namespace

TPrmTexts ReadPrmTexts()
{
    TPrmTexts texts;
    PrfStd().ReadTextLines(QStringLiteral("PRM"), texts.lines, 8);
    return texts;
}

TPrM::TPrM(QWidget* owner)
    : QDialog(owner), man_(std::make_unique<TTopMan>()), data_(std::make_unique<TPrMD>())
{
    setObjectName(QStringLiteral("PrM"));
    setWindowTitle(QStringLiteral("Folyamat kezelő"));
    BuildWindow();
}

TPrM::~TPrM() = default;

void TPrM::BuildWindow()
{
    Menu = new QMenuBar(this);
    Menu->setObjectName(QStringLiteral("MainMenu"));
    Header = new QLabel(this);
    Header->setObjectName(QStringLiteral("Header"));
    Splitter = new QSplitter(Qt::Horizontal, this);
    PTree = new QTreeWidget(Splitter);
    PTree->setObjectName(QStringLiteral("PTree"));
    PTree->setHeaderHidden(true);
    PTree->setMinimumWidth(170);
    Lists = new QStackedWidget(Splitter);
    Lists->setObjectName(QStringLiteral("Lists"));
    BtnNyomtat = new TXButton(this);
    BtnNyomtat->setObjectName(QStringLiteral("BtnNyomtat"));
    BtnNyomtat->setText(QStringLiteral("&Nyomtat"));
    BtnRendben = new TBtnRendben(this);
    BtnRendben->ModalResult = mrOk;
    BtnPardon = new TBtnPardon(this);
    BtnPardon->ModalResult = mrCancel;
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnNyomtat);
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(Menu);
    layout->addWidget(Header);
    layout->addWidget(Splitter, 1);
    layout->addLayout(buttons);
    connect(PTree, &QTreeWidget::currentItemChanged, this, [this] { TreeChanged(); });
    resize(900, 600);
}

std::unique_ptr<TPrM> TPrM::CreateSelectForm(QWidget* owner, bool boxSelection, bool itemSelection)
{
    auto window = std::make_unique<TPrM>(owner);
    window->boxSelection_ = boxSelection;
    window->itemSelection_ = itemSelection;
    window->showAll_ = true;
    window->FirstShow();
    return window;
}

bool TPrM::SelectRegistryItem(QWidget* owner, int32_t& itemId)
{
    std::unique_ptr<TPrM> window = CreateSelectForm(owner, false, true);
    if (itemId != -1)
        window->LocateItem(itemId);
    if (ShowModalScripted(window.get()) != mrOk || window->chosenItem_ == 0)
        return false;
    itemId = window->chosenItem_;
    return true;
}

void TPrM::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FirstShow();
}

void TPrM::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
}

void TPrM::FirstShow()
{
    if (shown_)
        return;
    shown_ = true;
    LoadTree();
}

void TPrM::LoadTree()
{
    LoadProcessTree(*PTree, &data_->bProFej(), boxSelection_ ? kUnticked : 0, showAll_, PrgIni().UserNumber,
                    Sysr().postaiktat);
}

bool TPrM::SelectedBox(schema::PROFEJ_Record& box) const { return NodeRecord(PTree->currentItem(), box); }

bool TPrM::LocateItem(int32_t) { return false; }

std::vector<int32_t> TPrM::TickedBoxes() const
{
    std::vector<int32_t> boxes;
    for (QTreeWidgetItemIterator it(PTree); *it; ++it) {
        schema::PROFEJ_Record record{};
        if ((*it)->data(0, kStateImageRole).toInt() == kTicked && NodeRecord(*it, record))
            boxes.push_back(record.azon);
    }
    return boxes;
}

void TPrM::TreeChanged() { UpdateCommands(); }

void TPrM::UpdateCommands() {}

QWidget* CreatePrM(QWidget* owner)
{
    auto* window = new TPrM(owner ? owner->window() : nullptr);
    window->setWindowFlag(Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    return window;
}

void RegisterProcessManagerFunctions()
{
    RegisterFunctionFactory(QStringLiteral("PRMA1"), CreatePrM);
    RegisterFunctionFactory(QStringLiteral("IKTAT"), CreatePrM);
}

} // namespace processes
