/*
 * Finds the Alt letters of captions, lists those a window's controls answer to, and moves letters
 * that collide. AccessKeyOf reads a letter and WithAccessKey gives one; the rest builds on these
 * two. FreePageKeys works in layers: the menus and the controls beside the pages are fixed, the
 * controls of each shown page give way to those, and the tabs give way to both. Letters are held
 * in upper case, as the sets compare them exactly.
 */
#include "base/controls/AccessKeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

#include <functional>

namespace {

void Add(QList<TAccessKey>& keys, const QString& caption, QWidget* control)
{
    const QChar letter = AccessKeyOf(caption);
    if (!letter.isNull())
        keys.append({letter, caption, control});
}

struct TKeyedCaption {
    QString Caption;
    std::function<void(const QString&)> Set;
};

// Whether the control shows within root now or once the stacks it lies in
// (a tab widget's pages) bring its page to the front.
bool ShowsWithin(const QWidget* control, const QWidget* root)
{
    // The walk stops below root, so root's own hidden state does not count. A hidden page directly
    // in a stack is passed over, as its tab can bring it forward; a control hidden by itself is
    // not.
    for (const QWidget* widget = control; widget && widget != root; widget = widget->parentWidget())
        if (widget->isHidden() && !qobject_cast<const QStackedWidget*>(widget->parentWidget()))
            return false;
    return true;
}

// The captions of root's buttons, field captions, groups and tabs that show
// within it on some page of its stacks; the controls of leftOut are not
// among them.
QList<TKeyedCaption> KeyedCaptions(QWidget* root, const QWidget* leftOut)
{
    QList<TKeyedCaption> captions;
    for (QWidget* control : root->findChildren<QWidget*>()) {
        if (control->window() != root->window() || !ShowsWithin(control, root))
            continue;
        if (leftOut && (control == leftOut || leftOut->isAncestorOf(control)))
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            captions.append({button->text(), [button](const QString& text) { button->setText(text); }});
        else if (auto* label = qobject_cast<QLabel*>(control); label && label->buddy())
            captions.append({label->text(), [label](const QString& text) { label->setText(text); }});
        else if (auto* group = qobject_cast<QGroupBox*>(control))
            captions.append({group->title(), [group](const QString& text) { group->setTitle(text); }});
        else if (auto* tabs = qobject_cast<QTabBar*>(control))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i))
                    captions.append({tabs->tabText(i), [tabs, i](const QString& text) { tabs->setTabText(i, text); }});
    }
    return captions;
}

// The letters of the page's controls; one that fixed holds is moved to a
// free letter of the page first.
QSet<QChar> FreePageControlKeys(QWidget* page, const QSet<QChar>& fixed)
{
    QSet<QChar> own = fixed;
    QSet<QChar> letters;
    for (const TKeyedCaption& control : KeyedCaptions(page, nullptr)) {
        const QChar letter = AccessKeyOf(control.Caption);
        if (letter.isNull())
            continue;
        if (fixed.contains(letter)) {
            const QString keyed = WithAccessKey(QString(control.Caption).remove(control.Caption.indexOf(u'&'), 1), own);
            control.Set(keyed);
            letters.insert(AccessKeyOf(keyed));
            continue;
        }
        own.insert(letter);
        letters.insert(letter);
    }
    // A control left without a letter, because all were used, has put QChar() into the set.
    letters.remove(QChar());
    return letters;
}

} // namespace

QChar AccessKeyOf(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        // "Save && &Exit" gives E: the pair is stepped over whole, otherwise its second "&" would
        // be read as a mark. An "&" at the very end marks nothing.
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
        // "Mentés" with M and E used gives "Me&ntés", and "Új" with J free gives "Ú&j", as
        // accented letters fall outside A-Z.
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
    // The set is built from the window at each call, so a caption must be on its control before
    // the next one is asked for; otherwise both may get the same letter.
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

QSet<QChar> ShownMenuKeys(const QMenuBar* bar)
{
    QSet<QChar> keys;
    for (const QAction* title : bar->actions())
        if (title->isVisible())
            keys.insert(AccessKeyOf(title->text()));
    keys.remove(QChar());
    return keys;
}

void FreePageKeys(QTabWidget* pages, const QStringList& captions, const QSet<QChar>& menus)
{
    // The tabs go back to their given captions first, so letters moved by an earlier call do not
    // pile up; a page beyond the end of captions gets an empty text.
    for (int page = 0; page < pages->count(); ++page)
        pages->setTabText(page, captions.value(page));
    // The menus and the controls beside the page control keep their letters.
    QSet<QChar> fixed = menus;
    for (const TKeyedCaption& control : KeyedCaptions(pages->window(), pages))
        fixed.insert(AccessKeyOf(control.Caption));
    fixed.remove(QChar());
    // Pages are freed against fixed and not against each other: one page is in front at a time, so
    // two may use the same letter. The tabs can be reached from whichever page is in front, so
    // used gathers the letters of all shown pages before a tab is judged.
    QSet<QChar> used = fixed;
    for (int page = 0; page < pages->count(); ++page)
        if (pages->isTabVisible(page))
            used.unite(FreePageControlKeys(pages->widget(page), fixed));
    for (int page = 0; page < pages->count(); ++page) {
        if (!pages->isTabVisible(page))
            continue;
        const QString caption = pages->tabText(page);
        const QChar letter = AccessKeyOf(caption);
        if (letter.isNull())
            continue;
        if (!used.contains(letter)) {
            used.insert(letter);
            continue;
        }
        // With S used, "&Szöveg" becomes "S&zöveg" if Z is free; with no free letter the tab keeps
        // its text without the "&".
        pages->setTabText(page, WithAccessKey(QString(caption).remove(caption.indexOf(u'&'), 1), used));
    }
}
