#include "app/processes/TPrmBoxChooser.h"

#include "app/processes/ProcessTree.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/helpers/ShowModalScripted.h"

#include <QHBoxLayout>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace processes {

TPrmBoxChooser::TPrmBoxChooser(QWidget* parent, TTopFile* profej, int userNumber) : QDialog(parent)
{
    setObjectName(QStringLiteral("PrmBoxChooser"));
    setWindowTitle(QStringLiteral("Dobozok"));
    Tree = new QTreeWidget(this);
    Tree->setObjectName(QStringLiteral("PrmTree"));
    Tree->setHeaderHidden(true);
    LoadProcessTree(*Tree, profej, 0, false, userNumber, 0);
    for (QTreeWidgetItemIterator it(Tree); *it; ++it) {
        (*it)->setFlags((*it)->flags() | Qt::ItemIsUserCheckable);
        (*it)->setCheckState(0, Qt::Unchecked);
    }
    Tree->expandAll();
    BtnRendben = new TBtnRendben(this);
    BtnRendben->ModalResult = mrOk;
    BtnPardon = new TBtnPardon(this);
    BtnPardon->ModalResult = mrCancel;
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Tree, 1);
    layout->addLayout(buttons);
    resize(360, 420);
}

std::vector<TChosenBox> TPrmBoxChooser::Ticked() const
{
    std::vector<TChosenBox> boxes;
    for (QTreeWidgetItemIterator it(Tree, QTreeWidgetItemIterator::Checked); *it; ++it) {
        schema::PROFEJ_Record record{};
        if (NodeRecord(*it, record))
            boxes.push_back({record.azon, ProcessName(record)});
    }
    return boxes;
}

bool ChooseProcessBoxes(QWidget* parent, TTopFile* profej, int userNumber, std::vector<TChosenBox>& boxes)
{
    TPrmBoxChooser chooser(parent, profej, userNumber);
    if (ShowModalScripted(&chooser) != mrOk)
        return false;
    boxes = chooser.Ticked();
    return true;
}

} // namespace processes
