/*
 * Carries the parts of an import run that do not depend on what is imported: opening the company,
 * finding the header, reading cells, keeping logs and storing extension fields. A cell is reached
 * in steps: a line of the column list gives a header text, the header row gives its column, and
 * the row gives the text. BeginRun must come before an import, since it supplies the tables that
 * field definitions and extension records are read through, and EndRun lets go of them.
 */
#include "tools/zuv/ZuvRun.h"

#include "app/search/TBizonylatIndex.h"
#include "app/search/TCikkIndex.h"
#include "app/search/TPartnerIndex.h"
#include "app/vouchers/RecordOps.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/settings/InitProgram.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"
#include "schema/records/FIELDEF.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cstring>

#include <pwd.h>
#include <unistd.h>

namespace zuv {
namespace {

// An empty folder stays empty; with a slash added it would name the file system's root and pass
// the isEmpty tests in OpenCompany.
QString WithSlash(const QString& folder)
{
    QString path = QDir::fromNativeSeparators(folder);
    return path.isEmpty() || path.endsWith(u'/') ? path : path + u'/';
}

// The login name of the account the program runs under.
QString WindowsUserName()
{
    if (const passwd* account = getpwuid(getuid()); account != nullptr && account->pw_name != nullptr)
        return QString::fromLocal8Bit(account->pw_name);
    return qEnvironmentVariable("USER");
}

} // namespace

void OpenCompany(const QString& programDir, const QString& dataDir, const QString& yearText)
{
    TPrgIni& settings = PrgIni();
    settings.DataDir = WithSlash(dataDir);
    settings.YearText = yearText;
    if (!programDir.isEmpty())
        settings.ProgramDir = WithSlash(programDir);
    // RootDir is derived as the parent of DataDir when unset: /srv/firm/Data/ gives /srv/firm/,
    // and an unset ProgramDir then becomes /srv/firm/Program/. A RootDir already set leaves both
    // as they are.
    if (settings.RootDir.isEmpty() && !settings.DataDir.isEmpty()) {
        QDir parent(settings.DataDir);
        parent.cdUp();
        settings.RootDir = WithSlash(parent.path());
        if (settings.ProgramDir.isEmpty())
            settings.ProgramDir = settings.RootDir + QStringLiteral("Program/");
    }
    InitProgram();
}

TZuvRun::TZuvRun(TF1Book6& sheet, QStringList columns) : sheet_(sheet), columns_(std::move(columns))
{
    // Each role below kColumnRoleCount can then be read with columns_.at. A role the list left out
    // has an empty header text, which ColumnOfHeader answers with -1 and Cell with an empty
    // string.
    while (columns_.size() < kColumnRoleCount)
        columns_.append(QString());
}

// Defined here because destroying the unique_ptr members needs the complete TCtkiegx, which the
// header only declares.
TZuvRun::~TZuvRun() = default;

void TZuvRun::FindHeader(const QString& headerText)
{
    // The cached columns belong to the former header row, so they go with it. The search runs down
    // column 1 before column 2: a match in row 9 of column 1 beats one in row 2 of column 2.
    headerRow_ = keyColumn_ = -1;
    columnOf_.clear();
    const int lastRow = sheet_.LastRow(), lastCol = sheet_.LastCol();
    for (int col = 1; col <= lastCol && headerRow_ < 0; ++col)
        for (int row = 1; row <= lastRow; ++row)
            if (sheet_.Text(row, col) == headerText) {
                headerRow_ = row;
                keyColumn_ = col;
                break;
            }
    if (headerRow_ < 0)
        throw EBorvikaException(
            QStringLiteral("A beolvasott táblázat nem tartalmaz megfelelő fejlécet. (Hiányzik a(z) \"%1\" oszlop)")
                .arg(headerText));
    lastKeyRow_ = 1;
    for (int row = lastRow; row > headerRow_; --row)
        if (!sheet_.Text(row, keyColumn_).isEmpty()) {
            lastKeyRow_ = row;
            break;
        }
}

int TZuvRun::ColumnOfHeader(const QString& headerText) const
{
    if (headerRow_ < 1 || headerText.isEmpty())
        return -1;
    if (const auto found = columnOf_.constFind(headerText); found != columnOf_.cend())
        return *found;
    int column = -1;
    const int lastCol = sheet_.LastCol();
    // The first cell that matches after trimming decides. Asked for "Kód" with "Kód " in column 3
    // and "Kód" in column 5, the result is -1, since column 3 ends the search and differs
    // untrimmed.
    for (int col = 1; col <= lastCol; ++col)
        if (sheet_.Text(headerRow_, col).trimmed() == headerText.trimmed()) {
            column = sheet_.Text(headerRow_, col) == headerText ? col : -1;
            break;
        }
    columnOf_.insert(headerText, column);
    return column;
}

QString TZuvRun::CellByHeader(int row, const QString& headerText) const
{
    const int col = ColumnOfHeader(headerText);
    if (col < 0)
        return {};
    QString text = sheet_.Text(row, col);
    if (text.startsWith(u'\''))
        text.remove(0, 1);
    return text;
}

QString TZuvRun::Cell(int row, int line) const
{
    return CellByHeader(row, columns_.at(line)).trimmed();
}

void TZuvRun::BeginRun(TTopMan& tables)
{
    tables_ = &tables;
    tables.Ctorzs()->ErrorMsg = false;
    fieldDefs_.clear();
    NewCount = ModifiedCount = FailedCount = 0;
    ErrorLog = {QStringLiteral("HIBA NAPLÓ"), QString()};
    EventLog = {QStringLiteral("ESEMÉNY NAPLÓ"),
                QStringLiteral("Feldolgzás elindítva ")
                    + QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd hh:mm:ss")),
                QStringLiteral("Windows felhasználó: ") + WindowsUserName(), QString(), QString()};
    LoadFieldDefs();
}

void TZuvRun::EndRun()
{
    // The extension records were made on the tables of this run, so none may outlive it; the next
    // run makes its own on first use.
    for (auto& extension : extensions_)
        extension.reset();
    fieldDefs_.clear();
    tables_ = nullptr;
}

void TZuvRun::LoadFieldDefs()
{
    for (int line = 1; line < columns_.size(); ++line) {
        const QString text = columns_.at(line);
        if (!text.startsWith(QStringLiteral("FieldDef[")))
            continue;
        // "FieldDef[" is nine characters long, so FieldDef[ABC]=Szín yields the code ABC and,
        // after the equals sign, the header Szín. The code is blank-padded to the three bytes the
        // FIELDEF key takes.
        const QByteArray code = ToCp1250(text.mid(9, 3)).leftJustified(3, ' ', true);
        const QString trimmedCode = text.mid(9, 3).trimmed();
        schema::FIELDEF_Record definition{};
        if (!vouchers::ops::ReadEqual(tables_->Fieldef(), 1, code.constData(), 3, definition))
            throw EBorvikaException(QStringLiteral("Hibás felhasználói mező (%1)").arg(trimmedCode));
        const QString table = FromCp1250(QByteArray(definition.Filename, 8)).trimmed().toUpper();
        const int kind = table == u"BIZFEJ" ? 3 : table == u"CTORZS" ? 1 : table == u"UGYFEL" ? 2 : 0;
        if (kind == 0)
            throw EBorvikaException(QStringLiteral("Hibás felhasználói mező \"filename\" (%1)").arg(trimmedCode));
        const qsizetype equals = text.indexOf(u'=');
        fieldDefs_.push_back({code, equals < 0 ? QString() : text.mid(equals + 1), kind, definition.Tip});
        columns_[line].clear();
    }
}

void TZuvRun::LogError(int row, const QString& data, const QString& reason)
{
    QString text = reason;
    text.remove(QStringLiteral("\r\n"));
    // The two texts go into one arg call, so a %3 inside the data is not filled in as a
    // placeholder.
    ErrorLog.append(QStringLiteral("Sor: \t%1\tAdatok: \t%2\tHiba oka: %3").arg(row).arg(data, text));
    LogEvent(row, data, QStringLiteral("Hiba (") + text + u')');
}

void TZuvRun::LogEvent(int row, const QString& data, const QString& event)
{
    EventLog.append(QStringLiteral("Sor: \t%1\tEsemény: %2\tAdatok: \t%3").arg(row).arg(event, data));
}

void TZuvRun::ColourRow(int row, int colour)
{
    if (keyColumn_ < 1)
        return;
    sheet_.SetActiveCell(row, keyColumn_);
    sheet_.SetSelection(row, keyColumn_, row, keyColumn_);
    sheet_.SetPattern(1, colour, 0xFFFFFF);
}

TCtkiegx& TZuvRun::Extension(int kind)
{
    std::unique_ptr<TCtkiegx>& extension = extensions_[kind - 1];
    if (!extension)
        extension = std::make_unique<TCtkiegx>(
            kind == 1 ? tables_->Ctkieg() : kind == 2 ? tables_->Utkieg() : tables_->Bfkieg(), nullptr);
    return *extension;
}

void SetKiegValue(TCtkiegx& extension, const TZuvFieldDef& field, const QString& text)
{
    const int number = extension.FieldIndexOfCode(field.Code);
    if (number == TCtkiegx::NoField)
        return;
    switch (field.Type) {
    case 'b': case 'c': case 'e': case 'f': case 'k': case 'm': case 'p': case 'r': case 's': case 'u': case 'z': {
        QByteArray value = ToCp1250(text);
        // Text is stored with a leading length byte: "abc" becomes 3, a, b, c. A text of 300 bytes
        // gets the length 255 and is cut to 256 bytes in all.
        value.prepend(char(qMin<qsizetype>(value.size(), 255)));
        extension.SetFieldValue(value.left(256), number);
        break;
    }
    case 'd': {
        const double number8 = TPrfStdNumbers::StrToNum(text);
        extension.SetFieldValue(QByteArrayView(reinterpret_cast<const char*>(&number8), 8), number);
        break;
    }
    case 'y': {
        const int32_t date = TPrfStdDates::StrToDatumLong(text);
        extension.SetFieldValue(QByteArrayView(reinterpret_cast<const char*>(&date), 4), number);
        break;
    }
    default:
        break;
    }
}

// The extension record of the key gets the row's cells of the kind's
// definitions; the word index follows after the commit (ReindexAfterCommit).
void TZuvRun::SaveExtension(int kind, const QByteArray& key, int row)
{
    bool any = false;
    for (const TZuvFieldDef& field : fieldDefs_)
        any = any || field.Kind == kind;
    if (!any)
        return;
    TCtkiegx& extension = Extension(kind);
    // An existing record is read first so that fields without a column keep their values; the key
    // is copied in afterwards for a record that did not exist yet. A column with an empty cell is
    // passed on too, so it replaces a stored text with an empty one.
    extension.ReadRecord(key.constData());
    std::memcpy(extension.Buffer(), key.constData(), size_t(key.size()));
    for (const TZuvFieldDef& field : fieldDefs_)
        if (field.Kind == kind)
            SetKiegValue(extension, field, CellByHeader(row, field.Header).trimmed());
    if (!extension.Post())
        throw EBorvikaException(QStringLiteral("Adatbázis hiba"));
}

} // namespace zuv
