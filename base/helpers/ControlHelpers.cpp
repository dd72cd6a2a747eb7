/*
 * Small operations on Qt widgets that need a certain order of calls or care about ownership, and
 * the giving of object names. The functions keep no state and act directly on the widget passed
 * in. NameInputDialog names the input field itself and leaves the buttons to NameDialogButtons,
 * which works on other Qt dialogs too.
 */
#include "base/helpers/ControlHelpers.h"

#include "base/helpers/WindowOps.h"

#include <QAbstractButton>
#include <QAction>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QTableWidget>
#include <QTextEdit>

#include <algorithm>

void ClearStringGrid(QTableWidget* grid)
{
    TWaitCursor waiting;
    // min never adds a row: a grid without rows stays so, and the steps below are then skipped.
    // takeItem hands the cell's item to the caller, hence the delete; an empty cell gives null,
    // which delete accepts.
    grid->setRowCount(std::min(grid->rowCount(), 1));
    for (int column = 0; column < grid->columnCount() && grid->rowCount() > 0; ++column)
        delete grid->takeItem(0, column);
    if (grid->rowCount() > 0)
        grid->setCurrentCell(0, 0);
}

void FreeScrollBoxControls(QScrollArea* box)
{
    QWidget* content = box->widget();
    if (!content)
        return;
    // Only direct children are listed, since deleting one also deletes the widgets inside it; a
    // nested widget in the list would be deleted twice. The content widget itself stays in the
    // box.
    const QList<QWidget*> controls = content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (qsizetype i = controls.size() - 1; i >= 0; --i)
        delete controls[i];
}

void AddMenuSeparator(QMenu* menu)
{
    menu->addSeparator();
}

void SelectRichText(QTextEdit* edit, int start, int length)
{
    QTextCursor cursor = edit->textCursor();
    // characterCount includes the closing paragraph mark, so "abc" counts 4 and its last position
    // is 3. Start 2 with length 5 then selects from 2 to 3, and a negative length selects nothing.
    const int end = edit->document()->characterCount() - 1;
    const int from = std::clamp(start, 0, end);
    cursor.setPosition(from);
    cursor.setPosition(std::clamp(from + length, from, end), QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
}

void SetFormTopmost(QWidget* form)
{
    // Changing a window flag hides the window and may move it, so the bounds are saved first and
    // the window is shown again at the end.
    const QRect bounds = form->geometry();
    form->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    form->setGeometry(bounds);
    form->show();
}

void NameObjects(std::initializer_list<std::pair<QObject*, const char*>> objects)
{
    for (const auto& [object, name] : objects)
        if (object)
            object->setObjectName(QString::fromLatin1(name));
}

void NameMenuItems(QMenu* menu, std::initializer_list<const char*> names)
{
    const char* const* name = names.begin();
    // A separator uses up no name. Items beyond the last name keep the name they had, and surplus
    // names are ignored.
    for (QAction* item : menu->actions())
        if (!item->isSeparator() && name != names.end())
            item->setObjectName(QString::fromLatin1(*name++));
}

void NameInputDialog(QInputDialog* dialog)
{
    // The dialog lays itself out when first asked about a button; its field
    // is then the one of its mode in its layout.
    dialog->okButtonText();
    for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (dialog->layout() && dialog->layout()->indexOf(child) >= 0
            && (qobject_cast<QLineEdit*>(child) || qobject_cast<QAbstractSpinBox*>(child)
                || qobject_cast<QComboBox*>(child)))
            child->setObjectName(QStringLiteral("Ertek"));
    NameDialogButtons(dialog);
}

void NameDialogButtons(QDialog* dialog)
{
    if (auto* buttons = dialog->findChild<QDialogButtonBox*>())
        for (QAbstractButton* button : buttons->buttons())
            button->setObjectName(buttons->buttonRole(button) == QDialogButtonBox::AcceptRole
                                      ? QStringLiteral("BtnRendben")
                                      : QStringLiteral("BtnPardon"));
}
