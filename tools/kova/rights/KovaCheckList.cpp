#include "tools/kova/rights/KovaCheckList.h"

#include "base/core/TPrfStd.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>

namespace kova::rights {

const QString RightsExplanationText = QStringLiteral(
    "A megfelelő jogosultságok kiadásával gondoskodhatunk arról, hogy a felhasználók a munkájukhoz szükséges "
    "változtatásokat végezhessék el a rendszerben.");

namespace {

class SpaceToggler : public QObject {
public:
    explicit SpaceToggler(QTreeWidget* list) : QObject(list), list_(list) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Space || key->modifiers() != Qt::NoModifier || !list_->isEnabled())
            return QObject::eventFilter(watched, event);
        for (QTreeWidgetItem* item : list_->selectedItems())
            item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        return true;
    }

private:
    QTreeWidget* list_;
};

}  // namespace

void FillCheckList(QTreeWidget* list, const QStringList& names)
{
    list->clear();
    for (int row = 0; row < names.size(); ++row) {
        auto* item = new QTreeWidgetItem(list, {names[row]});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        item->setData(0, Qt::UserRole, 1 << row);
    }
}

void SetAllChecks(QTreeWidget* list, CheckAll how)
{
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const bool checked = how == CheckAll::Check || (how == CheckAll::Invert && !IsChecked(list, row));
        SetChecked(list, row, checked);
    }
}

bool IsChecked(const QTreeWidget* list, int row)
{
    return list->topLevelItem(row)->checkState(0) == Qt::Checked;
}

void SetChecked(QTreeWidget* list, int row, bool checked)
{
    list->topLevelItem(row)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void ToggleSelectedOnSpace(QTreeWidget* list)
{
    auto* toggler = new SpaceToggler(list);
    list->installEventFilter(toggler);
}

void AddCheckMenu(QTreeWidget* list, const QString& checkText, const QString& uncheckText,
                  const QString& invertText)
{
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    const struct {
        const char* name;
        QString text;
        CheckAll how;
    } choices[] = {{"aCheckAll", checkText, CheckAll::Check},
                   {"aUncheckAll", uncheckText, CheckAll::Uncheck},
                   {"aInvertChecks", invertText, CheckAll::Invert}};
    for (const auto& choice : choices) {
        if (choice.text.isEmpty())
            continue;
        auto* action = new QAction(choice.text, list);
        action->setObjectName(QString::fromLatin1(choice.name));
        const CheckAll how = choice.how;
        QObject::connect(action, &QAction::triggered, list, [list, how] { SetAllChecks(list, how); });
        list->addAction(action);
    }
}

QPushButton* MakeButton(const QString& text, const char* name, QKeySequence key, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty())
        button->setShortcut(key);
    return button;
}

void ShowError(const QString& message)
{
    PrfStd().MessageBox(message, mtError, mbOK, 0);
}

}  // namespace kova::rights
