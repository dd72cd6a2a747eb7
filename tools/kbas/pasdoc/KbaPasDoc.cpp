/*
 * Turns Delphi project and unit files into a tree of documentation topics and stores that tree in
 * the knowledge base's record files. TPasDocRun builds the tree in memory, either as rich text
 * sections (Plain) or as one topic per declared name with the source files attached (Advanced).
 * Nothing reaches the records until WriteDocTopics inserts the finished tree in one transaction,
 * while Advanced copies sources into a run folder on disk as it goes. CarryTexts later moves texts
 * from an older tree to a new one by matching captions, and QuickViewFile finds the attached
 * source behind a topic. The icon of a topic is what later tells a project or unit from the
 * entries below it.
 */
#include "tools/kbas/pasdoc/KbaPasDoc.h"

#include "tools/kbas/data/KbaKey.h"
#include "tools/kbas/data/KbaMarks.h"
#include "tools/kbas/data/KbaTopics.h"
#include "tools/kbas/data/QuietFiles.h"
#include "tools/kbas/pascal/KbaPascal.h"
#include "tools/kbas/sidelists/KbaSideLists.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/richtext/RichText.h"
#include "engine/btrcall.h"
#include "platform/RegistryStore.h"
#include "schema/records/ATTFILES.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>

#include <cstring>

namespace kbas {

namespace {

QString Key() { return QString::fromUtf8(kProgramKey); }

const QString kCrLf = QStringLiteral("\r\n");

// The value names in the order of the options' fields.
constexpr const char* kOptionNames[] = {"Units",   "SystemUnits", "Types",      "Consts",     "Vars",       "Procedures",
                                        "Classes", "Privates",    "Protecteds", "Publics",    "Publisheds", "OtherUnits"};

// Views the options as an array that runs parallel to kOptionNames. The assertion proves only that
// the sizes agree, so Units must stay the first field and a new option must go to the same
// position in both lists. A swapped pair would compile and store each value under the other's
// name.
bool* OptionFields(TDocOptions& options)
{
    static_assert(sizeof(TDocOptions) == std::size(kOptionNames) * sizeof(bool));
    return &options.Units;
}

// An unreadable file gives an empty text, the same as an empty file, so a caller that must tell
// them apart has to test the file first.
QString ReadSource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return FromCp1250(file.readAll());
}

// A file as the disk spells it: each step found among its folder's entries
// without regard to case, as the sources' own system finds them. Empty when
// a step is missing or the path names no file.
QString ExistingRegularFile(const QString& path)
{
    // cleanPath folds inner ".." steps here, which matters because the folder listings below leave
    // "." and ".." out.
    const QString clean = QDir::cleanPath(QString(path).replace(u'\\', u'/'));
    // The spelling as given is tried first, so the folder walk is paid for only when the case
    // differs or the file is missing.
    if (clean.isEmpty() || QFileInfo(clean).isFile())
        return QFileInfo(clean).isFile() ? clean : QString();
    const QStringList steps = clean.split(u'/', Qt::SkipEmptyParts);
    // An empty text stands for the root and "." for the current folder. For "/src/lib/UTILS.PAS"
    // the text grows to "/src", then "/src/Lib", then "/src/Lib/Utils.pas", taking each name as
    // the folder lists it. Where two entries differ only in case, the first one listed is taken.
    QString found = clean.startsWith(u'/') ? QString() : QStringLiteral(".");
    for (const QString& step : steps) {
        const QString folder = found.isEmpty() ? QStringLiteral("/") : found;
        const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        const auto match = std::find_if(entries.begin(), entries.end(), [&](const QString& entry) {
            return entry.compare(step, Qt::CaseInsensitive) == 0;
        });
        if (match == entries.end())
            return {};
        found += u'/' + *match;
    }
    return QFileInfo(found).isFile() ? QDir::cleanPath(found) : QString();
}

// Rich text built paragraph by paragraph.
class TDocText {
public:
    // The cursor is bound to the document, so document_ must stay declared before cursor_: members
    // are built in the order of declaration.
    TDocText() : cursor_(&document_) {}
    void Heading(const QString& text, int size = 14)
    {
        QTextCharFormat format;
        format.setForeground(QColor(Qt::blue));
        format.setFontWeight(QFont::Bold);
        format.setFontPointSize(size);
        Line(text, format);
    }
    void Bold(const QString& text)
    {
        QTextCharFormat format;
        format.setFontWeight(QFont::Bold);
        Line(text, format);
    }
    void Line(const QString& text = QString(), const QTextCharFormat& format = {})
    {
        // A new QTextDocument already holds one empty block, and the first line fills it.
        // Inserting a block there as well would put a blank paragraph above the heading. Later
        // blocks get default formats, so nothing of a heading carries over.
        if (!first_)
            cursor_.insertBlock(QTextBlockFormat(), QTextCharFormat());
        first_ = false;
        cursor_.insertText(text, format);
    }
    // Lines of a source or a section, CR LF or LF between them.
    void Lines(const QString& text)
    {
        // A line end at the close of the text yields one more, empty paragraph: "a", CR LF, "b",
        // CR LF becomes "a", "b" and an empty one.
        QString lines = text;
        lines.replace(kCrLf, QStringLiteral("\n"));
        for (const QString& line : lines.split(u'\n'))
            Line(line);
    }
    QByteArray Rtf() const { return DocumentToRtf(document_); }

private:
    QTextDocument document_;
    QTextCursor cursor_;
    bool first_ = true;
};

// A leaf that stands for a declared name or a text section. It sets Comment, which TDocWriter
// turns into the comment flag of the record; the Folder functions leave that field at its default.
TDocTopic Entry(const QString& caption, int icon, const QString& source)
{
    TDocTopic topic;
    topic.Caption = caption;
    topic.Icon = icon;
    topic.Comment = true;
    topic.Source = source;
    return topic;
}

TDocTopic Folder(const QString& caption, const QString& source, int icon = diFolder)
{
    TDocTopic topic;
    topic.Caption = caption;
    topic.Icon = icon;
    topic.Source = source;
    return topic;
}

// The icon goes to the entries, while the folder itself keeps the default folder icon. An empty
// list still gives a folder, so callers test the list first.
TDocTopic Folder(const QString& caption, const QStringList& names, int icon, const QString& source)
{
    TDocTopic folder = Folder(caption, source);
    for (const QString& name : names)
        folder.Children.push_back(Entry(name, icon, source));
    return folder;
}

// Decides by the kind letter that TPasParser puts before a member's name. What is neither a
// function nor a field, such as a constructor or a property, gets the procedure icon.
int MemberIcon(const QString& member)
{
    if (member.startsWith(u'f'))
        return diFunction;
    if (member.startsWith(u'v'))
        return diConstOrVar;
    return diProcedure;
}

// The "name=value" entry of an options file.
QString EntryValue(const QString& text, const QString& name)
{
    // Splitting at LF leaves a CR on the line, which trimmed() removes. A line without a name
    // before "=" is passed over, the first match wins and section headings play no part.
    // "SearchPath=Lib;Common" gives "Lib;Common", and a missing entry gives an empty text just as
    // an empty value does.
    for (QString line : text.split(u'\n')) {
        line = line.trimmed();
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0 && line.left(equals).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1).trimmed();
    }
    return {};
}

QString DateTimeText(const QDateTime& moment)
{
    return moment.toString(QStringLiteral("yyyy.MM.dd hh:mm:ss"));
}

} // namespace

// Looks the user up in a machine-wide list separated by ";" or ",". Both sides are trimmed and put
// in upper case before they are compared. Without a list nobody matches.
bool MaySeeDelphiDoc(const QString& userName)
{
    const RegistryStore machine = PrfStd().RegistryStoreOf(TRegRoot::LocalMachine);
    const QString listed = machine.ReadString(Key(), QStringLiteral("DelphiDocUsers")).value_or(QString());
    const QString name = PrfStd().UpperHu(userName.trimmed());
    // An empty name has to be turned away before the search: a list such as "ANNA;;BELA" splits
    // into an empty entry too, which would match it.
    if (name.isEmpty())
        return false;
    static const QRegularExpression separators(QStringLiteral("[;,]"));
    for (const QString& entry : listed.split(separators))
        if (PrfStd().UpperHu(entry.trimmed()) == name)
            return true;
    return false;
}

TDocOptions ReadDocOptions()
{
    const RegistryStore user = PrfStd().RegistryStoreOf(TRegRoot::CurrentUser);
    TDocOptions options;
    bool* fields = OptionFields(options);
    for (size_t i = 0; i < std::size(kOptionNames); ++i) {
        const auto value = user.ReadValue(Key(), QString::fromLatin1(kOptionNames[i]));
        // An option is on only when its value exists and its first byte is 1; a missing or empty
        // value reads as off.
        fields[i] = value && !value->Data.isEmpty() && value->Data.at(0) == 1;
    }
    return options;
}

// Stores each option as one byte, 1 or 0, the form ReadDocOptions tests for. The copy is there
// because OptionFields needs an object it may change.
void WriteDocOptions(const TDocOptions& options)
{
    RegistryStore user = PrfStd().RegistryStoreOf(TRegRoot::CurrentUser);
    TDocOptions copy = options;
    const bool* fields = OptionFields(copy);
    for (size_t i = 0; i < std::size(kOptionNames); ++i)
        user.WriteBinary(Key(), QString::fromLatin1(kOptionNames[i]), QByteArray(1, fields[i] ? 1 : 0));
}

// The start moment is handed in once and kept, so all project topics of a plain run show the same
// documented date however long the run takes.
TPasDocRun::TPasDocRun(QString dataDir, QString userName, QDateTime start, TDocQuestions questions)
    : dataDir_(std::move(dataDir)), userName_(std::move(userName)), start_(std::move(start)),
      questions_(std::move(questions))
{
}

// The callbacks in questions_ are optional: Say, Status and Locate are each tested before they are
// called, so a run works with none of them set.
void TPasDocRun::Say(const QString& text) const
{
    if (questions_.Say)
        questions_.Say(text);
}

void TPasDocRun::Status(const QString& text) const
{
    if (questions_.Status)
        questions_.Status(text);
}

// Chooses by file suffix without regard to case. A file that is neither a project nor a unit is
// passed over, so the result can be shorter than the list.
std::vector<TDocTopic> TPasDocRun::Plain(const QStringList& files)
{
    std::vector<TDocTopic> made;
    for (const QString& path : files) {
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (suffix == u"dpr")
            made.push_back(PlainProject(path));
        else if (suffix == u"pas")
            made.push_back(PlainUnit(path));
    }
    return made;
}

// Puts the file's data and the whole source in the project's own text and makes each unit it names
// a child. Units that cannot be found on disk are left out without a message.
TDocTopic TPasDocRun::PlainProject(const QString& path)
{
    const QFileInfo info(path);
    const QString source = ReadSource(path);
    TDocTopic project;
    project.Caption = info.fileName();
    project.Source = path;
    TDocText text;
    text.Heading(info.completeBaseName());
    text.Line();
    text.Line(QStringLiteral("Filename:        ") + info.fileName());
    text.Line(QStringLiteral("Path:            ") + info.absolutePath());
    text.Line(QStringLiteral("Modified:        ") + DateTimeText(info.lastModified()));
    text.Line(QStringLiteral("Documented date: ") + DateTimeText(start_));
    text.Line(QStringLiteral("Documented by ") + userName_);
    text.Line();
    text.Line();
    text.Line(QStringLiteral("Project source:"));
    text.Line();
    text.Lines(source);
    project.Text = text.Rtf();
    for (const QString& unit : TPasParser::ProjectUnitFiles(info.absolutePath(), source.split(u'\n')))
        if (const QString found = ExistingRegularFile(unit); !found.isEmpty())
            project.Children.push_back(PlainUnit(found));
    return project;
}

// Makes one child for each interface section that has content, so a unit that declares nothing
// ends up with only its heading and file data.
TDocTopic TPasDocRun::PlainUnit(const QString& path)
{
    const QFileInfo info(path);
    Status(info.absoluteFilePath());
    TDocTopic unit;
    unit.Caption = info.fileName();
    unit.Source = path;
    TDocText text;
    text.Heading(info.completeBaseName());
    text.Line();
    text.Line(QStringLiteral("Filename: ") + info.fileName());
    text.Line(QStringLiteral("Path:     ") + info.absolutePath());
    if (const QDateTime modified = info.lastModified(); modified.isValid())
        text.Line(QStringLiteral("Modified: ") + DateTimeText(modified));
    unit.Text = text.Rtf();
    const TPascalInterface parsed = TPasParser::ParseInterface(ReadSource(path));
    // A formatted uses section carries its two headings even when it names no unit, so a test for
    // blank text would not find it empty. Formatting an empty list once gives the text to compare
    // with.
    static const QString noUses = TUsesParser::Format(QString());
    const std::pair<QString, QString> sections[] = {
        {QStringLiteral("Types"), parsed.Types},
        {QStringLiteral("Consts"), parsed.Consts},
        {QStringLiteral("Vars"), parsed.Vars},
        {QStringLiteral("Procedures & Functions"), parsed.Routines},
        {QStringLiteral("Uses"), parsed.Uses == noUses ? QString() : parsed.Uses},
    };
    for (const auto& [caption, body] : sections) {
        if (body.trimmed().isEmpty())
            continue;
        TDocTopic section = Entry(caption, 0, path);
        TDocText sectionText;
        sectionText.Heading(caption);
        sectionText.Line();
        sectionText.Lines(body);
        section.Text = sectionText.Rtf();
        unit.Children.push_back(std::move(section));
    }
    return unit;
}

// Keeps the options and the per-file state in members that the methods below share, so they depend
// on being reached through here.
std::vector<TDocTopic> TPasDocRun::Advanced(const QStringList& files, const TDocOptions& options)
{
    options_ = options;
    std::vector<TDocTopic> made;
    for (const QString& path : files) {
        const QFileInfo info(path);
        // The file's own folder must be the first entry: OtherUnits resolves relative search paths
        // against it. The lists are reset for each file, so a unit used by two projects is
        // documented under both.
        searchPath_ = {info.absolutePath()};
        pending_.clear();
        documented_.clear();
        // The first free numbered folder of the file's name.
        const QString base = AttachmentFolder(dataDir_) + info.completeBaseName();
        // Counts up from 0 in four digits: with Main0000 and Main0001 present, Main.dpr gets
        // Main0002. The folder is only named here, and Attach creates it when the first file is
        // stored.
        int number = 0;
        while (QFileInfo::exists(base + QString::number(number).rightJustified(4, u'0')))
            ++number;
        runFolder_ = base + QString::number(number).rightJustified(4, u'0');
        if (ReadSource(path).contains(QLatin1String("library"), Qt::CaseInsensitive))
            continue;
        const QString suffix = info.suffix().toLower();
        if (suffix == u"dpr")
            AdvancedProject(path, made);
        else if (suffix == u"pas")
            made.push_back(AdvancedUnit(path));
    }
    return made;
}

// Needs the project's options file for the search path; without it the user is told and no topic
// is added. The units named by the project come first and OtherUnits last, so that documented_
// already holds the former when the used units are followed up.
bool TPasDocRun::AdvancedProject(const QString& path, std::vector<TDocTopic>& into)
{
    const QFileInfo info(path);
    const QString options = ExistingRegularFile(info.absolutePath() + u'/' + info.completeBaseName() + QStringLiteral(".dof"));
    if (options.isEmpty()) {
        Say(QStringLiteral("Not found DOF file: ") + info.absolutePath() + u'/' + info.completeBaseName()
            + QStringLiteral(".dof"));
        return false;
    }
    const QString searchPath = EntryValue(ReadSource(options), QStringLiteral("SearchPath"));
    TDocTopic project = Folder(info.completeBaseName(), path, diProject);
    // A failed attachment does not stop the run: Attach has reported it, and the topic is made
    // without the file.
    if (const QString stored = Attach(path); !stored.isEmpty())
        project.Attached << stored;
    const QString source = ReadSource(path);
    for (const QString& unit : TPasParser::ProjectUnitFiles(info.absolutePath(), source.split(u'\n')))
        if (const QString found = ExistingRegularFile(unit); !found.isEmpty())
            project.Children.push_back(AdvancedUnit(found));
    if (options_.OtherUnits)
        OtherUnits(searchPath, project);
    into.push_back(std::move(project));
    return true;
}

// Attaches the source and builds folders of the declared names, each under its own option. It also
// feeds the shared lists, documented_ with this unit and pending_ with the custom units it uses,
// which OtherUnits works through afterwards.
TDocTopic TPasDocRun::AdvancedUnit(const QString& path)
{
    const QFileInfo info(path);
    const QString shown = info.absoluteFilePath();
    Status(shown);
    TDocTopic unit = Folder(info.completeBaseName(), path, diUnitFile);
    if (const QString stored = Attach(path); !stored.isEmpty())
        unit.Attached << stored;
    // Kept in lower case, like the names in pending_, because the lookup in OtherUnits compares
    // exactly.
    documented_ << info.completeBaseName().toLower();
    // Comments go before the search for "implementation", as the word inside a comment would end
    // the interface part too early.
    QString text = StripComments(ReadSource(path));
    const qsizetype implementation = text.indexOf(QLatin1String("implementation"), 0, Qt::CaseInsensitive);
    text = implementation < 0 ? text.toLower() : text.left(implementation);

    Status(shown + QStringLiteral(" - Units"));
    const QStringList uses = TPasParser::ExtractUses(text);
    if (options_.Units && !uses.isEmpty()) {
        TDocTopic units = Folder(QStringLiteral("Units"), path);
        QStringList system;
        QStringList custom;
        for (const QString& name : uses)
            (IsSystemUnit(name.toLower()) ? system : custom) << name;
        // With system units shown, the two groups get a folder each. Otherwise the system units
        // are dropped and the custom ones stand directly below "Units".
        if (options_.SystemUnits) {
            if (!system.isEmpty())
                units.Children.push_back(Folder(QStringLiteral("System units"), system, diUsedUnit, path));
            if (!custom.isEmpty())
                units.Children.push_back(Folder(QStringLiteral("Custom units"), custom, diUsedUnit, path));
        } else {
            for (const QString& name : std::as_const(custom))
                units.Children.push_back(Entry(name, diUsedUnit, path));
        }
        // This is the only place that fills the queue, and it runs only with the Units option on.
        // With that option off, OtherUnits has nothing to follow.
        for (const QString& name : std::as_const(custom))
            if (!pending_.contains(name.toLower()))
                pending_ << name.toLower();
        unit.Children.push_back(std::move(units));
    }
    Status(shown + QStringLiteral(" - Types"));
    if (const QStringList types = TPasParser::ExtractTypes(text); options_.Types && !types.isEmpty())
        unit.Children.push_back(Folder(QStringLiteral("Types"), types, diType, path));
    Status(shown + QStringLiteral(" - Consts"));
    if (const QStringList consts = TPasParser::ExtractConsts(text); options_.Consts && !consts.isEmpty())
        unit.Children.push_back(Folder(QStringLiteral("Consts"), consts, diConstOrVar, path));
    Status(shown + QStringLiteral(" - Vars"));
    if (const QStringList vars = TPasParser::ExtractVars(text); options_.Vars && !vars.isEmpty())
        unit.Children.push_back(Folder(QStringLiteral("Vars"), vars, diConstOrVar, path));
    Status(shown + QStringLiteral(" - Classes"));
    if (const QList<TClassMembers> classes = TPasParser::ExtractClasses(text); options_.Classes && !classes.isEmpty()) {
        TDocTopic folder = Folder(QStringLiteral("Classes"), path);
        for (const TClassMembers& members : classes) {
            TDocTopic type = Folder(members.Name, path, diClass);
            // Pairs each visibility with its option and its list. A class whose parts are all
            // switched off or empty still gets its own folder, so the class name is shown.
            const std::tuple<bool, const char*, const QStringList*> parts[] = {
                {options_.Privates, "Private", &members.Private},
                {options_.Protecteds, "Protected", &members.Protected},
                {options_.Publics, "Public", &members.Public},
                {options_.Publisheds, "Published", &members.Published},
            };
            for (const auto& [on, caption, list] : parts) {
                if (!on || list->isEmpty())
                    continue;
                TDocTopic visibility = Folder(QString::fromLatin1(caption), path);
                // The first character is the kind letter and not part of the name: "fCount"
                // becomes the caption "Count" with the function icon. The routines below are split
                // the same way.
                for (const QString& member : *list)
                    visibility.Children.push_back(Entry(member.mid(1), MemberIcon(member), path));
                type.Children.push_back(std::move(visibility));
            }
            folder.Children.push_back(std::move(type));
        }
        unit.Children.push_back(std::move(folder));
    }
    Status(shown + QStringLiteral(" - Procedure"));
    if (const QStringList routines = TPasParser::ExtractRoutines(text); options_.Procedures && !routines.isEmpty()) {
        TDocTopic folder = Folder(QStringLiteral("Procedures"), path);
        for (const QString& routine : routines)
            folder.Children.push_back(Entry(routine.mid(1), routine.startsWith(u'f') ? diFunction : diProcedure, path));
        unit.Children.push_back(std::move(folder));
    }
    return unit;
}

// The first folder that holds the file wins, which puts the project's own folder before the
// entries of its search path.
QString TPasDocRun::FindOnSearchPath(const QString& fileName) const
{
    for (const QString& folder : searchPath_)
        if (const QString found = ExistingRegularFile(folder + u'/' + fileName); !found.isEmpty())
            return found;
    return {};
}

// Documents the custom units that are used but not named by the project, and then the units those
// use, until a round brings no new name.
void TPasDocRun::OtherUnits(const QString& projectSearchPath, TDocTopic& project)
{
    // The project's entries: "\" or "/", relative ones below the project's
    // folder; "$(...)" names of the other system stay unresolved.
    static const QRegularExpression separator(QStringLiteral("[;]"));
    for (QString entry : projectSearchPath.split(separator, Qt::SkipEmptyParts)) {
        entry = entry.trimmed().replace(u'\\', u'/');
        if (entry.isEmpty() || entry.contains(QLatin1String("$(")))
            continue;
        // With the project in /src/app, the entry "../Lib" becomes "/src/app/../Lib", and
        // ExistingRegularFile folds it to /src/Lib when a unit is looked up.
        searchPath_ << (QDir::isAbsolutePath(entry) ? entry : searchPath_.first() + u'/' + entry);
    }
    // The folder is made with the first unit found, so a project without other units gets none.
    // The pointer stays valid because nothing more is added to project.Children after that; only
    // the folder's own children grow.
    TDocTopic* others = nullptr;
    while (!pending_.isEmpty()) {
        // The queue is taken over whole, since AdvancedUnit appends to pending_ while this round
        // is being walked. If A uses B and B uses C, the first round documents B and queues C, and
        // the second documents C.
        const QStringList names = std::exchange(pending_, {});
        for (const QString& name : names) {
            if (documented_.contains(name))
                continue;
            const QString fileName = name + QStringLiteral(".pas");
            QString found = FindOnSearchPath(fileName);
            if (found.isEmpty() && questions_.Locate)
                found = ExistingRegularFile(questions_.Locate(fileName));
            if (found.isEmpty()) {
                // Asked once a run.
                documented_ << name;
                continue;
            }
            if (!others) {
                project.Children.push_back(Folder(QStringLiteral("Other units"), project.Source, diProject));
                others = &project.Children.back();
            }
            others->Children.push_back(AdvancedUnit(found));
        }
    }
}

// Copies a source into the run folder and returns the name under which the records refer to it. An
// empty result means failure, which has been reported by then.
QString TPasDocRun::Attach(const QString& path)
{
    // The folder appears with the first attachment, and madeFolders_ lists only folders this run
    // created itself.
    if (!QFileInfo(runFolder_).isDir()) {
        if (!QDir().mkpath(runFolder_)) {
            Say(QStringLiteral("Hiba a könyvtár készítésekor"));
            return {};
        }
        madeFolders_ << runFolder_;
    }
    if (!QFileInfo(path).isFile()) {
        Say(QStringLiteral("Nem létezô állomány"));
        return {};
    }
    const QString target = runFolder_ + u'/' + QFileInfo(path).fileName();
    // QFile::copy refuses to overwrite, so a name already in the run folder has to be tested
    // first; the copy there is then used as it is.
    if (!QFileInfo::exists(target) && !QFile::copy(path, target)) {
        Say(QStringLiteral("Másolási hiba"));
        return {};
    }
    const QString stored = StoredFileName(dataDir_, target);
    // A stored name longer than the record's field would be cut and no longer lead to the file, so
    // it counts as a failure.
    if (stored.isEmpty() || stored.size() > kFileNameWidth) {
        Say(QStringLiteral("Hiba"));
        return {};
    }
    return stored;
}

// Both messages say that the database is unchanged, which relies on WriteDocTopics committing only
// after the last topic has been written.
QString DocWriteFailure(const TDocWrite& result)
{
    const QString source = QDir::toNativeSeparators(result.FailedSource);
    if (result.TooLarge)
        return QStringLiteral("Túl nagy szöveg! A(z) %1 dokumentációja nem írható, az adatbázis nem változott.").arg(source);
    return QStringLiteral("A(z) %1 dokumentációja nem írható, az adatbázis nem változott.").arg(source);
}

namespace {

// Inserts one topic with everything below it, giving the whole tree the same owner, id letter and
// privacy. It opens no transaction of its own and stops at the first failure, so the caller must
// hold one.
class TDocWriter {
public:
    TDocWriter(TKbaFiles& files, const QByteArray& owner, QChar letter, bool isPrivate, TDocWrite& result)
        : files_(files), owner_(owner), letter_(letter), private_(isPrivate), result_(result)
    {
    }

    // Writes depth first: the record of a topic comes before its children, because they need its
    // new id as their parent.
    bool Write(const QByteArray& parentId, const TDocTopic& topic)
    {
        // Set on entry at every level, so after a failure it names the source of the topic that
        // could not be written.
        result_.FailedSource = topic.Source;
        // The limit must stay low enough for the text and the fixed part together to fit the
        // 16-bit lengths below; the casts would cut a larger size without notice.
        if (topic.Text.size() > kTopicTextLimit) {
            result_.TooLarge = true;
            return false;
        }
        const uint8_t flags = uint8_t((topic.Comment ? kFlagComment : 0) | (private_ ? kFlagPrivate : 0));
        TTopicHead head = NewTopicHead(parentId, topic.Caption, owner_, flags, QDateTime::currentDateTime());
        const QByteArray id = TKbaTopicIds(*files_.Topics).NewTopicId(letter_);
        if (id.size() != 8)
            return false;
        std::memcpy(head.TopicId, id.constData(), sizeof head.TopicId);
        head.Icon = topic.Icon;
        // The record is the fixed head, a 16-bit text length and then the text from kTopicTextAt
        // on.
        std::vector<char> record(kTopicTextAt + size_t(topic.Text.size()));
        std::memcpy(record.data(), &head, kTopicFixedLength);
        const auto length = uint16_t(topic.Text.size());
        std::memcpy(record.data() + kTopicFixedLength, &length, sizeof length);
        std::memcpy(record.data() + kTopicTextAt, topic.Text.constData(), size_t(topic.Text.size()));
        TKey key(id);
        // A topic without text is stored as the fixed part alone, without even the length field.
        files_.Topics->DataLen = topic.Text.isEmpty() ? kTopicFixedLength : uint16_t(record.size());
        if (!files_.Topics->btrv(engine::op::kInsert, record.data(), 0, key.bytes))
            return false;
        for (const QString& name : topic.Attached) {
            schema::ATTFILES_Record file{};
            std::memcpy(file.TopicId, id.constData(), sizeof file.TopicId);
            SetField(file.FileName, sizeof file.FileName, name);
            TKey fileKey(id);
            files_.AttFiles->DataLen = sizeof file;
            if (!files_.AttFiles->btrv(engine::op::kInsert, &file, 0, fileKey.bytes))
                return false;
        }
        MarkForOthers(*files_.Marks, *files_.Users, id, owner_);
        ++result_.Made;
        for (const TDocTopic& child : topic.Children)
            if (!Write(id, child))
                return false;
        return true;
    }

private:
    TKbaFiles& files_;
    QByteArray owner_;
    QChar letter_;
    bool private_;
    TDocWrite& result_;
};

} // namespace

TDocWrite WriteDocTopics(TKbaFiles& files, const QByteArray& parentId, const QByteArray& owner,
                         const std::vector<TDocTopic>& topics)
{
    TDocWrite result;
    // Declared before the transaction and therefore destroyed after it, so it still stands while
    // the transaction ends on every way out.
    const TQuietFiles quiet{files.Topics.get(), files.AttFiles.get(), files.Marks.get()};
    TRecordTransaction transaction(true);
    if (!transaction.Started()) {
        result.FailedSource = topics.empty() ? QString() : topics.front().Source;
        return result;
    }
    // The parent claimed again: gone meanwhile, nothing is made.
    TTopicHead parent{};
    if (!ReadTopicHead(*files.Topics, parentId, parent)) {
        result.FailedSource = topics.empty() ? QString() : topics.front().Source;
        return result;
    }
    // The new ids begin with the same character as the parent's id, and the topics take over its
    // privacy. The parent must have been read by this point.
    TDocWriter writer(files, owner, QChar::fromLatin1(parentId.at(0)), IsPrivate(parent), result);
    for (const TDocTopic& topic : topics)
        if (!writer.Write(parentId, topic)) {
            // The count is set back because topics written before the failure are not committed.
            result.Made = 0;
            return result;
        }
    if (!transaction.Commit()) {
        result.Made = 0;
        return result;
    }
    // The writer leaves the last topic's source here even when all went well, so it is cleared
    // once the commit has succeeded.
    result.FailedSource.clear();
    result.Done = true;
    return result;
}

namespace {

// The children taking part in the match: "other units" folders looked
// through.
std::vector<TTopicHead> MatchedChildren(TTopFile& topics, const QByteArray& id, bool lookThrough)
{
    // Sorted first, so that among equal captions the earlier one is found first. A folder that is
    // looked through is replaced by its children in its place: A, "Other units" with B and C, then
    // D gives A, B, C, D.
    std::vector<TTopicHead> children = ReadChildren(topics, id, true);
    SortByOrder(children);
    std::vector<TTopicHead> taking;
    for (const TTopicHead& child : children) {
        if (lookThrough && FieldText(child.Caption, sizeof child.Caption).compare(u"other units", Qt::CaseInsensitive) == 0) {
            for (const TTopicHead& inner : MatchedChildren(topics, IdBytes(child.TopicId), lookThrough))
                taking.push_back(inner);
        } else {
            taking.push_back(child);
        }
    }
    return taking;
}

// Replaces the target's text with the source's. A source without text empties the target, and an
// unreadable source or an unsaved target is a failure.
bool CopyText(TTopFile& topics, const QByteArray& to, const QByteArray& from)
{
    TTopicText source;
    if (!ReadTopicText(topics, from, source))
        return false;
    QByteArray rich = source.Text;
    // A text flagged as plain goes through a document and comes out as RTF, so the target receives
    // rich text either way.
    if (source.HasText && (source.Head.Flags & kFlagPlain)) {
        QTextDocument document;
        RtfToDocument(source.Text, document);
        rich = DocumentToRtf(document);
    }
    return WriteTopicText(topics, to, source.HasText ? rich : QByteArray(), false) == TTextSave::Saved;
}

// Pairs new children with old ones by caption, without regard to case, and goes down through each
// pair. "Other units" folders are looked through on the old side at every level but on the new
// side only at the top, so a unit is still matched when it has moved into or out of that folder.
bool CarryBelow(TTopFile& topics, const QByteArray& newId, const QByteArray& oldId, bool newLooksThrough,
                QSet<QByteArray>& seen, int& copied)
{
    const std::vector<TTopicHead> olds = MatchedChildren(topics, oldId, true);
    for (const TTopicHead& child : MatchedChildren(topics, newId, newLooksThrough)) {
        const QByteArray id = IdBytes(child.TopicId);
        if (seen.contains(id))
            continue;  // a damaged file's loop
        seen.insert(id);
        const QString caption = FieldText(child.Caption, sizeof child.Caption);
        const auto match = std::find_if(olds.begin(), olds.end(), [&](const TTopicHead& old) {
            return FieldText(old.Caption, sizeof old.Caption).compare(caption, Qt::CaseInsensitive) == 0;
        });
        // A new topic without an old counterpart keeps its text, and nothing below it is visited.
        if (match == olds.end())
            continue;
        if (!CopyText(topics, id, IdBytes(match->TopicId)))
            return false;
        ++copied;
        if (!CarryBelow(topics, id, IdBytes(match->TopicId), false, seen, copied))
            return false;
    }
    return true;
}

} // namespace

// Runs in one transaction, so the texts are carried over together or not at all. The count
// includes the top topic: with two matched units of three matched entries each it is 1 + 2 + 6 =
// 9. It is handed out only on success.
bool CarryTexts(TKbaFiles& files, const QByteArray& newTop, const QByteArray& oldTop, int* copied)
{
    int count = 0;
    const TQuietFiles quiet{files.Topics.get()};
    TRecordTransaction transaction(true);
    if (!transaction.Started() || !CopyText(*files.Topics, newTop, oldTop))
        return false;
    ++count;
    QSet<QByteArray> seen{newTop};
    if (!CarryBelow(*files.Topics, newTop, oldTop, true, seen, count) || !transaction.Commit())
        return false;
    if (copied)
        *copied = count;
    return true;
}

// Returns the file to show for a topic, or an empty text when the topic is not documentation or
// has no attached file. A project or unit uses its own attachments; other topics borrow those of
// the project or unit above them.
QString QuickViewFile(TKbaFiles& files, const QByteArray& id, const QString& preferredStoredName, QString& selectText)
{
    selectText.clear();
    TTopicHead head{};
    if (!ReadTopicHead(*files.Topics, id, head) || !IsDocIcon(head.Icon))
        return {};
    QByteArray holder = id;
    if (head.Icon != diProject && head.Icon != diUnitFile) {
        // Relies on the order of the icon values: those below diProject mark topics whose caption
        // is to be selected in the source. The text is set before the file is found, so a caller
        // can receive it along with an empty file name.
        if (head.Icon < diProject)
            selectText = FieldText(head.Caption, sizeof head.Caption);
        holder.clear();
        const QList<QByteArray> chain = ParentChain(*files.Topics, id);
        for (qsizetype i = 1; i < chain.size(); ++i) {
            TTopicHead up{};
            // The first project or unit met on the chain is taken. Parents that cannot be read are
            // passed over.
            if (ReadTopicHead(*files.Topics, chain[i], up) && (up.Icon == diProject || up.Icon == diUnitFile)) {
                holder = chain[i];
                break;
            }
        }
        if (holder.isEmpty())
            return {};
    }
    const QStringList names = ReadAttachedNames(*files.AttFiles, holder);
    if (names.isEmpty())
        return {};
    // The preferred name counts only when the topic holds the files itself and the name is among
    // them; in other cases the first attachment is shown.
    const QString chosen =
        holder == id && names.contains(preferredStoredName, Qt::CaseInsensitive) ? preferredStoredName : names.first();
    return ExistingAttachedFile(files.DataDir, chosen);
}

} // namespace kbas
