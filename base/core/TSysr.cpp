#include "base/core/TSysr.h"

#include "base/core/TPrgIni.h"

namespace {

// A text with a drive ("D:"), a share ("\\") or an absolute path stays as it
// is; any other non-empty text is a folder below the data folder.
QString UnderDataFolder(const QString& setting)
{
    const QString text = setting.trimmed();
    if (text.isEmpty())
        return text;
    const bool absolute = (text.size() > 1 && text[1] == u':') || text.startsWith(u'\\') || text.startsWith(u'/');
    if (absolute)
        return text;
    return PrgIni().DataDir + text + u'/';
}

} // namespace

std::int32_t TSysr::MakeYearNumber(std::int32_t number, std::int32_t kind) const
{
    const TPrgIni& settings = PrgIni();
    return settings.CenturyText().toInt() * 100000000 + settings.YearShort() * 1000000 + number + kind * 100;
}

QString TSysr::LabelPath() const { return UnderDataFolder(cutvonal); }
QString TSysr::DocumentMirrorPath1() const { return UnderDataFolder(ddmtukroz1); }
QString TSysr::DocumentMirrorPath2() const { return UnderDataFolder(ddmtukroz2); }
QString TSysr::WordDocumentPath() const { return UnderDataFolder(wrdutvonal); }
QString TSysr::WordTemplatePath() const { return UnderDataFolder(wrsutvonal); }

TSysr& Sysr()
{
    static TSysr parameters;
    return parameters;
}
