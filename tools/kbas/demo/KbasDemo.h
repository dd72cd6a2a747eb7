// The demo of the knowledge base: "Help" under an installation root with
// the topics of a seed file (data/demo/kbas/topics.seed), the users ADMIN
// and DEMO (random passwords, printed once), DEMO's unread marks and the
// text templates of data/demo/kbas/Templates in the program folder.
#pragma once

#include <QString>

namespace kbas {

// The seed's lines: id|parent|flags|alias target|keywords (";")|caption|text.
// Empty parent and alias: none. A text is plain, its "\n" a line break,
// stored as rich text. The engine's status, or 1 for a bad line.
int SeedTopics(const QString& seedFile, const QString& dataDir, const QString& programDir, QString& error);

// The icon library of the program folder from the seed's lines (file
// name|colour|letter|topic ids), each icon drawn, the topics named showing
// it; the bookmarks from lines of user name|topic id. The engine's status,
// or 1 for a bad line.
int SeedIcons(const QString& seedFile, const QString& dataDir, const QString& programDir, QString& error);
int SeedBookmarks(const QString& seedFile, const QString& dataDir, const QString& programDir, QString& error);

// argv: root, KBAS.BFL, Null folder, seed folder.
int MakeKbasDemo(int argc, char** argv);

} // namespace kbas
