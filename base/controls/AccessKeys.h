// Access keys (the letter after "&" of a caption) and the controls of a
// window that answer them with Alt: buttons, field captions with a buddy,
// tabs, group boxes (a plain one focuses its first field, a checkable one is
// ticked) and the menu bar's titles. Two controls of one window with the
// same letter make Alt+letter go to the first and skip the other, so windows
// that give letters themselves (the main window's function buttons) leave
// out the letters the window already uses.
#pragma once

#include <QChar>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class QMenuBar;
class QTabWidget;
class QWidget;

// The upper-case letter after the "&" of a caption ("&&" is a plain "&");
// QChar() when none.
QChar AccessKeyOf(const QString& caption);

struct TAccessKey {
    QChar Letter;
    QString Caption;
    QWidget* Control = nullptr;
};

// The access keys of the window's controls that can take one now: those not
// hidden inside the window (shown or not itself), enabled or not.
QList<TAccessKey> AccessKeysOf(QWidget* window);

// The caption with "&" before its first letter A-Z (accented letters skipped)
// not in used, which then holds it; unchanged when every letter is used.
QString WithAccessKey(const QString& caption, QSet<QChar>& used);
// The same with the letters the window's controls use.
QString WithFreeAccessKey(const QString& caption, QWidget* window);

// The letters of the menu bar's titles shown now, which a window not yet laid
// out does not list.
QSet<QChar> ShownMenuKeys(const QMenuBar* bar);

// The captions of the pages and their controls are chosen apart from each
// other, from the menu titles and from the controls beside the pages, so they
// collide. Each shown page's control (on any page of its inner tabs) whose
// letter a menu title or a control beside the page control holds takes a
// free letter of its page; then each shown tab whose letter a menu title, a
// control of the window or a tab before it holds takes a free one. The tabs
// start from their captions, so where few pages are shown they keep their
// own letters wherever nothing collides. menus: the letters of the window's
// menu titles, a title that shows only with its page included.
void FreePageKeys(QTabWidget* pages, const QStringList& captions, const QSet<QChar>& menus);
