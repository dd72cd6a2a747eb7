/*
 * Reads and writes a mailbox password split over two places: a mark in the box record and the
 * sealed text in PROJEL, joined by the box id. Reading looks at the mark first and goes to PROJEL
 * only when it is there. Storing seals the text, creates the data file if needed, changes the
 * PROJEL row in a transaction, and touches the box's field last. The caller must then save the
 * box, since the mark and the row only make sense together.
 */
#include "app/processes/rules/MailboxPassword.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/params/ParamSecret.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/tables/EmptyRecordFile.h"
#include "engine/FileSpec.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/Tables.h"
#include "schema/records/PROJEL.h"

#include <QFile>

#include <array>
#include <cstring>
#include <memory>

namespace {

constexpr char kSealMark[] = "$S1$";
constexpr uint8_t kBoxKey = 0;

QString PasswordFileName() { return QStringLiteral("PROJEL.BDT"); }

bool PasswordFileExists()
{
    return engine::RecordFileExists(QFile::encodeName(PrgIni().DataDir + PasswordFileName()).toStdString());
}

std::unique_ptr<TTopFile> OpenPasswordFile(int mode)
{
    auto file = std::make_unique<TTopFile>();
    file->Date = false;
    file->PrepareOpen(QStringLiteral("adat"), PasswordFileName(), mode, PasswordFileName());
    return file;
}

void CreatePasswordFile()
{
    const int status = CreateEmptyRecordFile("PROJEL.BDT", PrgIni().DataDir + PasswordFileName());
    if (status != 0)
        throw EBorvikaException(PasswordFileName() + QStringLiteral(" Create Error: ") + TTopFile::StatusText(status));
}

QString FieldText(const char* field, int length)
{
    return FromCp1250(QByteArrayView(field, length)).trimmed();
}

// Fills the field with blanks and then copies the text in without a terminating zero; text longer
// than the field is cut at its length. An empty text leaves the field all blanks, which FieldText
// reads back as empty.
void SetField(char* field, int length, const QByteArray& text)
{
    std::memset(field, ' ', size_t(length));
    std::memcpy(field, text.constData(), size_t(std::min<qsizetype>(text.size(), length)));
}

} // namespace

QString MailboxPassword(const schema::PROFEJ_Record& box)
{
    const QString stored = FieldText(box.mailpasw, sizeof box.mailpasw);
    if (!stored.startsWith(QLatin1String(kSealMark)))
        return stored;
    // A marked field without the file, or without a row for the box, gives an empty password;
    // reading does not create the file.
    if (!PasswordFileExists())
        return QString();
    auto file = OpenPasswordFile(-2);
    schema::PROJEL_Record row{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &box.azon, sizeof box.azon);
    if (!QuietOp(*file, engine::op::kGetEqual, &row, sizeof row, kBoxKey, key))
        return QString();
    return DecodeSecret(FieldText(row.titok, sizeof row.titok));
}

void StoreMailboxPassword(schema::PROFEJ_Record& box, const QString& password)
{
    // Sealed before the file is opened or the transaction begins, so an exception here leaves both
    // the row and the box untouched.
    const QString sealed = password.isEmpty() ? QString() : EncodeSecret(password);
    if (!PasswordFileExists()) {
        // Without the file there is no sealed password to remove.
        if (sealed.isEmpty()) {
            SetField(box.mailpasw, sizeof box.mailpasw, QByteArray());
            return;
        }
        CreatePasswordFile();
    }
    auto file = OpenPasswordFile(0);
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        throw ETranException(Tr(QStringLiteral("rsTranError=A tranzakció nem indítható")));
    schema::PROJEL_Record row{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &box.azon, sizeof box.azon);
    // Besides telling update from insert, this read makes the row the current record, which the
    // delete or update below acts on.
    const bool found = QuietOp(*file, engine::op::kGetEqual, &row, sizeof row, kBoxKey, key);
    bool written = true;
    if (sealed.isEmpty()) {
        if (found)
            written = QuietOp(*file, engine::op::kDelete, &row, sizeof row, kBoxKey, key);
    } else {
        row.azon = box.azon;
        SetField(row.titok, sizeof row.titok, sealed.toLatin1());
        written = QuietOp(*file, found ? engine::op::kUpdate : engine::op::kInsert, &row, sizeof row, kBoxKey, key);
    }
    if (!written)
        throw ETranException(file->StatusText());
    transaction.Commit();
    // Set only after the commit: when a step above raises, the caller's box still holds its former
    // field.
    SetField(box.mailpasw, sizeof box.mailpasw, sealed.isEmpty() ? QByteArray() : QByteArray(kSealMark));
}
