/*
 * Builds the popup menus for projects, areas, events, users and dates, and fills the marker combo.
 * The menus do no work themselves: a chosen item calls a function of commands_, with the ID that
 * SetMenuTag put on the menu or, for dates, the widget given to SetMenuDateEdit. These must
 * therefore be set before a menu is shown. The functions are looked up when an item is chosen, so
 * SetCommands may come after construction, and an unset one makes the item do nothing.
 */
#include "tools/kova/data/KovaMenus.h"

#include "tools/kova/data/KovaConstants.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>

namespace kova::data {

namespace {

constexpr char kTagProperty[] = "Tag";
constexpr int kIconSize = 16;
constexpr int kMarkerItemHeight = 18;

// Draws the marker list as the combo's own rows: the window colour behind,
// the marker's icon at the left edge and its text beside it; the selected
// row's text in the highlight colour.
class TMarkerDelegate : public QStyledItemDelegate {
public:
    // Keeps its own copy of the icons, so the caller's list need not outlive the delegate.
    TMarkerDelegate(QList<QIcon> flags, QObject* parent) : QStyledItemDelegate(parent), flags_(std::move(flags)) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect rect = option.rect;
        painter->save();
        painter->fillRect(rect, option.palette.color(QPalette::Base));
        const bool selected = option.state & QStyle::State_Selected;
        painter->setPen(option.palette.color(selected ? QPalette::Highlight : QPalette::Text));
        const int item = index.row();
        int textLeft = rect.left() + 2;
        // Row 0 has no icon, so row n shows flag n - 1: row 3 draws flags_[2]. A row beyond the
        // flags is drawn as text alone.
        if (item >= 1 && item - 1 < flags_.size()) {
            // Centres the icon: in a row 18 high it starts (18 - 16) / 2 = 1 pixel down.
            const int top = rect.top() + (rect.height() - kIconSize) / 2;
            flags_[item - 1].paint(painter, QRect(rect.left(), top, kIconSize, kIconSize));
            textLeft = rect.left() + 18;
        }
        painter->drawText(QRect(textLeft, rect.top(), rect.right() - textLeft, rect.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, index.data(Qt::DisplayRole).toString());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The width stays that of the base class; the fixed height leaves one pixel above and
        // below the icon.
        return {QStyledItemDelegate::sizeHint(option, index).width(), kMarkerItemHeight};
    }

private:
    QList<QIcon> flags_;
};

// The menu gets no parent, so the returned pointer is its sole owner.
std::unique_ptr<QMenu> NewMenu(const char* name)
{
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

// The tag travels in the action's data, where the menu's triggered handler reads it back as the
// command number.
QAction* AddItem(QMenu* menu, int tag, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setData(tag);
    return action;
}

} // namespace

void SetupMarkerCombo(QComboBox* combo, const QList<QIcon>& flags)
{
    combo->clear();
    const QStringList& captions = MarkerCaptions();
    for (int item = 0; item < captions.size(); ++item) {
        // The same shift by one as in TMarkerDelegate::paint; the two must agree, or the closed
        // combo and its list would show different icons.
        if (item >= 1 && item - 1 < flags.size())
            combo->addItem(flags[item - 1], captions[item]);
        else
            combo->addItem(captions[item]);
    }
    combo->setIconSize(QSize(kIconSize, kIconSize));
    // The combo as parent keeps the delegate from outliving it.
    combo->setItemDelegate(new TMarkerDelegate(flags, combo));
    combo->setCurrentIndex(0);
}

TKovaMenus::TKovaMenus(const QList<QIcon>& generalIcons, QObject* parent)
    : QObject(parent), project_(NewMenu("PopupProject")), area_(NewMenu("PopupArea")),
      report_(NewMenu("PopupReport")), user_(NewMenu("PopupUser")), date_(NewMenu("PopupDate"))
{
    // An item's tag is its position here, and ProjectCommand receives it: "Területek..." is 2.
    // Inserting or moving an item renumbers those after it, so the command's handler must change
    // too.
    const QStringList projectItems{"Projekt módosítása...", "Jogosultságok...",  "Területek...",
                                   "Kapcsolódó témák...",   "Állományok...",     "Projekt eseményei...",
                                   "Ugrás az ügyfélre"};
    for (int tag = 0; tag < projectItems.size(); ++tag)
        AddItem(project_.get(), tag, projectItems[tag]);
    // Relies on the partner item being the last one added.
    QAction* goToPartner = project_->actions().last();
    // Asked afresh at each opening, since the answer may depend on the project whose ID the menu
    // then carries. Without a CanSelectPartner function the item is disabled.
    connect(project_.get(), &QMenu::aboutToShow, this,
            [this, goToPartner] { goToPartner->setEnabled(commands_.CanSelectPartner && commands_.CanSelectPartner()); });
    connect(project_.get(), &QMenu::triggered, this, [this](QAction* action) {
        // Calling an empty std::function throws, hence this test before each command.
        if (commands_.ProjectCommand)
            commands_.ProjectCommand(MenuTag(project_.get()), action->data().toInt());
    });

    // Tagged by position like the project items, so the order is again part of what AreaCommand
    // receives.
    const QStringList areaItems{"Terület módosítása...", "Jogosultság...", "Értesítések...", "Témák...",
                                "Állományok..."};
    for (int tag = 0; tag < areaItems.size(); ++tag)
        AddItem(area_.get(), tag, areaItems[tag]);
    connect(area_.get(), &QMenu::triggered, this, [this](QAction* action) {
        if (commands_.AreaCommand)
            commands_.AreaCommand(MenuTag(area_.get()), action->data().toInt());
    });

    // A position past the end of the list gives an empty icon, and the item shows its caption
    // alone.
    auto general = [&generalIcons](int position) {
        return position < generalIcons.size() ? generalIcons[position] : QIcon();
    };
    // An item acting on the record whose ID its menu carries.
    auto recordItem = [this](QMenu* menu, const QString& caption, const QIcon& icon,
                             std::function<void(int)> TKovaMenuCommands::*command) {
        QAction* action = menu->addAction(icon, caption);
        // Captures the pointer to the member, not the function itself, so the item calls whatever
        // commands_ holds at that moment. The ID is likewise read on choosing.
        connect(action, &QAction::triggered, this, [this, menu, command] {
            if (commands_.*command)
                (commands_.*command)(MenuTag(menu));
        });
        return action;
    };
    recordItem(report_.get(), "Megnyitás", general(14), &TKovaMenuCommands::OpenReport);
    recordItem(report_.get(), "Szerkesztés...", general(14), &TKovaMenuCommands::EditReportFromPopup);
    recordItem(report_.get(), "Módosítás...", general(3), &TKovaMenuCommands::EditReport);
    recordItem(user_.get(), "Levélküldés", QIcon(), &TKovaMenuCommands::SendMailToUser);
    recordItem(user_.get(), "Aktív feladatok...", QIcon(), &TKovaMenuCommands::ShowActiveReports);
    recordItem(user_.get(), "Mai események...", QIcon(), &TKovaMenuCommands::ShowTodayReports)->setEnabled(false);

    AddItem(date_.get(), 0, "Ma");
    AddItem(date_.get(), 1, "Tegnap");
    AddItem(date_.get(), 2, "Tegnapelőtt");
    AddItem(date_.get(), 3, "Holnap");
    AddItem(date_.get(), 4, "Holnapután");
    // Tags here are not positions: 7 stands before 5 and 6. DateCommand goes by the tag, so items
    // can be moved freely as long as each keeps its number.
    AddItem(date_.get(), 7, "Egy hét múlva");
    date_->addSeparator();
    AddItem(date_.get(), 5, "Törlés");
    AddItem(date_.get(), 6, "Adott nap...");
    connect(date_.get(), &QMenu::triggered, this, [this](QAction* action) {
        // Without a date widget there is nothing to act on, so the choice is ignored.
        if (commands_.DateCommand && dateEdit_)
            commands_.DateCommand(dateEdit_, action->data().toInt());
    });
}

// Defaulted here, where QMenu is a complete type, as deleting the menus requires.
TKovaMenus::~TKovaMenus() = default;

void TKovaMenus::SetCommands(TKovaMenuCommands commands)
{
    commands_ = std::move(commands);
}

// The ID stays on the menu until the next call, so it has to be set again before the menu opens
// for another record.
void TKovaMenus::SetMenuTag(QMenu* menu, int id)
{
    menu->setProperty(kTagProperty, id);
}

int TKovaMenus::MenuTag(const QMenu* menu)
{
    const QVariant tag = menu->property(kTagProperty);
    // An unset property would convert to 0, which could pass for an ID; -1 keeps "no record"
    // apart.
    return tag.isValid() ? tag.toInt() : -1;
}

// The widget is kept for the date menu's next choice, so it must be set for each date field before
// the menu opens there.
void TKovaMenus::SetMenuDateEdit(QWidget* dateEdit)
{
    dateEdit_ = dateEdit;
}

} // namespace kova::data
