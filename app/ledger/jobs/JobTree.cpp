/*
 * Turns the indented text file into a tree of nodes and back. Reading keeps a stack of the nodes
 * still open, one per level, and hangs each line under the last open node above its level. Writing
 * puts a node before its children, the order that reading needs.
 */
#include "app/ledger/jobs/JobTree.h"

#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"

#include <QFile>
#include <QSaveFile>

namespace ledger::jobs {
namespace {

void AppendNode(QByteArray& bytes, const TJobTreeNode& node, int level)
{
    bytes += QByteArray(level, '\t');
    bytes += ToCp1250(node.text);
    bytes += "\r\n";
    for (const TJobTreeNode& child : node.children)
        AppendNode(bytes, child, level + 1);
}

} // namespace

QString JobTreePath()
{
    return PrgIni().DataDir + QStringLiteral("MSZTREE.DAT");
}

TJobTreeRead ReadJobTree(const QString& path)
{
    TJobTreeRead read;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return read;
    const QList<QByteArray> lines = file.readAll().split('\n');
    // The nodes open at each level, from the report down.
    std::vector<TJobTreeNode*> open;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        // The line end of the last line leaves an empty piece after it, which is no node. An empty
        // line elsewhere becomes a report without text.
        if (i == lines.size() - 1 && line.isEmpty())
            break;
        int level = 0;
        while (level < line.size() && (line[level] == '\t' || line[level] == ' '))
            ++level;
        // With a report and a group open, levels 0 to 2 are possible; level 3 would have no
        // parent.
        if (level > int(open.size())) {
            read.badLine = int(i) + 1;
            read.badText = FromCp1250(line);
            return read;
        }
        // Closes the nodes at this level and deeper, so the last one left is the parent. It must
        // come before push_back, which may move the siblings in memory: pointers to them have then
        // already left the stack.
        open.resize(size_t(level));
        std::vector<TJobTreeNode>& siblings = open.empty() ? read.tree : open.back()->children;
        siblings.push_back({FromCp1250(line.mid(level)), {}});
        open.push_back(&siblings.back());
    }
    return read;
}

QByteArray JobTreeBytes(const TJobTree& tree)
{
    QByteArray bytes;
    for (const TJobTreeNode& report : tree)
        AppendNode(bytes, report, 0);
    return bytes;
}

bool WriteJobTree(const QString& path, const TJobTree& tree, QString* error)
{
    const QByteArray bytes = JobTreeBytes(tree);
    QSaveFile file(path);
    // A short write (a full disk) is no error of write(): the size shows it.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()
        || file.size() != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

// Strips the same two characters that ReadJobTree counts as levels; blanks at the end stay.
QString JobTreeText(const QString& typed)
{
    qsizetype from = 0;
    while (from < typed.size() && (typed[from] == u'\t' || typed[from] == u' '))
        ++from;
    return typed.mid(from);
}

} // namespace ledger::jobs
