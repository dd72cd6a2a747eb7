// Pascal sources as a project folder holds them, whatever they contain
// (UTF-8): every reading ends, never a crash or a hang, and the names it
// lists carry their kind letter.
#include "tools/kbas/pascal/KbaPascal.h"

#include <QByteArray>
#include <QString>

#include <cstdlib>

namespace {

void CheckKinds(const QStringList& names, const QString& kinds)
{
    for (const QString& name : names)
        if (name.size() < 2 || !kinds.contains(name.front()))
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const kbas::TPascalInterface parsed = kbas::TPasParser::ParseInterface(text);
    if (!parsed.Uses.startsWith(QStringLiteral("System units:")))
        std::abort();
    const QString stripped = kbas::StripComments(text);
    if (stripped.size() > text.size())
        std::abort();
    kbas::TPasParser::ExtractUses(text);
    kbas::TPasParser::ExtractTypes(stripped);
    kbas::TPasParser::ExtractConsts(stripped);
    kbas::TPasParser::ExtractVars(stripped);
    CheckKinds(kbas::TPasParser::ExtractRoutines(stripped), QStringLiteral("fp"));
    for (const kbas::TClassMembers& members : kbas::TPasParser::ExtractClasses(stripped))
        for (const QStringList* list : {&members.Private, &members.Protected, &members.Public, &members.Published})
            CheckKinds(*list, QStringLiteral("vfp"));
    kbas::TPasParser::ProjectUnitFiles(QStringLiteral("/src/app"), text.split(u'\n'));
    return 0;
}
