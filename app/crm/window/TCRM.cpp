#include "app/crm/window/TCRM.h"

#include "app/crm/window/CrmCommand.h"
#include "app/crm/window/TfrmCRM.h"
#include "app/crm/window/TfrmCRMMezo.h"
#include "app/search/TPartnerIndex.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/ll/TllContactView.h"
#include "base/tables/TTopMan.h"

#include <QComboBox>
#include <QMenu>

#include <algorithm>

namespace {

// A value shown in a menu caption keeps its "&".
QString CrmMenuText(QString text)
{
    return text.replace(u'&', QStringLiteral("&&"));
}

QString CrmFormatted(const QString& resourceText, const QString& value)
{
    return Tr(resourceText).replace(QStringLiteral("%s"), CrmMenuText(value));
}

}  // namespace

TCRM::TCRM(TfrmCRM& page)
    : page_(page)
    , manager_(std::make_unique<TCRMMenedzser>())
    , partnerFiles_(std::make_unique<TTopMan>())
    , index_(std::make_unique<TPartnerIndex>(nullptr))
{
    index_->SetBUgyfel(partnerFiles_->Ugyfel());
    index_->OpenUtkieg();
    index_->OpenTeleph();
}

TCRM::~TCRM() = default;

QByteArray TCRM::PartnerBytes() const
{
    return partner_.isEmpty() ? QByteArray() : ToCp1250(partner_).leftJustified(6, ' ', true);
}

void TCRM::FillFilter()
{
    QComboBox& filter = *page_.edtSzures;
    TStringObjects groups;
    manager_->ListMezok(groups, true, false, 0);
    groups << TStringObject{Tr(QStringLiteral("rsSzuresNincs=- Nincs -")), TCRMMenedzser::AllGroups};
    std::stable_sort(groups.begin(), groups.end(), [](const TStringObject& a, const TStringObject& b) {
        return QString::localeAwareCompare(a.Text, b.Text) < 0;
    });
    const QSignalBlocker quiet(filter);
    filter.clear();
    for (const TStringObject& group : groups)
        filter.addItem(group.Text, group.Object);
    filter.setCurrentIndex(filter.findData(TCRMMenedzser::AllGroups));
    filter.setMaxVisibleItems(std::max(1, filter.count()));
}

int32_t TCRM::Filter() const
{
    bool ok = false;
    const int32_t group = page_.edtSzures->currentData().toInt(&ok);
    return ok ? group : TCRMMenedzser::AllGroups;
}

void TCRM::FillView()
{
    page_.cvAdat->SetItemIndex(-1);
    manager_->FillContactView(PartnerBytes(), Filter(), *page_.cvAdat);
    page_.UpdateButtons();
}

TllContactViewItem* TCRM::SelectedCard() const
{
    TllContactViewItem& root = page_.cvAdat->Items();
    const int index = page_.cvAdat->ItemIndex();
    return index >= 0 && index < root.GetCount() ? root.GetItem(index) : nullptr;
}

bool TCRM::IsGroupCard(const TllContactViewItem& card)
{
    return TCRMMenedzser::ItemAzon(const_cast<TllContactViewItem&>(card).Lines()) == 0;
}

QIcon TCRM::FieldIcon(int32_t mezo)
{
    const int index = manager_->IconIndex(manager_->MezoIconId(mezo));
    return index >= 0 && index < manager_->Images().size() ? QIcon(manager_->Images().at(index)) : QIcon();
}

TllContactViewItem* TCRM::AddCard(TllContactViewItem& parent, const QString& caption, const QString& text,
                                  const QString& command, int32_t mezo, int32_t azon, int32_t tulaj)
{
    TllContactViewItem* card = parent.Add(caption, text, QString(), command);
    TCRMMenedzser::SetItemKeys(card->Lines(), mezo, azon, tulaj);
    card->SetImageIndex(manager_->IconIndex(manager_->MezoIconId(mezo)));
    return card;
}

void TCRM::BuildMenu()
{
    QMenu& menu = *page_.pm;
    for (QMenu* sub : menu.findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        delete sub;
    menu.clear();
    const uint8_t mode = MenuMode;
    MenuMode = mmAll;
    if (!Editable || partner_.isEmpty())
        return;
    if (mode == mmNew)
        page_.cvAdat->SetItemIndex(-1);
    TllContactViewItem* selected = SelectedCard();
    if (mode == mmAll || mode == mmNew) {
        AddGroupEntries(menu, selected);
        AddValueEntries(menu, 0, QString(), selected);
    }
    if (selected && (mode == mmAll || mode == mmEdit)) {
        if (!menu.isEmpty())
            menu.addSeparator();
        AddCardEntries(menu, *selected, true);
    }
    if (selected && (mode == mmAll || mode == mmDelete))
        AddCardEntries(menu, *selected, false);
}

void TCRM::AddGroupEntries(QMenu& menu, TllContactViewItem* selected)
{
    TStringObjects groups;
    manager_->ListMezok(groups, true, false, 0);
    for (const TStringObject& group : groups) {
        const int32_t id = group.Object.toInt();
        if (selected && TCRMMenedzser::ItemMezo(selected->Lines()) != id)
            continue;
        const QString name = Tr(group.Text);
        QMenu* sub = menu.addMenu(FieldIcon(id), Tr(QStringLiteral("rsPMUj=Új ")) + name);
        sub->setObjectName(QStringLiteral("pmCsoport%1").arg(id));
        sub->menuAction()->setData(id);
        AddValueEntries(*sub, id, name, selected);
    }
}

void TCRM::AddValueEntries(QMenu& menu, int32_t owner, const QString& groupName, TllContactViewItem* selected)
{
    const int32_t instance = selected ? std::max(0, TCRMMenedzser::ItemTulaj(selected->Lines())) : 0;
    TStringObjects fields;
    manager_->ListMezok(fields, false, true, owner);
    for (const TStringObject& field : fields) {
        const int32_t id = field.Object.toInt();
        if (!manager_->IsDuplicable(id) && manager_->InstanceHasMezo(PartnerBytes(), id, instance))
            continue;
        const QString caption = Tr(field.Text);
        QAction* entry = menu.addAction(FieldIcon(id), caption);
        entry->setObjectName(QStringLiteral("pmMezo%1").arg(id));
        entry->setData(id);
        QObject::connect(entry, &QAction::triggered, &page_,
                         [this, id, caption, owner, groupName] { AddValue(id, caption, owner, groupName); });
    }
}

void TCRM::AddCardEntries(QMenu& menu, TllContactViewItem& selected, bool edit)
{
    const auto act = [this, edit](TllContactViewItem* card) {
        if (!card)
            return;
        if (edit)
            EditValue(card);
        else
            DeleteValue(card);
    };
    const QString name = edit ? QStringLiteral("pmSzerkeszt") : QStringLiteral("pmTorol");
    if (!IsGroupCard(selected)) {
        QAction* entry = menu.addAction(
            CrmFormatted(edit ? QStringLiteral("rsPMSzerkesztErtek=Szerkeszt \"%s\"...")
                              : QStringLiteral("rsPMTorolErtek=Töröl \"%s\"..."),
                         selected.Text()));
        entry->setObjectName(name);
        entry->setData(0);
        QObject::connect(entry, &QAction::triggered, &page_, [this, act] { act(SelectedCard()); });
        return;
    }
    const int32_t group = TCRMMenedzser::ItemMezo(selected.Lines());
    QMenu* sub = menu.addMenu(FieldIcon(group), Tr(edit ? QStringLiteral("rsPMSzerkeszt=Szerkeszt")
                                                        : QStringLiteral("rsPMTorol=Töröl")));
    sub->setObjectName(name);
    sub->menuAction()->setData(group);
    for (int position = 0; position < selected.GetCount(); ++position) {
        TllContactViewItem* card = selected.GetItem(position);
        const int image = card->ImageIndex();
        QAction* entry = sub->addAction(
            image >= 0 && image < manager_->Images().size() ? QIcon(manager_->Images().at(image)) : QIcon(),
            CrmMenuText(card->Text()));
        entry->setObjectName(name + QString::number(position + 1));
        entry->setData(TCRMMenedzser::ItemMezo(card->Lines()));
        QObject::connect(entry, &QAction::triggered, &page_, [this, act, position] {
            TllContactViewItem* groupCard = SelectedCard();
            act(groupCard && IsGroupCard(*groupCard) && position < groupCard->GetCount()
                    ? groupCard->GetItem(position)
                    : nullptr);
        });
    }
}

void TCRM::AddValue(int32_t mezo, const QString& caption, int32_t groupId, const QString& groupName)
{
    if (partner_.isEmpty())
        return;
    QString text;
    if (!NewCRMValue(*manager_, mezo, text))
        return;
    TllContactViewItem& root = page_.cvAdat->Items();
    TllContactViewItem* selected = SelectedCard();
    TllContactViewItem* groupCard = nullptr;
    TCRMAdatStr value;
    value.ugyf = PartnerBytes();
    value.mezo = mezo;
    value.ertek = text;
    if (groupId != 0 && selected && IsGroupCard(*selected)) {
        groupCard = selected;
        value.tulaj = TCRMMenedzser::ItemTulaj(selected->Lines());
    }
    // A group value with no group card chosen starts the partner's next
    // instance, numbered inside the write.
    const bool newInstance = groupId != 0 && !groupCard;
    if ((newInstance ? manager_->AddInstanceAdat(value) : manager_->AddAdat(value)) == 0) {
        FillView();
        return;
    }
    TCRMMezoStr field;
    TCRMTipusStr type;
    manager_->AccessMezo(true, mezo, field);
    manager_->AccessTipus(true, field.tipus, type);
    if (groupId != 0 && !groupCard) {
        TCRMMezoStr group;
        manager_->AccessMezo(true, groupId, group);
        groupCard = AddCard(root, TCRMMenedzser::NumberedCaption(root, groupName), group.fejlec, QString(), groupId,
                            0, value.tulaj);
    }
    TllContactViewItem& parent = groupCard ? *groupCard : root;
    AddCard(parent, TCRMMenedzser::NumberedCaption(parent, caption), text, type.vegrehajt, mezo, value.azon,
            value.tulaj);
    Reindex();
}

void TCRM::EditValue(TllContactViewItem* card)
{
    const int32_t mezo = TCRMMenedzser::ItemMezo(card->Lines());
    QString text = card->Text();
    if (!EditCRMValue(*manager_, mezo, text))
        return;
    if (!manager_->SetAdatText(TCRMMenedzser::ItemAzon(card->Lines()), text)) {
        FillView();
        return;
    }
    card->SetText(text);
    Reindex();
}

void TCRM::DeleteValue(TllContactViewItem* card)
{
    if (!manager_->DeleteAdat(TCRMMenedzser::ItemAzon(card->Lines()))) {
        FillView();
        return;
    }
    TllContactViewItem& root = page_.cvAdat->Items();
    TllContactViewItem* parent = card->Parent();
    if (parent != &root && parent->GetCount() == 1)
        root.RemoveChild(parent);
    else
        parent->RemoveChild(card);
    if (page_.cvAdat->ItemIndex() >= root.GetCount())
        page_.cvAdat->SetItemIndex(-1);
    page_.UpdateButtons();
    Reindex();
}

void TCRM::RunCommand(TllContactViewItem* card)
{
    if (!card || card->Link.isEmpty())
        return;
    const TCrmCommand command = MakeCrmCommand(card->Link, card->Text());
    if (!RunCrmCommand(command))
        PrfStd().Alert(QStringLiteral("rsCrmParancs=A parancs nem indítható"),
                       (QStringList{command.Program} + command.Arguments).join(u' '));
}

void TCRM::Reindex()
{
    index_->ReindexCode(partner_);
}
