// The job-report tree of the company (MSZTREE.DAT in the data folder):
// reports, their groups, the groups' accounts and the accounts' job-number
// masks, one line per node in tree order, the node's level written as that
// many TABs before its text, lines ended by CR LF, Windows-1250.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace ledger::jobs {

struct TJobTreeNode {
    QString text;
    std::vector<TJobTreeNode> children;
    bool operator==(const TJobTreeNode&) const = default;
};

using TJobTree = std::vector<TJobTreeNode>; // the reports

struct TJobTreeRead {
    TJobTree tree;
    // 0, or the 1-based number of the first line more than one level deeper
    // than the line before it: the tree holds the lines before it.
    int badLine = 0;
    QString badText;
};

QString JobTreePath(); // MSZTREE.DAT of the data folder

// A missing or empty file gives an empty tree.
TJobTreeRead ReadJobTree(const QString& path);
QByteArray JobTreeBytes(const TJobTree& tree);
// Written aside and then put in place of the file, so that a failed write
// leaves the file as it was. False with the reason in error.
bool WriteJobTree(const QString& path, const TJobTree& tree, QString* error);

// A node's text as the file can hold it: leading blanks and TABs would read
// back as levels.
QString JobTreeText(const QString& typed);

} // namespace ledger::jobs
