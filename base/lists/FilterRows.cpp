#include "base/lists/FilterRows.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "base/records/FilterCompiler.h"
#include "base/records/TTopFile.h"

#include <QWidget>

#include <QRegularExpression>

namespace {

bool NeedsQuotes(const TFilterField& field, const QString& value)
{
    if (field.Type == 'c' || field.Type == 's')
        return true;
    static const QRegularExpression bare(QStringLiteral("^[0-9A-Za-z.,:+/-]*$"));
    return !bare.match(value).hasMatch();
}

} // namespace

std::vector<TFilterField> FilterFieldsOf(TTopFile& file)
{
    std::array<uint8_t, dict::kEntrySize> entry{};
    file.GetDictEntry(entry);
    std::vector<TFilterField> fields;
    for (int i = 0; i < file.Fields.Count; ++i) {
        const uint8_t* descriptor = entry.data() + dict::kFieldsOffset + dict::kFieldSize * i;
        const QString caption
            = FromCp1250(QByteArray(reinterpret_cast<const char*>(descriptor + 10), 15)).trimmed();
        const TColumnRecord& field = file.Fields.Items[static_cast<size_t>(i)];
        if (caption.isEmpty() || field.Name.isEmpty())
            continue;
        fields.push_back({field.Name, field.Type, caption});
    }
    return fields;
}

bool BuildFilterText(const std::vector<TFilterRow>& rows, QString& text, QString& badValue)
{
    text.clear();
    for (size_t n = 0; n < rows.size(); ++n) {
        const TFilterRow& row = rows[n];
        QString term;
        if (n > 0) {
            if (row.Connector == QStringLiteral("és"))
                term = QStringLiteral(" AND ");
            else if (row.Connector == QStringLiteral("vagy"))
                term = QStringLiteral(" OR ");
            else
                continue;
        }
        if (row.Field == nullptr || row.Field->Name.isEmpty())
            continue;
        QString value = row.Value;
        // A value with a quote always needs quoting, which refuses it.
        if (NeedsQuotes(*row.Field, row.Value) && !QuoteFilterValue(row.Value, value)) {
            badValue = row.Value;
            return false;
        }
        // A row joined to nothing starts the text without its connector.
        if (text.isEmpty())
            term.clear();
        text += term + u'(' + row.Field->Name + row.Condition + value + u')';
    }
    return true;
}

QString FilterValueNameOf(const QWidget* form)
{
    const QObject* owner = form != nullptr ? form->parent() : nullptr;
    return PrgIni().DataDir + (owner != nullptr ? owner->objectName() : QString()) + u'/'
        + (form != nullptr ? form->objectName() : QString()) + QStringLiteral("/Where");
}

bool ApplyFilterText(TTopFile& file, const QString& valueName, const QString& text)
{
    try {
        file.SetWhere(text);
    } catch (const std::exception& error) {
        PrfStd().Alert(QString::fromUtf8(error.what()));
        return false;
    }
    if (text.isEmpty())
        PrfStd().RegDeleteValue(TRegRoot::CurrentUser, UserRegKey, valueName);
    else
        PrfStd().RegWriteString(TRegRoot::CurrentUser, UserRegKey, valueName, text);
    return true;
}

void RestoreFilterText(TTopFile& file, const QString& valueName)
{
    if (!file.Where().isEmpty())
        return;
    const QString remembered = PrfStd().RegReadString(TRegRoot::CurrentUser, UserRegKey, valueName);
    if (remembered.trimmed().isEmpty())
        return;
    try {
        file.SetWhere(remembered);
    } catch (const std::exception&) {
        // A stored text the file no longer compiles stays unused.
    }
}
