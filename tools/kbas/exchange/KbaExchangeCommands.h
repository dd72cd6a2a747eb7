// The main window's exchange commands with their questions: "Import...",
// "Update...", "Create Help..." and "Üzenetek fogadása...". Each answers
// whether the topic tree must be read again.
#pragma once

#include "tools/kbas/data/KbaFiles.h"

#include <QByteArray>

class QWidget;

namespace kbas {

// The source folder, the browser, the copy below the selected topic.
bool RunImport(QWidget* parent, TKbaFiles& files, const QByteArray& selectedId);
// The new database's folder and the family letter, then the replacement.
bool RunUpdate(TKbaFiles& files);
// The mail program opened with a message about the topic to its owner.
void RunSendMail(TKbaFiles& files, const QByteArray& id, const QString& shownText);
// The mailbox read and merged (asked for first when none is set); the
// closing message shown, "Sikertelen" and the reason for a failure. True
// when a topic was stored.
bool RunReceiveMail(QWidget* parent, TKbaFiles& files);
// The help name and, with a topic selected, whole tree or its subtree.
void RunCreateHelp(TKbaFiles& files, bool seePrivate, const QByteArray& selectedId);

} // namespace kbas
