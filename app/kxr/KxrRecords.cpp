// Record access of command files through the object "db": a record read
// becomes one variable per dictionary field (%STEM.FIELD%), a record
// written is built from them. The files are the interpreter's own, opened
// through its table manager and closed by ReleaseFiles.
//
// A script reaches only the company's data folder and the program folder,
// the latter only when the supervisor runs it; the users, rights and
// session lists are never opened, and only partner, supplier and article
// records are written. The logged-in user's rights
// hold as in the windows: the company's records only when the user may open
// the company, a table's records only when the user is offered the function
// that keeps them. Anything else gets status 46 ("access to file denied") in
// %STEM.$STAT% and a script error that says why.
#include "app/kxr/TKxr.h"

#include "app/kxr/KxrText.h"
#include "app/records/users/TUsersNames.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/grids/GridFields.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"

#include <QFileInfo>

#include <cstring>
#include <vector>

namespace {

constexpr int AccessDenied = 46;
constexpr int KeyBufferLength = 255;
// Decimals a number field is read with before it becomes its shortest text.
constexpr int ReadDecimals = 16;

struct TRecordOp {
    const char* Member;
    uint16_t Plain;
    uint16_t Filtered;
    bool Write;
};

constexpr TRecordOp RecordOps[] = {
    {"getfirst", 12, filtered_op::kGetFirst, false},
    {"getnext", 6, 36, false},
    {"getequal", 5, 5, false},
    {"getgreaterequal", 9, filtered_op::kGetGreaterOrEqual, false},
    {"getlast", 13, filtered_op::kGetLast, false},
    {"getprevious", 7, 7, false},
    {"update", 3, 3, true},
    {"insert", 2, 2, true},
};

// The function whose window keeps a table's records: a script reads or
// writes them only with the right to open it. Tables of no function here
// follow the company's right alone.
struct TTableOwner {
    const char* Table;
    const char* Function;
};

constexpr TTableOwner TableOwners[] = {
    {"UGYFEL", "FKV5"},  {"UTKIEG", "FKV5"},  {"CTORZS", "FKV4"}, {"CTKIEG", "FKV4"},
    {"SZALIT", "FKV4"},  {"STRFEJ", "FKV4"},  {"STRTET", "FKV4"}, {"BIZFEJ", "FKV32"},
    {"BIZTET", "FKV32"}, {"BFKIEG", "FKV32"}, {"SZAMLA", "FKV1"}, {"SYSCFG", "SYSCONF"},
};

QString OwnerFunction(const QString& table)
{
    for (const TTableOwner& owner : TableOwners)
        if (table == QLatin1String(owner.Table))
            return QString::fromLatin1(owner.Function);
    return {};
}

const TRecordOp* RecordOpOf(const QString& member)
{
    for (const TRecordOp& op : RecordOps)
        if (member == QLatin1String(op.Member))
            return &op;
    return nullptr;
}

bool SameFolder(const QString& a, const QString& b)
{
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

// A dictionary field as the field conversion takes it.
TFieldPlace PlaceOf(const TColumnRecord& field, int decimals)
{
    TFieldPlace place;
    place.Position = field.Position;
    place.Bytes = field.Size;
    const int unit = TPrfStdFields::FieldSize(field.Type, 1);
    place.Length = unit > 0 ? field.Size / unit : field.Size;
    place.Type = field.Type;
    place.Decimals = decimals;
    return place;
}

} // namespace

TKxr::TRecordFile TKxr::OpenRecordFile(const QString& argument)
{
    // folder, name, extension and year digits
    QString text = argument.trimmed();
    text.replace(u'\\', u'/');
    const qsizetype slash = text.lastIndexOf(u'/');
    QString folder = slash < 0 ? PrgIni().DataDir : text.left(slash + 1);
    QString name = (slash < 0 ? text : text.mid(slash + 1)).section(u'.', 0, 0).toUpper();
    bool perYear = false;
    int year = 0;
    if (name.size() > 2 && name.right(2).at(0).isDigit() && name.right(2).at(1).isDigit()) {
        perYear = true;
        year = name.right(2).toInt();
        name.chop(2);
    }
    TRecordFile result;
    result.Table = name;
    const bool companyFolder = SameFolder(folder, PrgIni().DataDir);
    const bool allowedFolder = companyFolder || SameFolder(folder, PrgIni().ProgramDir);
    // USERS, USERSNAM, USERSPER, USERSSTR: the session, the users and their rights.
    if (!allowedFolder || name.isEmpty() || name.startsWith(QLatin1String("USERS")))
        return result;
    result.Denial = RecordAccessDenial(name, companyFolder);
    if (!result.Denial.isEmpty())
        return result;
    TTopMan& man = RecordManager();
    struct TYearBack {
        TTopMan& Man;
        ~TYearBack() { Man.ResetYear(); }
    } yearBack{man};
    if (perYear)
        man.Year = year;
    result.File = man.OpenTable(QFileInfo(folder).absoluteFilePath() + u'/', name, false, 0, perYear);
    return result;
}

QString TKxr::RecordAccessDenial(const QString& table, bool companyFolder)
{
    if (companyFolder) {
        if (const QString denial = CompanyDenial(); !denial.isEmpty())
            return denial;
    } else if (PrgIni().UserNumber != TUsersNames::SupervisorId) {
        // The program folder's lists (currencies, menus, window settings)
        // are kept by functions of no company: the supervisor's scripts
        // alone reach them.
        return TTopFile::StatusText(AccessDenied);
    }
    const QString function = OwnerFunction(table);
    if (!function.isEmpty() && !Services.FunctionOffered(function))
        return TTopFile::StatusText(AccessDenied);
    return {};
}

void TKxr::RefuseRecords(const QString& status, const TRecordFile& target)
{
    if (!status.isEmpty())
        SetVariable(status, QString::number(AccessDenied));
    RaiseText(target.Denial.isEmpty() ? TTopFile::StatusText(AccessDenied) : target.Denial);
}

TTopMan& TKxr::RecordManager()
{
    if (!topMan_)
        topMan_ = std::make_unique<TTopMan>();
    return *topMan_;
}

void TKxr::RecordOperation(const QString& member)
{
    const TRecordOp* op = RecordOpOf(member);
    if (!op)
        NoSuchMember();
    RequireLogin();
    const QString stem = Arg(2).remove(u'%');
    const QString status = u'%' + stem + QStringLiteral(".$STAT%");
    const TRecordFile target = OpenRecordFile(Arg(1));
    const bool writable = target.Table == QLatin1String("UGYFEL") || target.Table == QLatin1String("SZALIT")
                          || target.Table == QLatin1String("CTORZS");
    const bool extension = target.Table == QLatin1String("CTKIEG") || target.Table == QLatin1String("UTKIEG")
                           || target.Table == QLatin1String("BFKIEG");
    if (!target.File || (op->Write && !writable && !extension)) {
        RefuseRecords(status, target);
        return;
    }
    TTopFile& file = *target.File;
    const int keyNumber = Arg(3).isEmpty() ? 0 : IntArg(3);
    std::vector<uint8_t> key(KeyBufferLength, 0);
    if (member == QLatin1String("getequal") || member == QLatin1String("getgreaterequal"))
        FillKey(file, keyNumber, key);
    if (extension) {
        ExtensionRecord(file, target.Table, stem);
        // Article extensions are read as records of their own too; no extension is written.
        if (op->Write || target.Table != QLatin1String("CTKIEG")) {
            SetVariable(status, QString::number(file.Status));
            return;
        }
    }
    const int length = file.RecordLength();
    std::vector<uint8_t> record(size_t(std::max(length, 1)), 0);
    file.LoadFieldList();
    if (op->Write)
        VariablesToRecord(file, op->Plain == 3, stem, record);
    file.DataLen = uint16_t(length);
    const bool found = file.btrv(file.Where().isEmpty() ? op->Plain : op->Filtered, record.data(),
                                 uint8_t(keyNumber), key.data());
    if (found && !op->Write)
        RecordToVariables(file, stem, record);
    SetVariable(status, QString::number(file.Status));
}

void TKxr::FillKey(TTopFile& file, int keyNumber, std::vector<uint8_t>& key)
{
    if (!file.LoadKeyLayout(uint8_t(keyNumber)))
        return;
    int offset = 0;
    for (int s = 0; s < file.KeyLayout.SegmentCount; ++s) {
        const TKeyLayout::Segment& segment = file.KeyLayout.Segments[size_t(s)];
        if (offset + segment.Length > int(key.size()))
            break;
        TFieldPlace place;
        place.Position = offset + 1;
        place.Bytes = segment.Length;
        const int unit = TPrfStdFields::FieldSize(segment.Type, 1);
        place.Length = unit > 0 ? segment.Length / unit : segment.Length;
        place.Type = segment.Type;
        if (FieldFits(place, int(key.size())))
            WriteFieldText(key.data(), place, Arg(4 + s));
        offset += segment.Length;
    }
}

void TKxr::RecordToVariables(TTopFile& file, const QString& stem, const std::vector<uint8_t>& record)
{
    for (int i = 0; i < file.Fields.Count; ++i) {
        const TColumnRecord& field = file.Fields.Items[size_t(i)];
        const TFieldPlace place = PlaceOf(field, ReadDecimals);
        if (!FieldFits(place, int(record.size())))
            continue;
        QString text = ReadFieldText(record.data(), place);
        if (field.Type == 'd')
            text = KxrNumberText(text.toDouble());
        else if (field.Type == 'n')
            text = KxrNumberText(text.toFloat());
        SetVariable(u'%' + stem + u'.' + TPrfStdFields::UpperHu(field.Name) + u'%', text);
    }
}

void TKxr::VariablesToRecord(TTopFile& file, bool update, const QString& stem, std::vector<uint8_t>& record)
{
    // An update keeps the stored bytes that no dictionary field covers.
    int32_t position = 0;
    if (update && file.GetPosition(position))
        file.GetDirectRecord(position, record.data());
    for (int i = 0; i < file.Fields.Count; ++i) {
        const TColumnRecord& field = file.Fields.Items[size_t(i)];
        const TFieldPlace place = PlaceOf(field, 2);
        if (FieldFits(place, int(record.size())))
            WriteFieldText(record.data(), place,
                           GetVariable(u'%' + stem + u'.' + TPrfStdFields::UpperHu(field.Name) + u'%'));
    }
}

void TKxr::ExtensionRecord(TTopFile& file, const QString& table, const QString& stem)
{
    std::unique_ptr<TCtkiegx>& reader = extensions_[table];
    if (!reader)
        reader = std::make_unique<TCtkiegx>(&file, nullptr);
    std::vector<uint8_t> key(size_t(std::max(reader->KeyLength(), 16)), 0);
    if (table == QLatin1String("BFKIEG")) {
        // Voucher type, number (8 characters), year, month and day.
        const int type = Arg(4).isEmpty() ? 0 : IntArg(4);
        const QByteArray number = TPrfStdFields::ToDbText(Arg(5)).leftJustified(8, ' ', true);
        const int year = Arg(6).isEmpty() ? 0 : IntArg(6);
        const int month = Arg(7).isEmpty() ? 0 : IntArg(7);
        const int day = Arg(8).isEmpty() ? 0 : IntArg(8);
        key[0] = uint8_t(type);
        std::memcpy(key.data() + 1, number.constData(), 8);
        key[9] = uint8_t(year);
        key[10] = uint8_t(month);
        key[11] = uint8_t(day);
    } else {
        const int length = reader->KeyLength();
        const QByteArray code = TPrfStdFields::ToDbText(Arg(4)).leftJustified(length, ' ', true);
        std::memcpy(key.data(), code.constData(), size_t(length));
    }
    if (!reader->ReadRecord(key.data())) {
        file.Status = 4;
        return;
    }
    file.Status = 0;
    for (int i = 0; i < reader->GetFieldCount(); ++i) {
        char code[3];
        reader->GetFieldCode(i, code);
        const QByteArray codeBytes(code, 3);
        const int number = reader->FieldIndexOfCode(codeBytes);
        QString text;
        if (reader->GetFieldType(number) == 'd')
            text = KxrNumberText(reader->GetFieldNumber(key.data(), number));
        else
            text = reader->GetFieldText(key.data(), number);
        SetVariable(u'%' + stem + u'.' + QString::fromLatin1(codeBytes).trimmed() + u'%', text);
    }
}

void TKxr::SetWhereStatement()
{
    RequireLogin();
    const TRecordFile target = OpenRecordFile(Arg(1));
    if (!target.File) {
        RefuseRecords(QString(), target);
        return;
    }
    target.File->SetWhere(Arg(2));
}

void TKxr::ReleaseFiles()
{
    extensions_.clear();
    topMan_.reset();
}
