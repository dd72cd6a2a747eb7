#include "base/core/TRst.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"

#include <QFile>

namespace {

// Lines end at CR, LF or CR LF.
QStringList SplitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

QString NamePrefix(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.left(eq + 1);
}

} // namespace

TRst::TRst() : table_(std::make_shared<Table>()) {}

void TRst::LoadLanguage(const QString& code)
{
    const QString fileName = PrgIni().ProgramDir + QStringLiteral("MESSAGES.") + code;
    auto table = std::make_shared<Table>();
    QFile file(fileName);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            throw EBorvikaIOException(file.errorString() + QStringLiteral(": ") + fileName);
        table->Lines = SplitLines(FromCp1250(file.readAll()));
        for (int j = 0; j < table->Lines.size(); ++j) {
            // The first line of a name wins; a line without "=" is never looked up.
            const QString prefix = NamePrefix(table->Lines[j]);
            if (!prefix.isEmpty())
                table->NameIndex.emplace(prefix.toLower(), j);
        }
    }
    std::lock_guard lock(mutex_);
    languageCode_ = code;
    fileName_ = fileName;
    table_ = std::move(table);
}

QString TRst::Translate(const QString& resourceText) const
{
    const qsizetype eq = resourceText.indexOf(u'=');
    if (eq < 0)
        return resourceText;
    std::shared_ptr<const Table> table;
    {
        std::lock_guard lock(mutex_);
        table = table_;
    }
    const auto found = table->NameIndex.find(resourceText.left(eq + 1).toLower());
    if (found == table->NameIndex.end())
        return resourceText.mid(eq + 1);
    return table->Lines[found->second].mid(eq + 1);
}

QString TRst::LanguageCode() const
{
    std::lock_guard lock(mutex_);
    return languageCode_;
}

QString TRst::FileName() const
{
    std::lock_guard lock(mutex_);
    return fileName_;
}

TRst& Rst()
{
    // A load that throws leaves no table, so the next call tries again.
    static TRst* table = [] {
        auto created = std::make_unique<TRst>();
        created->LoadLanguage(Sysr().nyelv);
        return created.release();
    }();
    return *table;
}

QString Tr(const QString& resourceText)
{
    return Rst().Translate(resourceText);
}
