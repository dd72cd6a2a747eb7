// Text forms of user fields (".umf", which the form editor imports and a
// user may be handed damaged or hostile): any bytes read as a text form,
// the blocks that pass the checks built into a page control. What must
// hold: no block past its limits is taken, every left-out block is named,
// the pages hold exactly the fields taken, and the taken fields written
// again read back to the same definitions.
#include "base/userfields/FieldDefinitions.h"
#include "base/userfields/TUserForm.h"
#include "tests/kit/TestApplication.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void Require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "does not hold: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication();
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList refused;
    const std::vector<TFieldDef> defs = ParseCheckedFieldDefText(bytes, refused);
    for (const TFieldDef& def : defs)
        Require(def.Max <= 255, "a taken field's length fits its length byte");
    for (const QString& entry : refused)
        Require(entry.contains(QStringLiteral(". mező (")), "a left-out block is named");

    std::vector<TFieldDef> kxr;
    for (const TFieldDef& def : defs)
        if (QByteArrayView(def.Filename, sizeof def.Filename) == QByteArrayView(KxrFieldTable))
            kxr.push_back(def);
    TUserForm form;
    form.BuildTextForm(kxr);
    Require(form.GetFieldCount() == static_cast<int>(kxr.size()), "every taken field stands on a page");

    QStringList again;
    const std::vector<TFieldDef> reread = ParseCheckedFieldDefText(FieldDefText(defs), again);
    Require(again.isEmpty() && reread.size() == defs.size(), "the taken fields written again pass whole");
    for (size_t i = 0; i < defs.size(); ++i)
        Require(std::memcmp(&defs[i].Index, &reread[i].Index, 1) == 0 && defs[i].Max == reread[i].Max &&
                    std::memcmp(defs[i].Azon, reread[i].Azon, sizeof defs[i].Azon) == 0,
                "a written field reads back alike");
    return 0;
}
