#include "app/startup/DemoInstallation.h"
#include "app/banking/reminders/InterestNotePrint.h"
#include "app/crm/CrmPartnerTexts.h"
#include "app/banking/reminders/ReminderPrint.h"
#include "app/banking/transfers/TransferMask.h"
#include "app/designedlists/designer/rules/StyleSeed.h"
#include "app/designedlists/designer/rules/TBookStyles.h"

#include "app/designedlists/engine/TDM.h"
#include "app/exchangewindows/sheetservice/MacroStore.h"
#include "app/print/DefaultInvoiceMask.h"
#include "app/records/notes/NotePage.h"
#include "app/search/TBizonylatIndex.h"
#include "app/search/TCikkIndex.h"
#include "app/search/TPartnerIndex.h"
#include "app/startup/DemoSeed.h"
#include "base/helpers/WorkCalendar.h"
#include "app/startup/DemoStores.h"
#include "app/startup/NewCompany.h"
#include "app/userlists/rules/ListFields.h"
#include "app/userlists/rules/UserListStore.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/params/ParamSecret.h"
#include "base/scopes/TCom.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "base/settings/StartupFolders.h"
#include "base/tables/TTopUsersNam.h"
#include "schema/records/PROFEJ.h"
#include "base/userfields/FieldDefinitions.h"
#include "base/userfields/TCtkiegx.h"
#include "engine/InstallationBackend.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "app/records/users/TUserRights.h"
#include "schema/records/USERSNAM.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFile>

#include <sodium.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace {

QString RandomPassword()
{
    static const char letters[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    InitSodium();
    QString password;
    for (int i = 0; i < 12; ++i)
        password += QLatin1Char(letters[randombytes_uniform(sizeof letters - 1)]);
    return password;
}

// The setting that gives the demo users' password; without it each gets a
// new random one.
QString DemoPassword()
{
    const QString setting = qEnvironmentVariable("UGYVITEL_DEMO_PASSWORD").trimmed();
    if (!setting.isEmpty())
        return setting.left(TTopUsersNam::kPasswordLength);
    return RandomPassword();
}

template <size_t N>
void SetText(char (&field)[N], const QString& text)
{
    PrfStd().StrToField(text, field, int(N));
}

// The invoice mask of the demo company, named for invoices (type 1) in its
// system parameters.
void AddDefaultInvoiceMask(const TNewCompany& request)
{
    const QString company = request.RootDir + request.CompanyFolder + u'/';
    WriteDefaultInvoiceMask(request.TemplatesFolder, company + QStringLiteral("szamla.wms"));
    QFile system(company + QStringLiteral("SYSTEM.INI"));
    if (!system.open(QIODevice::WriteOnly | QIODevice::Append))
        throw EBorvikaException(QStringLiteral("Az állomány nem írható: ") + system.fileName());
    system.write("wszmaszk1=szamla.wms\r\nszamlapld=1\r\n");
}

// The dangerous goods' user fields of the seed's unfields.txt (UTF-8, tab
// separated): "definition", code, caption, length and optionally the type
// (a text, "s", when none) for each article user field, then "value",
// article, code, text (a number field's number); and the UN limits of
// unmenny.ini into the program folder, where the transport window finds
// them when the company has none of its own.
void AddDangerousGoods(const QString& seedFolder, const TNewCompany& request)
{
    const QString program = request.RootDir + QStringLiteral("Program/");
    QFile::remove(program + QStringLiteral("unmenny.ini"));
    if (!QFile::copy(QDir(seedFolder).filePath(QStringLiteral("unmenny.ini")), program + QStringLiteral("unmenny.ini")))
        throw EBorvikaException(QStringLiteral("Az állomány nem írható: ") + program + QStringLiteral("unmenny.ini"));
    QFile seed(QDir(seedFolder).filePath(QStringLiteral("unfields.txt")));
    if (!seed.open(QIODevice::ReadOnly))
        throw EBorvikaException(QStringLiteral("Az állomány nem olvasható: ") + seed.fileName());
    const QStringList lines = QString::fromUtf8(seed.readAll()).split(u'\n', Qt::SkipEmptyParts);
    const TDemoCompanySettings settings(request);
    TTopMan man;
    const auto fixed = [](char* field, int width, const QString& text) {
        const QByteArray bytes = ToCp1250(text).left(width).leftJustified(width, ' ');
        std::memcpy(field, bytes.constData(), size_t(width));
    };
    int index = 0;
    for (const QString& line : lines) {
        const QStringList parts = line.split(u'\t');
        if ((parts.size() != 4 && parts.size() != 5) || parts[0] != QLatin1String("definition"))
            continue;
        TFieldDef def{};
        std::memset(&def, 0, sizeof def);
        fixed(def.Filename, sizeof def.Filename, QStringLiteral("CTORZS"));
        def.Index = uint8_t(index);
        SetShortBytes(def.Caption, sizeof def.Caption, ToCp1250(parts[2]));
        SetShortBytes(def.Ps, sizeof def.Ps, QByteArray());
        def.Cw = 140;
        def.Ew = 200;
        def.Y = uint16_t(8 + 26 * index);
        def.Max = uint16_t(parts[3].toInt());
        fixed(def.Azon, sizeof def.Azon, parts[1]);
        def.Tip = parts.size() == 5 ? parts[4].toLatin1().at(0) : 's';
        def.TabOrder = int16_t(index);
        fixed(def.Sheet, sizeof def.Sheet, QStringLiteral("ADR"));
        fixed(def.Mask, sizeof def.Mask, QString());
        uint8_t key[engine::kMaxKeyLength] = {};
        man.Fieldef()->DataLen = sizeof def;
        if (!man.Fieldef()->btrv(engine::op::kInsert, &def, 0, key))
            throw EBorvikaException(QStringLiteral("Az állomány nem írható: FIELDEF.BDT"));
        ++index;
    }
    TCtkiegx fields(man.Ctkieg(), nullptr);
    for (const QString& line : lines) {
        const QStringList parts = line.split(u'\t');
        if (parts.size() != 4 || parts[0] != QLatin1String("value"))
            continue;
        char article[8];
        fixed(article, sizeof article, parts[1]);
        fields.ReadRecord(article);
        std::memcpy(fields.Buffer(), article, sizeof article);
        const int number = fields.FieldIndexOfCode(ToCp1250(parts[2]));
        if (fields.GetFieldType(number) == 'd') {
            const double value = parts[3].toDouble();
            fields.SetFieldValue(QByteArray(reinterpret_cast<const char*>(&value), sizeof value), number);
        } else {
            const QByteArray text = ToCp1250(parts[3]);
            fields.SetFieldValue(char(text.size()) + text, number);
        }
        if (!fields.Post())
            throw EBorvikaException(QStringLiteral("Az állomány nem írható: CTKIEG.BDT"));
    }
}

// The spreadsheet exchange's macros of the seed's makrok.txt (UTF-8, tab
// separated, "#" lines skipped): name, row, column, header text, item and
// number format; the item is "KeyField" for the article key, an article
// item's caption or an article user field's code.
void AddExchangeMacros(const QString& seedFolder, const TNewCompany& request)
{
    QFile seed(QDir(seedFolder).filePath(QStringLiteral("makrok.txt")));
    if (!seed.open(QIODevice::ReadOnly))
        throw EBorvikaException(QStringLiteral("Az állomány nem olvasható: ") + seed.fileName());
    std::map<QString, sheetservice::TMacro> macros;
    for (const QString& line : QString::fromUtf8(seed.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(u'\t');
        if (line.startsWith(u'#') || parts.size() != 6)
            continue;
        sheetservice::TMacro& macro = macros[parts[0]];
        const int row = parts[1].toInt(), col = parts[2].toInt();
        if (parts[4] == QLatin1String("KeyField")) {
            macro.KeyRow = row;
            macro.KeyCol = col;
            continue;
        }
        const qsizetype builtIn = sheetservice::BuiltInItems(sheetservice::ItemArticle).indexOf(parts[4]);
        const QByteArray id = builtIn >= 0 ? sheetservice::BuiltInId(int(builtIn)) : ToCp1250(parts[4]);
        macro.Columns.push_back({row, col, parts[3], true, id, sheetservice::ItemArticle, parts[5].trimmed()});
    }
    const TDemoCompanySettings settings(request);
    sheetservice::TMacroStore store;
    for (const auto& [name, macro] : macros)
        store.Store(name, macro);
}

// The demo's pages of user fields of the seed's userforms.umf (the text form
// the form editor writes, "Filename=" naming the table), each field numbered
// after the fields its table holds already.
void AddUserForms(const QString& seedFolder, const TNewCompany& request)
{
    QFile seed(QDir(seedFolder).filePath(QStringLiteral("userforms.umf")));
    if (!seed.open(QIODevice::ReadOnly))
        throw EBorvikaException(QStringLiteral("Az állomány nem olvasható: ") + seed.fileName());
    QStringList refused;
    std::vector<TFieldDef> defs = ParseCheckedFieldDefText(seed.readAll(), refused);
    if (!refused.isEmpty())
        throw EBorvikaException(seed.fileName() + QStringLiteral(": ") + refused.join(QStringLiteral("; ")));
    const TDemoCompanySettings settings(request);
    TTopMan man;
    TTopFile& file = *man.Fieldef();
    std::map<QByteArray, int> next;
    TFieldDef held{};
    uint8_t key[engine::kMaxKeyLength] = {};
    file.DataLen = sizeof held;
    for (bool ok = file.btrv(engine::op::kGetFirst, &held, 0, key); ok; ok = file.btrv(engine::op::kGetNext, &held, 0, key)) {
        int& number = next[QByteArray(held.Filename, sizeof held.Filename)];
        number = std::max(number, held.Index + 1);
        file.DataLen = sizeof held;
    }
    for (TFieldDef& def : defs) {
        def.Index = uint8_t(next[QByteArray(def.Filename, sizeof def.Filename)]++);
        file.DataLen = sizeof def;
        if (!file.btrv(engine::op::kInsert, &def, 0, key))
            throw EBorvikaException(QStringLiteral("Az állomány nem írható: FIELDEF.BDT"));
    }
}

// The folders of the incoming documents below the company folder: the
// target folder with the filed documents' files, the source folder with the
// seed's files still to be filed, and the mail book's folder, as the seed's
// boxes name them. The filing field's choices of the
// seed's artsort.par (UTF-8) go into ARTSORT.PAR in the DOS code page.
void AddFilingFolders(const QString& seedFolder, const TNewCompany& request)
{
    const QString company = request.RootDir + request.CompanyFolder + u'/';
    const QString target = QStringLiteral("iratok/bejovo"), source = QStringLiteral("iratok/forras");
    for (const QString& folder : {target, source, QStringLiteral("iratok/postakonyv")})
        if (!QDir().mkpath(company + folder))
            throw EBorvikaException(QStringLiteral("A könyvtár nem hozható létre: ") + company + folder);
    for (const QString& folder : {target, source}) {
        const QDir files(QDir(seedFolder).filePath(folder));
        for (const QString& name : files.entryList(QDir::Files, QDir::Name))
            if (!QFile::copy(files.filePath(name), company + folder + u'/' + name))
                throw EBorvikaException(QStringLiteral("Az állomány nem írható: ") + company + folder + u'/' + name);
    }
    QFile seed(QDir(seedFolder).filePath(QStringLiteral("artsort.par")));
    QFile choices(company + QStringLiteral("ARTSORT.PAR"));
    if (!seed.open(QIODevice::ReadOnly) || !choices.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || choices.write(Cp1250ToDos(ToCp1250(QString::fromUtf8(seed.readAll())))) < 0)
        throw EBorvikaException(QStringLiteral("Az állomány nem írható: ") + choices.fileName());
}

// The interest notes' masks and rate table of the demo company.
void AddInterestNotes(const QString& seedFolder, const TNewCompany& request)
{
    const QString company = request.RootDir + request.CompanyFolder + u'/';
    reminders::WriteInterestNoteMasks(request.TemplatesFolder, company);
    QFile::remove(company + QStringLiteral("KAMAT.INI"));
    if (!QFile::copy(QDir(seedFolder).filePath(QStringLiteral("kamat.ini")), company + QStringLiteral("KAMAT.INI")))
        throw EBorvikaException(QStringLiteral("Az állomány nem írható: ") + company + QStringLiteral("KAMAT.INI"));
}

// The report tables of the seed folder (FKV26 reads them from the company
// folder), as they are: they are the firm's own text files.
void CopyReportTables(const QString& seedFolder, const TNewCompany& request)
{
    const QString company = request.RootDir + request.CompanyFolder + u'/';
    const QDir seed(seedFolder);
    for (const QString& name : seed.entryList({QStringLiteral("*.TAB")}, QDir::Files, QDir::Name)) {
        QFile::remove(company + name);
        if (!QFile::copy(seed.filePath(name), company + name))
            throw EBorvikaException(QStringLiteral("Az állomány nem írható: ") + company + name);
    }
}

// The site data exchange: the transfer list in the company folder, where
// "TRANSZ" finds it, and the client site "TELEP", a company of its own made
// as every new one, that receives the demo company's packages.
void AddClientSite(const QString& seedFolder, const TNewCompany& request)
{
    const QString list = request.RootDir + request.CompanyFolder + QStringLiteral("/atvitel.dat");
    QFile::remove(list);
    if (!QFile::copy(QDir(seedFolder).filePath(QStringLiteral("atvitel.dat")), list))
        throw EBorvikaException(QStringLiteral("Az állomány nem írható: ") + list);
    TNewCompany site = request;
    site.CompanyFolder = QStringLiteral("TELEP");
    site.CompanyName = QStringLiteral("Bemutató Kft. telephely");
    if (!MakeCompany(site))
        return;
    // The movement codes and accounts the received vouchers post on: a
    // site starts as a copy of the central one's.
    const QString central = request.RootDir + request.CompanyFolder + u'/';
    const QString client = request.RootDir + site.CompanyFolder + u'/';
    const QString exported = client + QStringLiteral("export.tmp");
    for (const QString& table : {QStringLiteral("MOZGAS"), QStringLiteral("SZAMLA")}) {
        const QString file = table + request.YearText + QStringLiteral(".BDT");
        const std::string from = QFile::encodeName(central + file).toStdString();
        const std::string to = QFile::encodeName(client + file).toStdString();
        const std::string through = QFile::encodeName(exported).toStdString();
        engine::DeleteRecordFile(to);
        if (engine::ExportRecordFile(from, through) != engine::status::kOk
            || engine::ImportRecordFile(through, to) != engine::status::kOk)
            throw EBorvikaException(QStringLiteral("Az állomány nem írható: ") + client + file);
        QFile::remove(exported);
    }
}

// The list of the settings files "Rendszer paraméterezés" offers, in the
// program folder.
void CopySettingsFileList(const QString& seedFolder, const TNewCompany& request)
{
    const QString target = request.RootDir + QStringLiteral("Program/SYSFILE.DAT");
    QFile::remove(target);
    if (!QFile::copy(QDir(seedFolder).filePath(QStringLiteral("SYSFILE.DAT")), target))
        throw EBorvikaException(QStringLiteral("Az állomány nem írható: ") + target);
}

// The command files of the seed, into the program folder, where the
// settings-file list finds them.
void CopyCommandFiles(const QString& seedFolder, const TNewCompany& request)
{
    const QString program = request.RootDir + QStringLiteral("Program/");
    const QDir seed(seedFolder);
    for (const QString& name : seed.entryList({QStringLiteral("*.KXR")}, QDir::Files, QDir::Name)) {
        QFile::remove(program + name);
        if (!QFile::copy(seed.filePath(name), program + name))
            throw EBorvikaException(QStringLiteral("Az állomány nem írható: ") + program + name);
    }
}

// The mobile operator's sheet of the seed, kept there as tab-separated
// text, into the company's "mobil" folder as the workbook MOBIL reads.
void WriteOperatorSheet(const QString& seedFolder, const TNewCompany& request)
{
    const QString target = request.RootDir + request.CompanyFolder + QStringLiteral("/mobil/");
    if (!QDir().mkpath(target))
        throw EBorvikaException(QStringLiteral("A mappa nem hozható létre: ") + target);
    TF1Book6 sheet;
    sheet.Read(QDir(seedFolder).filePath(QStringLiteral("mobil/november.txt")));
    sheet.Write(target + QStringLiteral("november.xlsx"), SheetFileXlsx);
}

// A workbook kept as a folder of the seed: each text file is a sheet named
// after the file, in name order, written into the company folder.
void WriteSheetFolderWorkbook(const QString& seedFolder, const QString& folder, const TNewCompany& request,
                              const QString& target)
{
    const QDir seed(QDir(seedFolder).filePath(folder));
    const QStringList names = seed.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    if (names.isEmpty())
        return;
    TF1Book6 book;
    book.SetNumSheets(int(names.size()));
    for (int sheet = 1; sheet <= int(names.size()); ++sheet) {
        TF1Book6 part;
        part.Read(seed.filePath(names[sheet - 1]));
        book.SetSheet(sheet);
        book.SetSheetName(sheet, QFileInfo(names[sheet - 1]).completeBaseName());
        book.CopyRange(1, 1, part.LastRow(), part.LastCol(), part, 1, 1, part.LastRow(), part.LastCol());
    }
    book.SetSheet(1);
    book.Write(request.RootDir + request.CompanyFolder + u'/' + target, SheetFileXlsx);
}

// The note texts collective invoicing from delivery notes offers, kept in
// the seed as UTF-8 lines, into the company folder in the DOS code page of
// the parameter files.
void WriteNoteTexts(const QString& seedFolder, const TNewCompany& request)
{
    QFile seed(QDir(seedFolder).filePath(QStringLiteral("notesz.txt")));
    const QString target = request.RootDir + request.CompanyFolder + QStringLiteral("/NOTESZ.INI");
    QFile file(target);
    if (!seed.open(QIODevice::ReadOnly) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EBorvikaException(QStringLiteral("Az állomány nem írható: ") + target);
    QByteArray text;
    for (const QString& line : QString::fromUtf8(seed.readAll()).split(u'\n', Qt::SkipEmptyParts))
        text += Cp1250ToDos(ToCp1250(line.trimmed())) + "\r\n";
    file.write(text);
}

// The PARAM sections of the seed's param-sections.par whose lines are not
// "key = value" settings (UTF-8 lines, a "[SECTION]" line opening each): the
// partner manager's top lists ("[PTOPLISTA n]", an account or a movement
// code a line, with an optional "| comment") and the process manager's user
// statuses, into the PARAM file before its "[END]", in the DOS code page it
// is read in. Revenue is listed from 911 and 914: 914 keeps its balance on
// the credit side ("K"), which turns the figures of the whole list positive.
void WriteParamSections(const QString& seedFolder, const TNewCompany& request)
{
    QFile seed(QDir(seedFolder).filePath(QStringLiteral("param-sections.par")));
    QFile file(request.RootDir + request.CompanyFolder + QStringLiteral("/PARAM.INI"));
    for (QFile* read : {&seed, &file})
        if (!read->open(QIODevice::ReadOnly))
            throw EBorvikaException(QStringLiteral("Az állomány nem olvasható: ") + read->fileName());
    QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    qsizetype at = lines.indexOf(QByteArrayLiteral("[END]"));
    if (at < 0)
        at = lines.size();
    for (const QString& line : QString::fromUtf8(seed.readAll()).split(u'\n', Qt::SkipEmptyParts))
        lines.insert(at++, Cp1250ToDos(ToCp1250(line.trimmed())));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(lines.join("\r\n") + "\r\n") < 0)
        throw EBorvikaException(QStringLiteral("Az állomány nem írható: ") + file.fileName());
}

// The designed list of the seed, kept there as tab-separated text, stored
// through the designed-list store as the company's list 1 (its template and
// cell records come with the seed's records).
void WriteDesignedLists(const QString& seedFolder, const TNewCompany& request)
{
    const TDemoCompanySettings settings(request);
    TF1Book6 book;
    book.Read(QDir(seedFolder).filePath(QStringLiteral("deslist/forgalom.txt")));
    designedlists::TDM store;
    store.SaveList(book, 1, QStringLiteral("Forgalom"));
}

// The label layouts of the seed's labels folder, into the company's folder
// of that name (the seed's labels setting names it).
void CopyLabelLayouts(const QString& seedFolder, const TNewCompany& request)
{
    const QString folder = QStringLiteral("cimkek");
    const QDir seed(QDir(seedFolder).filePath(folder));
    const QString target = request.RootDir + request.CompanyFolder + u'/' + folder + u'/';
    if (!QDir().mkpath(target))
        throw EBorvikaException(QStringLiteral("A mappa nem hozható létre: ") + target);
    for (const QString& name : seed.entryList({QStringLiteral("*.scs")}, QDir::Files, QDir::Name)) {
        QFile::remove(target + name);
        if (!QFile::copy(seed.filePath(name), target + name))
            throw EBorvikaException(QStringLiteral("Az állomány nem írható: ") + target + name);
    }
}

// The word-processor templates of the seed's template folder (with its
// subfolders by voucher type) and the empty document folder with the
// subfolder of the invoices, under the names the seed's settings give.
void CopyWordDocuments(const QString& seedFolder, const TNewCompany& request)
{
    const QString company = request.RootDir + request.CompanyFolder + u'/';
    const QDir seed(QDir(seedFolder).filePath(QStringLiteral("wordsablon")));
    for (const QString& sub : {QString(), QStringLiteral("1/")}) {
        const QString target = company + QStringLiteral("wordsablon/") + sub;
        if (!QDir().mkpath(target))
            throw EBorvikaException(QStringLiteral("A mappa nem hozható létre: ") + target);
        for (const QString& name : QDir(seed.filePath(sub)).entryList({QStringLiteral("*.docx")}, QDir::Files)) {
            QFile::remove(target + name);
            if (!QFile::copy(seed.filePath(sub + name), target + name))
                throw EBorvikaException(QStringLiteral("Az állomány nem írható: ") + target + name);
        }
    }
    const QString documents = company + QStringLiteral("worddok/1/");
    if (!QDir().mkpath(documents))
        throw EBorvikaException(QStringLiteral("A mappa nem hozható létre: ") + documents);
}

// The post office's payment file of the cash and postal seed, dated today
// as its invoices are: a payment of KP000683 and one of an invoice the demo
// does not hold (postal window, prefix "KP").
void WritePostalFile(const TNewCompany& request)
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
    const auto line = [&](const char* payer, const char* digits, int amount) {
        return (today + QString::fromLatin1(payer).leftJustified(40) + today + QString::fromLatin1(digits) + QStringLiteral("  ")
                + QString::number(amount).rightJustified(9, u'0'))
            .toLatin1();
    };
    QFile file(request.RootDir + request.CompanyFolder + QStringLiteral("/posta.txt"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EBorvikaException(QStringLiteral("Az állomány nem írható: ") + file.fileName());
    file.write("POSTAI BEFIZETESEK\r\n" + line("KISKERT BT", "0000683", 38100) + "\r\n"
               + line("ISMERETLEN BEFIZETO", "0000699", 5000) + "\r\n");
}

// The public holidays of the year's work calendar: each "MM.DD" line of
// holidays.txt in the seed folder becomes a rest day.
void WriteDemoHolidays(const QString& seedFolder, const TNewCompany& request)
{
    QFile file(QDir(seedFolder).filePath(QStringLiteral("holidays.txt")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    const int shortYear = request.YearText.toInt();
    QByteArray days = DefaultWorkCalendar(shortYear < 80 ? 2000 + shortYear : 1900 + shortYear);
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList parts = line.split(u'.');
        const int month = parts.value(0).toInt();
        const int day = parts.value(1).toInt();
        if (parts.size() != 2 || month < 1 || month > 12 || day < 1 || day > 31)
            throw EBorvikaException(QStringLiteral("Hibás ünnepnap (holidays.txt): ") + line);
        const int at = (month - 1) * 31 + day - 1;
        days[at] = char(QChar::fromLatin1(days[at]).toLower().toLatin1());
    }
    SaveWorkCalendar(WorkCalendarPath(request.RootDir + QStringLiteral("Program/"), request.YearText), days);
}

// The tariff and plate lines of the tour window, into the company folder.
void CopyTourLists(const QString& seedFolder, const TNewCompany& request)
{
    const QString company = request.RootDir + request.CompanyFolder + u'/';
    for (const QString& name : {QStringLiteral("tarifa.dat"), QStringLiteral("frsz.dat")}) {
        QFile::remove(company + name);
        if (!QFile::copy(QDir(seedFolder).filePath(name), company + name))
            throw EBorvikaException(QStringLiteral("Az állomány nem írható: ") + company + name);
    }
}

// The movement codes the cost engine counts as receipts and issues, kept in
// the seed as UTF-8, into the company folder in the Windows-1250 text it reads.
void WriteCostSettings(const QString& seedFolder, const TNewCompany& request)
{
    QFile seed(QDir(seedFolder).filePath(QStringLiteral("kontener.ini")));
    QFile file(request.RootDir + request.CompanyFolder + QStringLiteral("/KONTENER.INI"));
    if (!seed.open(QIODevice::ReadOnly) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(ToCp1250(QString::fromUtf8(seed.readAll()))) < 0)
        throw EBorvikaException(QStringLiteral("Az állomány nem írható: ") + file.fileName());
}

// The workstation's production settings (the bill-of-materials grid's
// columns), kept in the seed as UTF-8, into the company folder in the DOS
// code page the parameter file is read in.
void WriteProductionSettings(const QString& seedFolder, const TNewCompany& request)
{
    QFile seed(QDir(seedFolder).filePath(QStringLiteral("term.ini")));
    QFile file(request.RootDir + request.CompanyFolder + QStringLiteral("/TERM.INI"));
    if (!seed.open(QIODevice::ReadOnly) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(Cp1250ToDos(ToCp1250(QString::fromUtf8(seed.readAll())))) < 0)
        throw EBorvikaException(QStringLiteral("Az állomány nem írható: ") + file.fileName());
}

// The designed job report, the job-number manager's production variant, the
// stock lists' warehouse set, the movement codes of the goods-turnover
// analysis and the stock overview, the item manager's turnover variant, the
// groups of the shop VAT split and the apportionment, the partner
// manager's article categories, the item manager's cost percents and the
// job-number segments of the seed, kept there as UTF-8, into the company
// folder in the Windows-1250 text the windows read.
void WriteJobFiles(const QString& seedFolder, const TNewCompany& request)
{
    const QString company = request.RootDir + request.CompanyFolder + u'/';
    const std::pair<const char*, const char*> files[] = {{"msztree.txt", "MSZTREE.DAT"},
                                                         {"elis0501.par", "ELIS0501.PAR"},
                                                         {"elis0201.par", "ELIS0201.PAR"},
                                                         {"elis0101.par", "ELIS0101.PAR"},
                                                         {"elis0301.par", "ELIS0301.PAR"},
                                                         {"elis0601.par", "ELIS0601.PAR"},
                                                         {"boltiafa.par", "boltiafa.par"},
                                                         {"aranyos.par", "aranyos.par"},
                                                         {"pmkateg.par", "PMKATEG.PAR"},
                                                         {"arvar.ini", "ARVAR.INI"},
                                                         {"muszam.par", "muszam.par"}};
    for (const auto& [seedName, name] : files) {
        QFile seed(QDir(seedFolder).filePath(QLatin1String(seedName)));
        QFile file(company + QLatin1String(name));
        if (!seed.open(QIODevice::ReadOnly) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(ToCp1250(QString::fromUtf8(seed.readAll()))) < 0)
            throw EBorvikaException(QStringLiteral("Az állomány nem írható: ") + file.fileName());
    }
}

// The payroll dictionary's files a validity scope of the seed lacks, made
// empty: the dictionary opens all of them when it selects a scope. The seed
// gives the tree nodes (the professions of the production capacities); the
// files no window here reads have no layout in this tree and take the node
// file's.
void CompletePayrollScopes(const TNewCompany& request)
{
    const QString company = request.RootDir + request.CompanyFolder + u'/';
    QStringList scopes;
    TCom::ListScopeFolders(company, scopes);
    static const char* const kFiles[] = {"ADDATA.BDT", "MODDAT.BDT", "NCONST.BDT", "NFUNCS.BDT",
                                         "NTREES.BDT", "TABLES.BDT", "MTORZS.BDT", "MTKIEG.BDT",
                                         "MTDATA.BDT", "LISTAK.BDT", "LISFIL.BDT", "LISGRP.BDT"};
    for (const QString& scope : scopes)
        for (const char* name : kFiles) {
            const QString path = company + scope + u'/' + QLatin1String(name);
            if (engine::RecordFileExists(QFile::encodeName(path).toStdString()))
                continue;
            const QString layout = QLatin1String(name) == QLatin1String("MTORZS.BDT") ? QStringLiteral("MTORZS.BDT")
                                                                                    : QStringLiteral("NTREES.BDT");
            if (const int status = engine::CreateFromTemplate(
                    QFile::encodeName(QDir(request.TemplatesFolder).filePath(layout)).toStdString(),
                    QFile::encodeName(path).toStdString()))
                throw EBorvikaException(QStringLiteral("A rekordállomány nem hozható létre (%1): %2").arg(status).arg(path));
        }
}

// The users' list the tour window runs ("Felhasználói listák"): a tour's
// vouchers with partner and value, bounded to the tour by "Turaszám". Made
// by the list store, whose records keep length-prefixed texts.
void AddTourList(const TNewCompany& request)
{
    const TDemoCompanySettings settings(request);
    QList<userlists::TListColumn> columns;
    for (const userlists::TPickField& field : userlists::DictionaryFields(QStringLiteral("BIZFEJ.BDT"))) {
        if (!QStringList{QStringLiteral("bszam"), QStringLiteral("ugyf"), QStringLiteral("ertek"),
                         QStringLiteral("tura")}
                 .contains(field.Name))
            continue;
        userlists::TListColumn column = userlists::ColumnOfField(field, 1);
        if (field.Name == QLatin1String("tura"))
            column.Caption = QStringLiteral("Turaszám");
        columns << column;
    }
    const QString name = QStringLiteral("Túra bizonylatai");
    userlists::SaveList(userlists::InsertList(name, QStringLiteral("BIZFEJ.BDT"), true), name, columns);
}

// The notes of the seed's partners: partnernotes/<partner code>.txt, UTF-8
// lines, stored as the notes page stores a partner's ("Feljegyzések"), so
// that the partner holds the number of its notes record.
void WritePartnerNotes(const QString& seedFolder, const TNewCompany& request)
{
    const QDir seed(QDir(seedFolder).filePath(QStringLiteral("partnernotes")));
    const TDemoCompanySettings settings(request);
    TTopMan man;
    for (const QFileInfo& entry : seed.entryInfoList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        QFile file(entry.filePath());
        if (!file.open(QIODevice::ReadOnly))
            throw EBorvikaException(QStringLiteral("Az állomány nem olvasható: ") + file.fileName());
        const QByteArray code = ToCp1250(entry.completeBaseName()).leftJustified(6, ' ', true);
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, code.constData(), size_t(code.size()));
        QByteArray partner(4096, '\0');
        TTopFile& partners = *man.Ugyfel();
        partners.DataLen = uint16_t(partner.size());
        if (!partners.btrv(engine::op::kGetEqual, partner.data(), 0, key))
            throw EBorvikaException(QStringLiteral("A jegyzet partnere nem található: ") + entry.fileName());
        partner.resize(partners.DataLen);
        notes::TNoteText text;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts))
            text.append({line.trimmed(), {}});
        notes::TNotePage page(man, notes::kPartnerNotes);
        page.Owner = partner;
        if (!page.Save(text))
            throw EBorvikaException(page.Message);
    }
}

// The word indexes of the seeded articles, partners and vouchers, built as
// the day closing builds them, so that the free searches of the pick lists
// and the circular letters find the demo's records.
void BuildWordIndexes(const TNewCompany& request)
{
    const TDemoCompanySettings settings(request);
    TTopMan man;
    // Some hundreds of index records: one commit instead of one a record.
    TRecordTransaction transaction(!InTransaction());
    if (!transaction.Started())
        throw EBorvikaException(Tr(QStringLiteral("rsTranError=A tranzakció nem indítható")));
    TCikkIndex articles(nullptr);
    articles.SetBCTorzs(man.Ctorzs());
    articles.BSzalit = man.Szalit();
    articles.BVevokx = man.Vevokx();
    articles.SetBKieg(man.Ctkieg());
    articles.IndexAll();
    RegisterCrmPartnerTexts();  // the partners' CRM values among their words
    TPartnerIndex partners(nullptr);
    partners.SetBUgyfel(man.Ugyfel());
    partners.OpenUtkieg();
    partners.OpenTeleph();
    partners.IndexAll();
    TBizonylatIndex vouchers(nullptr);
    vouchers.SetbBizFej(man.Bizfej());
    vouchers.OpenBfkieg();
    vouchers.IndexAll();
    transaction.Commit();
}

// The list designer's styles of the seed's styles folder, as styles.dat of
// the company's data folder.
void WriteDesignerStyles(const QString& seedFolder, const TNewCompany& request)
{
    designedlists::TBookStyles styles;
    styles.StoreStyle(designedlists::TBookStyleRec::Normal());
    designedlists::ReadStyleSeed(QDir(seedFolder).filePath(QStringLiteral("styles/styles.seed")), styles);
    styles.WriteFile(request.RootDir + request.CompanyFolder + QStringLiteral("/styles.dat"));
}

} // namespace

std::vector<TDemoUser> MakeDemoUsers(const QString& programDir)
{
    TPrgIni& settings = PrgIni();
    const TPrgIni saved = settings;
    settings.ProgramDir = programDir;
    std::vector<TDemoUser> made;
    try {
        TTopUsersNam users(programDir, QStringLiteral("USERSNAM.DAT"), 0, nullptr);
        schema::USERSNAM_Record record{};
        uint8_t key[255] = {};
        if (users.btrv(engine::op::kGetFirst, &record, 0, key)) {
            settings = saved;
            return made;
        }
        const auto store = [&](int32_t id, uint8_t kind, const QString& logonName, const QString& longName,
                               const QString& password) {
            record = {};
            record.id = id;
            record.tipus = kind;
            record.aktiv = 1;
            SetText(record.nev, logonName);
            SetText(record.hosszunev, longName);
            SetText(record.jelszo, password);
            // Texts are blank-filled to their width, the empty ones too.
            SetText(record.beosztas, QString());
            SetText(record.profil, QString());
            SetText(record.email, QString());
            SetText(record.telefon, QString());
            SetText(record.megjegyz, QString());
            if (!users.btrv(engine::op::kInsert, &record, 0, key))
                throw EBorvikaException(QStringLiteral("A felhasználó nem hozható létre: ") + users.StatusText());
        };
        for (const TDemoUser& user : {TDemoUser{0, QStringLiteral("rendszergazda"), QStringLiteral("Rendszergazda"), DemoPassword()},
                                      TDemoUser{1, QStringLiteral("demo"), QStringLiteral("Bemutató felhasználó"), DemoPassword()}}) {
            store(user.Id, 0, user.LogonName, user.LongName, user.Password);
            made.push_back(user);
        }
        // KOVA's group of the demo user, holding its function rights and
        // visibility level: the KOVA seed's rows of group 2.
        constexpr int32_t kovaGroup = 2;
        store(kovaGroup, 1, QStringLiteral("KOVA munkatársak"), QStringLiteral("KOVA munkatársak"), QString());
        // A colleague about to leave, whose KOVA events the demo hands over
        // to another user; nobody logs in as him, so his password is never
        // shown.
        constexpr int32_t leavingUser = 3;
        store(leavingUser, 0, QStringLiteral("tavozo"), QStringLiteral("Távozó munkatárs"), RandomPassword());
        // KOVA's second group, of the lowest level, which the leaving
        // colleague is in: the KOVA seed's rows of group 4.
        constexpr int32_t supportGroup = 4;
        store(supportGroup, 1, QStringLiteral("KOVA ügyfélszolgálat"), QStringLiteral("KOVA ügyfélszolgálat"), QString());
        TUserRights links(programDir);
        links.Load();
        // Views 5 and 6 of the users-and-groups structure, KOVA's levels and
        // function rights: both groups at the top, each with its member.
        for (const int view : {5, 6}) {
            links.AddLink(view, -1, kovaGroup);
            links.AddLink(view, kovaGroup, made.back().Id);
            links.AddLink(view, -1, supportGroup);
            links.AddLink(view, supportGroup, leavingUser);
        }
        links.Save();
    } catch (...) {
        settings = saved;
        throw;
    }
    settings = saved;
    return made;
}

namespace {

std::vector<TDemoSeeder>& DemoSeeders()
{
    static std::vector<TDemoSeeder> seeders;
    return seeders;
}

} // namespace

void AddDemoSeeder(TDemoSeeder seeder)
{
    DemoSeeders().push_back(std::move(seeder));
}

int MakeDemoInstallation(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: ugyvitel --make-demo <root> <UGYV.BFL> <Null folder> [<seed folder>]\n");
        return 2;
    }
    const QString seedFolder = argc == 4 ? QFile::decodeName(argv[3]) : QStringLiteral(UGYV_DEMO_SEED_DATA);
    if (!QDir(seedFolder).exists()) {
        std::fprintf(stderr, "A bemutató adatai nem találhatók: %s\n", qPrintable(seedFolder));
        return 1;
    }
    TNewCompany request;
    request.RootDir = WithTrailingSlash(QDir(QFile::decodeName(argv[0])).absolutePath());
    engine::NameInstallationRoot(QFile::encodeName(request.RootDir).toStdString());
    request.DictionaryFile = QFile::decodeName(argv[1]);
    request.TemplatesFolder = QFile::decodeName(argv[2]);
    request.CompanyFolder = QStringLiteral("DEMO");
    request.CompanyName = QStringLiteral("Bemutató Kft.");
    request.YearText = QStringLiteral("%1").arg(QDate::currentDate().year() % 100, 2, 10, QLatin1Char('0'));
    try {
        MakeInstallation(request);
        const bool made = MakeCompany(request);
        std::printf("%s %s%s/ (%s)\n", made ? "made" : "kept", qPrintable(request.RootDir),
                    qPrintable(request.CompanyFolder), qPrintable(request.YearText));
        // The only time the passwords are shown: the file keeps their hashes.
        for (const TDemoUser& user : MakeDemoUsers(request.RootDir + QStringLiteral("Program/")))
            std::printf("user %s, password: %s\n", qPrintable(user.LogonName), qPrintable(user.Password));
        // The users exist by now: the seed grants them their parameter sets.
        if (made) {
            LoadSeedFolder(seedFolder, request);
            WritePartnerNotes(seedFolder, request);
            CompletePayrollScopes(request);
            BuildWordIndexes(request);
            CopyReportTables(seedFolder, request);
            CopySettingsFileList(seedFolder, request);
            CopyCommandFiles(seedFolder, request);
            CopyLabelLayouts(seedFolder, request);
            CopyWordDocuments(seedFolder, request);
            WriteItemStores(seedFolder, request);
            WriteOperatorSheet(seedFolder, request);
            // The blind stock-taking's counting workbook (a sheet per
            // warehouse), last year's valued stock-taking workbook and the
            // charges whose opening values LCHARGE sets.
            WriteSheetFolderWorkbook(seedFolder, QStringLiteral("vakleltar"), request, QStringLiteral("vakleltar.xlsx"));
            WriteSheetFolderWorkbook(seedFolder, QStringLiteral("nyitoleltar"), request,
                                     QStringLiteral("nyitoleltar.xlsx"));
            WriteSheetFolderWorkbook(seedFolder, QStringLiteral("nyitocharge"), request,
                                     QStringLiteral("nyitocharge.xlsx"));
            // The partner price sheet's workbook, its quantity breaks in row 6.
            WriteSheetFolderWorkbook(seedFolder, QStringLiteral("arlista"), request, QStringLiteral("arlista.xlsx"));
            // The outside workbook the spreadsheet exchange (EXCSERV) fills.
            WriteSheetFolderWorkbook(seedFolder, QStringLiteral("adatcsere"), request, QStringLiteral("adatcsere.xlsx"));
            WriteNoteTexts(seedFolder, request);
            WriteParamSections(seedFolder, request);
            WriteDesignedLists(seedFolder, request);
            CopyTourLists(seedFolder, request);
            WritePostalFile(request);
            WriteDemoHolidays(seedFolder, request);
            WriteJobFiles(seedFolder, request);
            WriteCostSettings(seedFolder, request);
            WriteProductionSettings(seedFolder, request);
            AddTourList(request);
            WriteDesignerStyles(seedFolder, request);
            AddDefaultInvoiceMask(request);
            AddInterestNotes(seedFolder, request);
            AddFilingFolders(seedFolder, request);
            AddDangerousGoods(seedFolder, request);
            AddUserForms(seedFolder, request);
            AddExchangeMacros(seedFolder, request);
            AddClientSite(seedFolder, request);
            reminders::WriteReminderMasks(request.TemplatesFolder, request.RootDir + request.CompanyFolder);
            transfers::WriteDefaultTransferMask(request.TemplatesFolder,
                                                request.RootDir + request.CompanyFolder + QStringLiteral("/utal.wms"));
            for (const TDemoSeeder& seeder : DemoSeeders())
                seeder(request, seedFolder);
        }
        return 0;
    } catch (const Exception& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.Message()));
        return 1;
    }
}
