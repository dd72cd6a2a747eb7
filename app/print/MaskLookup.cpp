/*
 * Resolves a mask name to a file and searches that file's layouts for a token, so that the voucher
 * print can leave out lookups no field would show.
 */
#include "app/print/MaskLookup.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/masks/TMaskFile.h"
#include "engine/RecordFiles.h"

#include <QFile>

#include <algorithm>

namespace {

// Layouts 0 to 2: the final page, the pages before it and the extra page.
constexpr int kMaskPages = 3;

bool RecordFileAt(const QString& path)
{
    return engine::RecordFileExists(QFile::encodeName(path).toStdString());
}

} // namespace

QString FindMaskFile(const QString& name)
{
    if (name.isEmpty())
        return {};
    // With an empty data folder the bare name would be tested as a path, so that folder is then
    // left out.
    if (!PrgIni().DataDir.isEmpty() && RecordFileAt(PrgIni().DataDir + name))
        return PrgIni().DataDir + name;
    return RecordFileAt(PrgIni().ProgramDir + name) ? PrgIni().ProgramDir + name : QString();
}

bool MaskShowsField(const QString& maskName, const QString& token)
{
    const QString path = FindMaskFile(maskName.trimmed());
    if (path.isEmpty())
        return false;
    try {
        TMaskFile mask(path);
        for (const QString& form : mask.Forms())
            for (int page = 0; page < kMaskPages; ++page) {
                // A fresh page for each layout, so that fields read before cannot answer for it.
                TMaskPage content;
                if (mask.ReadPage(form, page, content)
                    && std::any_of(content.fields.begin(), content.fields.end(),
                                   [&token](const TMaskField& field) { return field.name.trimmed() == token; }))
                    return true;
            }
    } catch (const Exception&) {
        // The print form tells a damaged mask when it opens it.
    }
    return false;
}
