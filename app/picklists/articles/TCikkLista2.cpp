/*
 * Builds a dialog around a list control and hands it the order box, the buttons and a row filter.
 * The filter passes data rows to Shows, which tests the record's visibility and status, then its
 * kind against the two public flags. The constructor restores the list's stored settings and the
 * destructor saves them.
 */
#include "app/picklists/articles/TCikkLista2.h"

#include "app/picklists/articles/CikkListaRow.h"
#include "app/records/users/UserVisibility.h"
#include "base/containers/TAlignGroup.h"
#include "base/controls/TXButton.h"
#include "base/grids/PickListProtocol.h"
#include "base/lists/TBlstd.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TCikkLista2::TCikkLista2(QWidget* owner, TTopFile* articles) : QDialog(owner)
{
    setObjectName(QStringLiteral("CikkLista"));
    setWindowTitle(QStringLiteral("CikkLista"));
    resize(420, 400);
    auto* layout = new QVBoxLayout(this);
    lista = new TBlstd(this);
    lista->setObjectName(QStringLiteral("lista"));
    lista->RecLeir.Name = QStringLiteral("Rövid cikklista");
    lista->FileName = QStringLiteral("CTORZS.BDT");
    lista->FilterOptions = TLstd::foFilter;
    layout->addWidget(lista, 1);
    auto* buttons = new TAlignGroup(this);
    auto* row = new QHBoxLayout(buttons);
    auto* orderLabel = new QLabel(QStringLiteral("Sorren&d:"), buttons);
    BoxSorrend = new QComboBox(buttons);
    BoxSorrend->setObjectName(QStringLiteral("BoxSorrend"));
    orderLabel->setBuddy(BoxSorrend);
    auto* ok = new TBtnRendben(buttons);
    ok->setDefault(true);
    auto* search = new TBtnKeres(buttons);
    auto* cancel = new TBtnPardon(buttons);
    for (QWidget* widget : std::initializer_list<QWidget*>{orderLabel, BoxSorrend, ok, search, cancel})
        row->addWidget(widget);
    layout->addWidget(buttons);
    lista->BoxSorrend = BoxSorrend;
    lista->ButtonRendben = ok;
    lista->ButtonKeres = search;
    lista->ButtonPardon = cancel;
    // The flags are read when the filter runs, so a caller can set them after construction, but
    // before the rows are read. Phases other than lsData pass untested, as Buffer is judged as a
    // record only in that one.
    lista->OnLsFilter = [this](TLstd* sender, uint8_t phase) {
        return phase != TLstd::lsData || Shows(sender->Buffer);
    };
    lista->Loaded();
    lista->AssignTopFile(articles);
    new TPickListProtocol(this, [this]() -> uint8_t& { return lista->ExitCode; }, lista->Grid());
    lista->LoadFromReg(nullptr, 0);
}

TCikkLista2::~TCikkLista2()
{
    // The list is a child widget that the QWidget destructor destroys later, so it still exists
    // here.
    lista->SaveToReg(nullptr, 0);
}

bool TCikkLista2::Shows(const void* record) const
{
    const auto* article = static_cast<const schema::CTORZS_Record*>(record);
    if (!CanSeeUserRecord(1, article->modosito) || article->stat != 1)
        return false;
    const uint8_t kind = article->isz;
    // This flag wins when both are set: kind 6 then shows, though GroupsOnly alone would hide it.
    if (ProductsMaterialsAndGroups)
        return kind == 5 || kind == 6 || kind == 9;
    if (GroupsOnly)
        return kind == 9;
    return kind == 5;
}

void TCikkLista2::reject()
{
    lista->BtnPardonClick();
}
