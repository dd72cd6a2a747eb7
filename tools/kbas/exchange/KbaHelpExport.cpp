/*
 * Turns the topic tree into the sources of a Windows help file: RTF topics, a contents file and a
 * project. Walk flattens the visible tree into a list in display order, and ExportHelp cuts out
 * the range to export and goes through it once, writing each RTF file while it builds the contents
 * and project texts. Those two are saved last, when the topic files they refer to are on disk. A
 * node's Index ties everything together, being both the file name and the context id. The first
 * failed write ends the run with an error text, and files saved before it remain.
 */
#include "tools/kbas/exchange/KbaHelpExport.h"

#include "tools/kbas/data/KbaKey.h"
#include "tools/kbas/data/KbaTopics.h"

#include "base/core/CodePage.h"
#include "base/richtext/RichText.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/KEYWORDS.h"

#include <QDir>
#include <QFont>
#include <QSaveFile>
#include <QSet>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace kbas {

namespace {

// The help project's citation line.
const QString kCitation = QStringLiteral("Knowledge Base");

// Nodes stand in a flat list with descendants directly behind their ancestor, so a subtree is one
// unbroken range that can be found by Level alone.
struct TNode {
    QByteArray Id;
    QString Caption;
    // The topic's own caption is not in it: for "Setup" below "Guide" below "Manual" it is
    // "Manual-Guide", and it is empty at the top level.
    QString Path;     // the ancestors' captions from the top, joined by "-"
    int Level = 0;    // 0 at the top level
    // Equals the node's position in the list.
    int Index = 0;    // in the fully expanded tree
    bool HasChildren = false;
};

// The fully expanded tree in order, each node with its absolute index.
void Walk(TTopFile& topics, bool seePrivate, const QByteArray& parent, int level, const QStringList& ancestors,
          QSet<QByteArray>& seen, std::vector<TNode>& nodes)
{
    std::vector<TTopicHead> children = ReadChildren(topics, parent, seePrivate);
    SortByOrder(children);
    for (const TTopicHead& head : children) {
        const QByteArray id = IdBytes(head.TopicId);
        // Without this test a topic that is its own ancestor would recurse without end; the first
        // place it is met wins.
        if (seen.contains(id))
            continue;  // a damaged file's loop
        seen.insert(id);
        const QString caption = FieldText(head.Caption, sizeof head.Caption);
        nodes.push_back({id, caption, ancestors.join(u'-'), level, int(nodes.size()), false});
        // An index, not a reference: the recursive call appends to nodes and may move its storage.
        const size_t at = nodes.size() - 1;
        Walk(topics, seePrivate, id, level + 1, QStringList(ancestors) << caption, seen, nodes);
        // True when the recursion added at least one node, so children that are hidden or already
        // seen do not count.
        nodes[at].HasChildren = nodes.size() > at + 1;
    }
}

// Joins the topic's keywords, each closed by a semicolon, as in "DISK;PRINTER;". The equal read
// finds the first record and the next reads go on until the id changes; no record gives an empty
// string.
QString Keywords(TTopFile& keywords, const QByteArray& id)
{
    QString text;
    schema::KEYWORDS_Record keyword{};
    TKey key(id);
    keywords.DataLen = sizeof keyword;
    for (bool found = keywords.btrv(engine::op::kGetEqual, &keyword, 1, key.bytes);
         found && QByteArray(keyword.TopicId, 8) == id;
         found = keywords.btrv(engine::op::kGetNext, &keyword, 1, key.bytes)) {
        text += FieldText(keyword.Keyword, sizeof keyword.Keyword) + u';';
        // The read leaves the record's length here, so the room in the buffer is set again before
        // the next one.
        keywords.DataLen = sizeof keyword;
    }
    return text;
}

// Footnote text: the code page's bytes, RTF's own characters escaped.
QByteArray FootnoteText(const QString& text)
{
    QByteArray out;
    // Goes byte by byte after the conversion, so accented letters pass through as single code page
    // bytes and only the backslash and braces gain a backslash.
    for (const char c : ToCp1250(text)) {
        if (c == '\\' || c == '{' || c == '}')
            out += '\\';
        out += c;
    }
    return out;
}

// The topic's text with its caption and path above it and an empty line
// after them, as RTF.
QByteArray TopicRtf(const QByteArray& stored, const TNode& node)
{
    QTextDocument document;
    RtfToDocument(stored, document);
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::Start);
    // Three empty paragraphs push the stored text down to the fourth; caption, path and a blank
    // line then fill them from the top.
    for (int n = 0; n < 3; ++n)
        cursor.insertBlock();
    QTextBlockFormat block;
    block.setAlignment(Qt::AlignLeft);
    // The size also picks the weight below: the 12 point line is the bold one.
    const std::pair<QString, int> lines[] = {{node.Caption, 12}, {node.Path, 10}, {QString(), 10}};
    cursor.movePosition(QTextCursor::Start);
    for (const auto& [text, points] : lines) {
        QTextCharFormat format;
        format.setFontFamilies({QStringLiteral("Arial")});
        format.setFontPointSize(points);
        format.setFontWeight(points == 12 ? QFont::Bold : QFont::Normal);
        format.setForeground(Qt::blue);
        cursor.setBlockFormat(block);
        cursor.setBlockCharFormat(format);
        cursor.insertText(text, format);
        cursor.movePosition(QTextCursor::NextBlock);
    }
    return DocumentToRtf(document);
}

// QSaveFile puts the bytes in place only on commit, so a failed open or a short write leaves an
// older file of that name as it was.
bool Save(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

QString HelpFolder(const QString& dataDir) { return QDir(dataDir).filePath(QStringLiteral("Helps")) + u'/'; }

bool IsHelpName(const QString& name)
{
    // The name becomes part of the paths written below, so anything that could lead out of the
    // folder is refused, a drive colon included. The test for ".." is plain, so "a..b" is refused
    // as well.
    return !name.trimmed().isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(u"..")
           && !name.contains(u':');
}

THelpExport ExportHelp(TKbaFiles& files, bool seePrivate, const QString& name, const QByteArray& subtreeOf)
{
    THelpExport result;
    if (!IsHelpName(name)) {
        result.Error = QStringLiteral("A help-file neve nem lehet útvonal: %1").arg(name);
        return result;
    }
    const QString folder = HelpFolder(files.DataDir);
    if (!QDir().mkpath(folder)) {
        result.Error = QStringLiteral("A mappa nem hozható létre: %1").arg(folder);
        return result;
    }
    std::vector<TNode> nodes;
    QSet<QByteArray> seen;
    // The whole visible tree is walked even for a subtree, so a topic gets the same number in a
    // partial export as in a full one.
    Walk(*files.Topics, seePrivate, TopLevelParent(), 0, {}, seen, nodes);

    size_t from = 0;
    size_t to = nodes.size();
    int baseLevel = 0;
    if (!subtreeOf.isEmpty()) {
        // An id not found among the visible nodes leaves the range empty; contents and project are
        // then written without topics.
        from = to;
        for (size_t n = 0; n < nodes.size(); ++n)
            if (nodes[n].Id == subtreeOf) {
                // With the topic at index 4 on level 1, descendants at 5 to 7 on levels 2 and 3,
                // and the next level 1 node at 8, this gives baseLevel 2 and the range from 5 up
                // to but not including 8.
                baseLevel = nodes[n].Level + 1;
                from = n + 1;
                to = from;
                while (to < nodes.size() && nodes[to].Level >= baseLevel)
                    ++to;
                break;
            }
    }

    const QString crLf = QStringLiteral("\r\n");
    QString contents = QStringLiteral(":Base ") + name + QStringLiteral(".hlp>main") + crLf;
    QString project = QStringList{
        QStringLiteral("[OPTIONS]"), QStringLiteral("HCW=0"), QStringLiteral("COMPRESS=12 Hall Zeck"),
        QStringLiteral("LCID=0x409 0x0 0x0 ;English (United States)"), QStringLiteral("REPORT=Yes"),
        QStringLiteral("TITLE=") + name, QStringLiteral("CNT=.\\") + name + QStringLiteral(".cnt"),
        QStringLiteral("COPYRIGHT=Knowledge Base"), QStringLiteral("CITATION={") + kCitation + u'}',
        QStringLiteral("HLP=.\\") + name + QStringLiteral(".hlp"), QString(), QStringLiteral("[FILES]"),
    }.join(crLf) + crLf;

    int browse = 0;
    for (size_t n = from; n < to; ++n) {
        const TNode& node = nodes[n];
        TTopicText topic;
        // A topic without text gets no RTF file and no context id, but still has its line in the
        // contents.
        const bool hasText = ReadTopicText(*files.Topics, node.Id, topic) && topic.HasText && !topic.Text.isEmpty();
        QString context;
        if (hasText) {
            context = QStringLiteral("ID_") + QString::number(node.Index);
            QByteArray rtf = TopicRtf(topic.Text, node);
            // WinHelp reads the footnote marks by character: # is the context id, $ the title, +
            // the browse sequence and K the keywords. Browse numbers count only topics with text
            // and are filled to eight digits, as in 00000012, because they are sorted as text.
            QByteArray notes = "#{\\footnote " + context.toLatin1() + "}${\\footnote " + FootnoteText(node.Caption)
                               + "}+{\\footnote " + QByteArray::number(++browse).rightJustified(8, '0') + "}";
            const QString keywords = Keywords(*files.Keywords, node.Id);
            if (!keywords.isEmpty())
                notes += "K{\\footnote " + FootnoteText(keywords) + "}";
            const qsizetype at = rtf.indexOf("\\viewkind");
            if (at > 0)
                rtf.insert(at - 1, notes);
            const QString file = QString::number(node.Index) + QStringLiteral(".rtf");
            if (!Save(folder + file, rtf)) {
                result.Error = QStringLiteral("A fájl nem írható: %1").arg(folder + file);
                return result;
            }
            ++result.Topics;
            project += QStringLiteral(".\\") + file + crLf;
        }
        // Contents levels start at 1 for the first exported level: a node on level 2 with
        // baseLevel 2 gets 1, and its children get 2.
        const QString level = QString::number(node.Level - baseLevel + 1);
        // A contents heading cannot open a topic itself. A node with both children and text
        // therefore gives two lines, "1 Guide" and below it "2 Áttekintés=ID_5", while a leaf
        // carries its context id on its own line.
        if (node.HasChildren) {
            contents += level + u' ' + node.Caption + crLf;
            if (hasText)
                contents += QString::number(node.Level - baseLevel + 2) + QStringLiteral(" Áttekintés=") + context + crLf;
        } else {
            contents += level + u' ' + node.Caption + (hasText ? u'=' + context : QString()) + crLf;
        }
    }
    project += QStringList{QString(), QStringLiteral("[WINDOWS]"),
                           QStringLiteral("main=\"\",,60676,,(r12632256),f2"), QString(),
                           QStringLiteral("[CONFIG]"), QStringLiteral("BrowseButtons()")}
                   .join(crLf)
               + crLf;
    // Both are converted to the same code page as the footnotes, so accented captions agree
    // between the files.
    for (const auto& [file, text] : {std::pair(name + QStringLiteral(".cnt"), contents),
                                     std::pair(name + QStringLiteral(".hpj"), project)})
        if (!Save(folder + file, ToCp1250(text))) {
            result.Error = QStringLiteral("A fájl nem írható: %1").arg(folder + file);
            return result;
        }
    result.Done = true;
    return result;
}

} // namespace kbas
