/*
 * Supplies the nodes of a bill-of-materials tree one level at a time. LoadBomRoots goes through
 * the headers and hands those that pass the filter to a callback; BomChildren reads the level
 * below a given node, needing only its code and variant. A missing article is a message for a root
 * but an exception for a child.
 */
#include "app/production/bom/BomTree.h"

#include "app/records/term/BomWalk.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/STRFEJ.h"
#include "schema/records/STRTET.h"

#include <cstring>

namespace {

bool ReadArticle(TTopMan& man, const char* code, schema::CTORZS_Record& article)
{
    uint8_t key[255] = {};
    std::memcpy(key, code, 8);
    man.Ctorzs()->DataLen = sizeof article;
    return man.Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key);
}

QString MissingArticle(const char* code)
{
    return QStringLiteral("Nem található cikk (%1)").arg(FromCp1250(QByteArrayView(code, 8)).trimmed());
}

TBomNodeRecord Node(const char* code, uint8_t variant, const schema::CTORZS_Record& article, const char* name)
{
    TBomNodeRecord node{};
    std::memcpy(node.kod, code, 8);
    node.varia = variant;
    std::memcpy(node.cnev, article.cnev, 40);
    // The name field has a fixed width, so a node without a name gets 20 blanks, not the zero
    // bytes of the initialisation.
    if (name)
        std::memcpy(node.nev, name, 20);
    else
        std::memset(node.nev, ' ', 20);
    std::memcpy(node.mee, article.mee, 2);
    return node;
}

} // namespace

// All conditions must hold. The name part is compared as code page 1250 bytes, so upper and lower
// case differ.
bool ArticlePasses(const TBomFilter& filter, const schema::CTORZS_Record& article, TCtkiegx& fields)
{
    if (!filter.NamePart.isEmpty() && !QByteArray(article.cnev, 40).contains(ToCp1250(filter.NamePart)))
        return false;
    for (const auto& [caption, value] : filter.Conditions) {
        int index = -1;
        for (int n = 0; n < fields.GetFieldCount() && index < 0; ++n) {
            char text[40];
            fields.GetFieldCaption(n, text);
            if (FromCp1250(QByteArrayView(text, 40)).trimmed() == caption.trimmed())
                index = n;
        }
        // An unknown caption raises instead of being ignored, but only once an article has passed
        // the name part and the conditions before it.
        if (index < 0)
            throw EBorvikaException(QStringLiteral("Nincs ilyen felhasználói mező: %1").arg(caption));
        char code[3];
        fields.GetFieldCode(index, code);
        // A partial match is enough: the value "AB" accepts the field text "XABY".
        if (!fields.GetFieldTextByCode(article.ckod, QByteArrayView(code, 3)).contains(value))
            return false;
    }
    return true;
}

TBomNodeRecord RootNode(const schema::STRFEJ_Record& header, const schema::CTORZS_Record& article)
{
    return Node(header.kod, header.varia, article, header.nev);
}

void LoadBomRoots(TTopMan& man, const TBomFilter& filter, const std::function<bool()>& stopped,
                  const std::function<void(const TBomNodeRecord&)>& found, QStringList& messages)
{
    TCtkiegx fields(man.Ctkieg(), nullptr);
    TTopFile* headers = man.Strfej();
    schema::STRFEJ_Record header;
    uint8_t key[255] = {};
    headers->DataLen = sizeof header;
    // The next read continues from the file's current position, so the callbacks must not move it
    // by reading man.Strfej(). stopped is asked after each read, before the header is used.
    for (bool ok = headers->btrv(engine::op::kGetFirst, &header, 0, key); ok && !stopped();
         ok = headers->btrv(engine::op::kGetNext, &header, 0, key)) {
        schema::CTORZS_Record article;
        if (!ReadArticle(man, header.kod, article))
            messages << MissingArticle(header.kod);
        else if (ArticlePasses(filter, article, fields))
            found(RootNode(header, article));
        headers->DataLen = sizeof header;
    }
}

std::vector<TBomChild> BomChildren(TTopMan& man, const TBomNodeRecord& node)
{
    std::vector<TBomChild> children;
    const TBomWalk walk(man.Strfej(), man.Strtet());
    schema::STRFEJ_Record header;
    // Variant 0 is a plain article and has no level below it.
    if (node.varia == 0 || !walk.ReadHeader(BomKey(node.kod, node.varia), header))
        return children;
    for (const auto& line : walk.Lines(header)) {
        schema::CTORZS_Record article;
        if (!ReadArticle(man, line.kod, article))
            throw EBorvikaException(MissingArticle(line.kod));
        schema::STRFEJ_Record sub;
        // A sub-assembly is returned with true, a plain article with false. A line with a variant
        // for which no sub-assembly is found gets no node.
        if (walk.SubAssembly(line, sub))
            children.push_back({Node(line.kod, line.varia, article, sub.nev), true});
        else if (line.varia == 0)
            children.push_back({Node(line.kod, 0, article, nullptr), false});
    }
    return children;
}
