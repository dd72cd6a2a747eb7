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
