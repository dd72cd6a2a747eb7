/*
 * Collects items in a list that the user can thin out before accepting it. Each row carries its
 * item id as user data in the first column, and adding, searching, removing and reading back all
 * work through that id, not through the texts shown. Accepting or rejecting leaves the rows in
 * place, so the caller can read ItemIds after the dialog closes and empties the list with Clear.
 */
#include "app/processes/window/TFrmPostakonyv.h"

#include "base/controls/TXButton.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace processes {

TFrmPostakonyv::TFrmPostakonyv(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmPostakonyv"));
    setWindowTitle(QStringLiteral("Postakönyv előkészítő"));
    LvPostaelo = new QTreeWidget(this);
    LvPostaelo->setObjectName(QStringLiteral("LvPostaelo"));
    LvPostaelo->setRootIsDecorated(false);
    LvPostaelo->setSelectionBehavior(QAbstractItemView::SelectRows);
    LvPostaelo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LvPostaelo->setHeaderLabels({QStringLiteral("Doboz"), QStringLiteral("Iktatószám"), QStringLiteral("Azonosító"),
                                 QStringLiteral("Kitől"), QStringLiteral("Kinek")});
    LvPostaelo->setColumnWidth(0, 200);
    LvPostaelo->setColumnWidth(2, 200);
    BtnFeldolg = new TBtnFeldolg(this);
    BtnTorol = new TBtnTorol(this);
    BtnPardon = new TBtnPardon(this);
    connect(BtnFeldolg, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnTorol, &QPushButton::clicked, this, &TFrmPostakonyv::RemoveSelected);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnFeldolg);
    buttons->addWidget(BtnTorol);
    buttons->addWidget(BtnPardon);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LvPostaelo, 1);
    layout->addLayout(buttons);
    resize(640, 360);
}

// Centres the dialog on the owner's top-level window at each showing. At 640 x 360,
// rect().center() is (319, 179), so an owner centred at (800, 500) puts the top left corner at
// (481, 321). Without an owner the position is left to Qt.
void TFrmPostakonyv::showEvent(QShowEvent* event)
{
    if (QWidget* owner = parentWidget())
        move(owner->window()->geometry().center() - rect().center());
    QDialog::showEvent(event);
}

// An id already listed is ignored and its row keeps its old texts, so ids stay unique. The texts
// must come in the order of the header labels.
void TFrmPostakonyv::AddRow(int32_t itemId, const QStringList& texts)
{
    if (Holds(itemId))
        return;
    auto* row = new QTreeWidgetItem(LvPostaelo, texts);
    row->setData(0, Qt::UserRole, itemId);
}

// The ids come in the order of the rows.
std::vector<int32_t> TFrmPostakonyv::ItemIds() const
{
    std::vector<int32_t> ids;
    for (int n = 0; n < LvPostaelo->topLevelItemCount(); ++n)
        ids.push_back(LvPostaelo->topLevelItem(n)->data(0, Qt::UserRole).toInt());
    return ids;
}

bool TFrmPostakonyv::Holds(int32_t itemId) const
{
    for (int n = 0; n < LvPostaelo->topLevelItemCount(); ++n)
        if (LvPostaelo->topLevelItem(n)->data(0, Qt::UserRole).toInt() == itemId)
            return true;
    return false;
}

void TFrmPostakonyv::RemoveItem(int32_t itemId)
{
    // Runs from the end, because taking a row out moves the later ones down by one index.
    // takeTopLevelItem hands over ownership, so the row has to be deleted here.
    for (int n = LvPostaelo->topLevelItemCount() - 1; n >= 0; --n)
        if (LvPostaelo->topLevelItem(n)->data(0, Qt::UserRole).toInt() == itemId)
            delete LvPostaelo->takeTopLevelItem(n);
}

void TFrmPostakonyv::Clear() { LvPostaelo->clear(); }

// Deleting an item also takes it out of its tree. With no current row the pointer is null and the
// delete does nothing.
void TFrmPostakonyv::RemoveSelected() { delete LvPostaelo->currentItem(); }

} // namespace processes
