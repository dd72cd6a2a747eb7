/*
 * Builds a demonstration installation from a dictionary, a folder of empty files and a folder of
 * sample data. The main routine sets the paths, creates the record files, adds two users and then
 * runs the seeders, each of which opens the files for itself. Topics must come first, because the
 * icon step looks up the topics it changes, and the bookmark step needs the users. A seeder
 * reports a bad seed line through its error text and the result 1, and a failed record operation
 * by an exception; the main routine turns both into a message and exit code 1.
 */
#include "tools/kbas/demo/KbasDemo.h"

#include "tools/kbas/bookmarks/KbaBookmarks.h"
#include "tools/kbas/data/KbaFiles.h"
#include "tools/kbas/data/KbaKey.h"
#include "tools/kbas/data/KbaMarks.h"
#include "tools/kbas/data/KbaTopics.h"
#include "tools/kbas/data/KbaUsers.h"
#include "tools/kbas/icons/TIconBook.h"
#include "tools/kbas/structure/KbaStructure.h"
#include "tools/kbas/templates/KbaTemplates.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "base/richtext/RichText.h"
#include "engine/btrcall.h"
#include "schema/records/ATTFILES.h"
#include "schema/records/KBALINKS.h"
#include "schema/records/KEYWORDS.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QTextDocument>

#include <unistd.h>

#include <sodium.h>

#include <cstdio>
#include <cstring>

namespace kbas {

namespace {

// Ten characters out of 32, without I, O, 0 and 1. The letters are all capitals, so the
// upper-casing done before hashing loses nothing. The - 1 leaves out the closing zero of the
// array, giving indexes 0 to 31.
QString RandomPassword()
{
    static const char letters[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString password;
    for (int i = 0; i < 10; ++i)
        password += QChar::fromLatin1(letters[randombytes_uniform(sizeof letters - 1)]);
    return password;
}

// The key must hold the record's value for key 0 of that file. The length is a parameter because a
// topic is inserted with its fixed part only.
void Insert(TTopFile& file, void* record, uint16_t length, const QByteArray& key0)
{
    TKey key(key0);
    file.DataLen = length;
    if (!file.btrv(engine::op::kInsert, record, 0, key.bytes))
        throw Exception(file.FileName + QStringLiteral(": ") + file.StatusText());
}

// The seed's lines that are neither blank nor comments, split at "|", each
// with its line number; false, with the error, for a line of another count.
bool SeedLines(const QString& seedFile, int fields, QList<std::pair<int, QStringList>>& lines, QString& error)
{
    QFile seed(seedFile);
    if (!seed.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = seedFile + QStringLiteral(": nem olvasható");
        return false;
    }
    // The number advances for skipped lines too, so an error names the line as an editor shows it.
    for (int line = 1; !seed.atEnd(); ++line) {
        const QString text = QString::fromUtf8(seed.readLine()).trimmed();
        if (text.isEmpty() || text.startsWith(u'#'))
            continue;
        // Empty fields are kept: "a||b" gives three parts, so an optional field may be blank but
        // its bar must be there.
        const QStringList parts = text.split(u'|');
        if (parts.size() != fields) {
            error = QStringLiteral("%1:%2: hibás sor").arg(seedFile).arg(line);
            return false;
        }
        lines.append({line, parts});
    }
    return true;
}

QImage DrawIcon(const QColor& colour, const QString& letter)
{
    // Needs the application object of MakeKbasDemo for its font. The 29-pixel square starts at
    // 1.5, so with its outline it covers 1 to 31 and leaves a transparent pixel on each side.
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(colour.darker(150));
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 6, 6);
    QFont font = p.font();
    font.setPixelSize(20);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, letter);
    return image;
}

} // namespace

int SeedIcons(const QString& seedFile, const QString& dataDir, const QString& programDir, QString& error)
{
    // A line holds the icon's name, its colour, the letter drawn on it and the topic ids parted by
    // ";". All lines are split and counted before the old library is deleted, so an unreadable
    // seed or a wrong field count leaves that library in place.
    QList<std::pair<int, QStringList>> lines;
    if (!SeedLines(seedFile, 4, lines, error))
        return 1;
    const QString library = QDir(programDir).filePath(QStringLiteral("icons.dat"));
    // Without this a second run would meet the icons of the first.
    QFile::remove(library);
    TIconBook book;
    book.Open(library);
    TKbaFiles files;
    files.OpenUsers(programDir);
    files.OpenDatabase(dataDir);
    for (const auto& [line, parts] : std::as_const(lines)) {
        const QColor colour = QColor::fromString(parts[1]);
        if (!colour.isValid()) {
            error = QStringLiteral("%1:%2: hibás szín").arg(seedFile).arg(line);
            return 1;
        }
        const int index = book.Add(parts[0], DrawIcon(colour, parts[2]));
        for (const QString& id : parts[3].split(u';', Qt::SkipEmptyParts)) {
            TTopicHead head{};
            // The stored head is read first, so that the update changes the icon number and keeps
            // the rest.
            if (!ReadTopicHead(*files.Topics, FieldBytes(id, 8), head)) {
                error = QStringLiteral("%1:%2: nincs ilyen téma: %3").arg(seedFile).arg(line).arg(id);
                return 1;
            }
            // Library icons are numbered from kLibraryIconBase: index 3 is stored as
            // kLibraryIconBase + 3.
            head.Icon = kLibraryIconBase + index;
            if (!UpdateTopicHead(*files.Topics, head))
                throw Exception(files.Topics->FileName + QStringLiteral(": ") + files.Topics->StatusText());
        }
    }
    return 0;
}

int SeedBookmarks(const QString& seedFile, const QString& dataDir, const QString& programDir, QString& error)
{
    // A line holds a user name and a topic id. The name is looked up as at any other search, so
    // its case does not matter.
    QList<std::pair<int, QStringList>> lines;
    if (!SeedLines(seedFile, 2, lines, error))
        return 1;
    TKbaFiles files;
    files.OpenUsers(programDir);
    files.OpenDatabase(dataDir);
    for (const auto& [line, parts] : std::as_const(lines)) {
        TUserRecord user{};
        if (!FindUserByName(*files.Users, parts[0], user)) {
            error = QStringLiteral("%1:%2: nincs ilyen felhasználó: %3").arg(seedFile).arg(line).arg(parts[0]);
            return 1;
        }
        // Only Failed stops the run; the other results of AddBookmark are accepted.
        if (AddBookmark(*files.Bookmarks, QByteArray(user.UserId, 6), FieldBytes(parts[1], 8)) == TBookmarkAdd::Failed)
            throw Exception(files.Bookmarks->FileName + QStringLiteral(": ") + files.Bookmarks->StatusText());
    }
    return 0;
}

// Lines are read and inserted one at a time, so when a later line is wrong the topics before it
// are already in the file. Parents are not checked here.
int SeedTopics(const QString& seedFile, const QString& dataDir, const QString& programDir, QString& error)
{
    QFile seed(seedFile);
    if (!seed.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = seedFile + QStringLiteral(": nem olvasható");
        return 1;
    }
    TKbaFiles files;
    files.OpenUsers(programDir);
    files.OpenDatabase(dataDir);
    TUserRecord demo{};
    // Without a DEMO user the topics are still made, but no unread marks.
    const bool hasDemo = FindUserByName(*files.Users, QStringLiteral("DEMO"), demo);
    const QDateTime moment(QDate(2026, 12, 1), QTime(8, 0));
    int line = 0;
    while (!seed.atEnd()) {
        ++line;
        const QString text = QString::fromUtf8(seed.readLine()).trimmed();
        if (text.isEmpty() || text.startsWith(u'#'))
            continue;
        const QStringList parts = text.split(u'|');
        // The id fills an 8-byte key field, so any other length is refused.
        if (parts.size() != 7 || parts[0].size() != 8) {
            error = QStringLiteral("%1:%2: hibás sor").arg(seedFile).arg(line);
            return 1;
        }
        // An empty second field puts the topic at the top level.
        TTopicHead head = NewTopicHead(parts[1].isEmpty() ? TopLevelParent() : FieldBytes(parts[1], 8), parts[5],
                                       QByteArray(kAdminId), uint8_t(parts[2].toInt()), moment.addSecs(60 * line));
        SetField(head.TopicId, 8, parts[0]);
        // The line number serves as the position, so topics of one parent stand in the order of
        // the seed. Blank and comment lines only leave gaps in the numbers.
        head.SiblingPos = line;
        if (!parts[3].isEmpty()) {
            head.AliasFlag = 1;
            SetField(head.AliasTarget, 8, parts[3]);
        }
        // The head goes in before the text, because WriteTopicText is given only the id to tell
        // which topic the text belongs to.
        Insert(*files.Topics, &head, kTopicFixedLength, FieldBytes(parts[0], 8));
        if (!parts[6].isEmpty()) {
            QByteArray body;
            // A plain topic stores code page 1250 bytes, any other one RTF made by a text
            // document. In both, the two characters \n of the seed become a line break, as a seed
            // line cannot contain a real one.
            if (head.Flags & kFlagPlain) {
                body = ToCp1250(QString(parts[6]).replace(QStringLiteral("\\n"), QStringLiteral("\n")));
            } else {
                QTextDocument document;
                document.setPlainText(QString(parts[6]).replace(QStringLiteral("\\n"), QStringLiteral("\n")));
                body = DocumentToRtf(document);
            }
            WriteTopicText(*files.Topics, FieldBytes(parts[0], 8), body, head.Flags & kFlagPlain);
        }
        // The first character tells the kind: "@plan.doc;>00000012;telefon" gives an attached
        // file, a link to topic 00000012 and the keyword TELEFON.
        for (const QString& word : parts[4].split(u';', Qt::SkipEmptyParts)) {
            if (word.startsWith(u'@')) {  // an attached file of the seed's Kbafiles
                // Any folder in the name is dropped and the rest lower-cased, so "@a/Plan.DOC" is
                // looked for as "plan.doc" in Kbafiles.
                const QString name = QFileInfo(word.mid(1)).fileName().toLower();
                const QString from = QFileInfo(seedFile).absolutePath() + QStringLiteral("/Kbafiles/") + name;
                const QString to = dataDir + QStringLiteral("/Kbafiles/") + name;
                QDir().mkpath(dataDir + QStringLiteral("/Kbafiles"));
                // QFile::copy does not overwrite, so a file left by an earlier run has to go
                // first.
                QFile::remove(to);
                if (!QFile::copy(from, to)) {
                    error = QStringLiteral("%1:%2: %3 nem másolható").arg(seedFile).arg(line).arg(from);
                    return 1;
                }
                schema::ATTFILES_Record file;
                SetField(file.TopicId, 8, parts[0]);
                SetField(file.FileName, sizeof file.FileName, name);
                Insert(*files.AttFiles, &file, sizeof file, QByteArray(file.TopicId, 8));
                continue;
            }
            if (word.startsWith(u'>')) {  // a see-also link
                schema::KBALINKS_Record link;
                SetField(link.FromId, 8, parts[0]);
                SetField(link.ToId, 8, word.mid(1));
                // Key 0 of the links is the topic the link starts from.
                Insert(*files.Links, &link, sizeof link, QByteArray(link.FromId, 8));
                continue;
            }
            schema::KEYWORDS_Record keyword;
            SetField(keyword.Keyword, sizeof keyword.Keyword, word.toUpper());
            SetField(keyword.TopicId, 8, parts[0]);
            // Here key 0 is the keyword and not the topic id, unlike the two inserts above.
            Insert(*files.Keywords, &keyword, sizeof keyword, QByteArray(keyword.Keyword, sizeof keyword.Keyword));
        }
        if (hasDemo && line % 3 == 0)
            MarkUnread(*files.Marks, FieldBytes(parts[0], 8), QByteArray(demo.UserId, 6));
    }
    return 0;
}

// The four arguments start at argv[0], which is the root folder and not the program's name.
// Returns 2 for a wrong number of arguments, 1 for a failure and 0 when all is made.
int MakeKbasDemo(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "Használat: KBAS01 --make-demo <gyökérmappa> <KBAS.BFL> <Null mappa> <mintaadat mappa>\n");
        return 2;
    }
    // The rich text of the topics needs Qt's fonts, never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps references to the count and the array, so both are locals that live as
    // long as it does.
    int applicationArgc = 1;
    char name[] = "KBAS01";
    char* applicationArgv[] = {name, nullptr};
    QGuiApplication application(applicationArgc, applicationArgv);
    const QString root = QDir(QFile::decodeName(argv[0])).absolutePath() + u'/';
    const QString program = root + QStringLiteral("Program/");
    const QString help = root + QStringLiteral("Help/");
    QDir().mkpath(program);
    QFile::remove(program + QLatin1String(kDictionaryName));
    if (!QFile::copy(QFile::decodeName(argv[1]), program + QLatin1String(kDictionaryName))) {
        std::fprintf(stderr, "KBAS01: %s nem másolható\n", argv[1]);
        return 1;
    }
    // The paths are set before the dictionary is chosen and the files are made. They end in "/"
    // because file names are appended to them directly.
    PrgIni().RootDir = root;
    PrgIni().ProgramDir = program;
    PrgIni().DataDir = help;
    UseKnowledgeBaseDictionary();
    const QString nullDir = QDir(QFile::decodeName(argv[2])).absolutePath() + u'/';
    // A failure of CreateUserFile is shown as 1 and skips CreateDatabase; otherwise the printed
    // number is CreateDatabase's own.
    if (const int status = CreateUserFile(nullDir, program) ? 1 : CreateDatabase(nullDir, help)) {
        std::fprintf(stderr, "KBAS01: az adatállományok nem készültek el (%d)\n", status);
        return 1;
    }
    try {
        QString error;
        const QString admin = RandomPassword();
        const QString demo = RandomPassword();
        {
            // The inner block ends the life of these files before the seeders open the same ones.
            TKbaFiles files;
            files.OpenUsers(program);
            // The administrator goes in first with id "000000", so DEMO follows as "000001" in a
            // new file.
            EnsureAdministrator(*files.Users, admin);
            // The id is left empty because InsertNewUser fills it in. DEMO gets every right but
            // the one for users, 0xFFFFFFFB.
            TUserRecord user = MakeUser(QString(), QStringLiteral("DEMO"), demo, QStringLiteral("demo@pelda.hu"),
                                        0xFFFFFFFFu & ~uint32_t(rtUsers));
            if (!InsertNewUser(*files.Users, user))
                throw Exception(QStringLiteral("A DEMO felhasználó nem készült el."));
        }
        const QString seed = QDir(QFile::decodeName(argv[3])).filePath(QStringLiteral("kbas/topics.seed"));
        const QString seedDir = QDir(QFile::decodeName(argv[3])).filePath(QStringLiteral("kbas/"));
        // Stops at the first step that fails, so error holds the text of that step.
        if (SeedTopics(seed, help, program, error) != 0
            || SeedIcons(seedDir + QStringLiteral("icons.seed"), help, program, error) != 0
            || SeedBookmarks(seedDir + QStringLiteral("bookmarks.seed"), help, program, error) != 0) {
            std::fprintf(stderr, "KBAS01: %s\n", error.toLocal8Bit().constData());
            return 1;
        }
        // The text templates of "Sablon betöltése...".
        const QDir templates(QDir(QFile::decodeName(argv[3])).filePath(QStringLiteral("kbas/Templates")));
        QDir().mkpath(TemplatesFolder(program));
        // A missing template folder gives an empty list, so the demo is then made without
        // templates.
        for (const QString& name : templates.entryList(QDir::Files)) {
            const QString to = QDir(TemplatesFolder(program)).filePath(name);
            QFile::remove(to);
            if (!QFile::copy(templates.filePath(name), to))
                throw Exception(QStringLiteral("A sablon nem másolható: ") + templates.filePath(name));
        }
        // Where the main program's help looks for the knowledge base. The
        // main program starts no program through a symbolic link: a hard
        // link, or a copy on another disk.
        const QString installed = program + QStringLiteral("KBAS01");
        // A link cannot be made over an existing name, so the old program file is removed first.
        QFile::remove(installed);
        // The copy is tried only when the link fails, for instance across file systems; the run
        // fails only if both do.
        if (::link(QFile::encodeName(QCoreApplication::applicationFilePath()).constData(),
                   QFile::encodeName(installed).constData())
                != 0
            && !QFile::copy(QCoreApplication::applicationFilePath(), installed))
            throw Exception(QStringLiteral("A program nem linkelhető: ") + installed);
        // The last step, reached only when all else succeeded. The records hold just salts and
        // hashes, so the passwords cannot be read back from them later.
        std::printf("Ismerettár: ADMIN jelszava %s, DEMO jelszava %s\n", admin.toUtf8().constData(),
                    demo.toUtf8().constData());
    } catch (const Exception& error) {
        std::fprintf(stderr, "KBAS01: %s\n", error.Message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}

} // namespace kbas
