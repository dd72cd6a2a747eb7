#include "base/controls/AccessKeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QTabBar>

namespace {

void Add(QList<TAccessKey>& keys, const QString& caption, QWidget* control)
{
    const QChar letter = AccessKeyOf(caption);
    if (!letter.isNull())
        keys.append({letter, caption, control});
}

} // namespace

QChar AccessKeyOf(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        return caption[i + 1].toUpper();
    }
    return {};
}

QString WithAccessKey(const QString& caption, QSet<QChar>& used)
{
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar letter = caption.at(i).toUpper();
        if (letter < u'A' || letter > u'Z' || used.contains(letter))
            continue;
        used.insert(letter);
        return caption.left(i) + u'&' + caption.mid(i);
    }
    return caption;
}

QString WithFreeAccessKey(const QString& caption, QWidget* window)
{
    QSet<QChar> used;
    for (const TAccessKey& key : AccessKeysOf(window))
        used.insert(key.Letter);
    return WithAccessKey(caption, used);
}

QList<TAccessKey> AccessKeysOf(QWidget* window)
{
    QList<TAccessKey> keys;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        // Controls of another window (a child dialog) answer there.
        if (control->window() != window || !control->isVisibleTo(window))
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            Add(keys, button->text(), button);
        } else if (auto* label = qobject_cast<QLabel*>(control)) {
            if (label->buddy())
                Add(keys, label->text(), label);
        } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
            // A plain group takes its letter too: Alt+letter focuses its first field.
            Add(keys, group->title(), group);
        } else if (auto* tabs = qobject_cast<QTabBar*>(control)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i))
                    Add(keys, tabs->tabText(i), tabs);
        } else if (auto* menus = qobject_cast<QMenuBar*>(control)) {
            for (QAction* menu : menus->actions())
                if (menu->isVisible())
                    Add(keys, menu->text(), menus);
        }
    }
    return keys;
}
