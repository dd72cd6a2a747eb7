// Topic trees that document Pascal projects and units, made from the
// parser's sections and names. A run is planned first (sources read,
// attached copies made) and then written in one transaction: a record that
// cannot be written aborts it whole, names the source, and the copies of
// the run leave the disk again.
#pragma once

#include "tools/kbas/data/KbaFiles.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kbas {

// The images of generated topics in the tree's image list.
enum TDocIcon {
    diClass = 33,
    diProcedure = 34,
    diFunction = 35,
    diUsedUnit = 36,
    diType = 37,
    diConstOrVar = 38,
    diProject = 39,
    diUnitFile = 40,
    diFolder = 41,
};
inline bool IsDocIcon(int icon) { return icon >= diClass && icon <= diFolder + 1; }

// The machine value "DelphiDocUsers" lists the user names (";" or ","
// between them) that see the source documentation menu.
bool MaySeeDelphiDoc(const QString& userName);

// The advanced run's options, each a one-byte value of the user's key.
struct TDocOptions {
    bool Units = false;
    bool SystemUnits = false;
    bool Types = false;
    bool Consts = false;
    bool Vars = false;
    bool Procedures = false;
    bool Classes = false;
    bool Privates = false;
    bool Protecteds = false;
    bool Publics = false;
    bool Publisheds = false;
    bool OtherUnits = false;
};
TDocOptions ReadDocOptions();
void WriteDocOptions(const TDocOptions& options);

// One topic to make, with its subtree.
struct TDocTopic {
    QString Caption;
    int Icon = 0;           // 0: the flags' own image
    bool Comment = false;
    QByteArray Text;        // RTF; empty: none
    QStringList Attached;   // stored names under Kbafiles
    QString Source;         // the file whose documentation it is
    std::vector<TDocTopic> Children;
};

// What a run asks and tells its user.
struct TDocQuestions {
    std::function<void(const QString&)> Say;
    // "Not found: ..." answered: the file the user chose, empty for none.
    std::function<QString(const QString& fileName)> Locate;
    std::function<void(const QString&)> Status;
};

class TPasDocRun {
public:
    TPasDocRun(QString dataDir, QString userName, QDateTime start, TDocQuestions questions);

    // The plain variant: each ".dpr" a project, each ".pas" a unit, with
    // their interface sections as comments; other files are passed over.
    std::vector<TDocTopic> Plain(const QStringList& files);
    // The advanced variant: one topic per declared name, the sources
    // attached.
    std::vector<TDocTopic> Advanced(const QStringList& files, const TDocOptions& options);
    // The attachment folders the run made; removed when its write fails.
    const QStringList& MadeFolders() const { return madeFolders_; }

private:
    TDocTopic PlainProject(const QString& path);
    TDocTopic PlainUnit(const QString& path);
    bool AdvancedProject(const QString& path, std::vector<TDocTopic>& into);
    TDocTopic AdvancedUnit(const QString& path);
    void OtherUnits(const QString& projectSearchPath, TDocTopic& project);
    QString FindOnSearchPath(const QString& fileName) const;
    QString Attach(const QString& path);
    void Say(const QString& text) const;
    void Status(const QString& text) const;

    QString dataDir_;
    QString userName_;
    QDateTime start_;
    TDocQuestions questions_;
    TDocOptions options_;
    QStringList madeFolders_;
    QString runFolder_;       // of the selected file being documented
    QStringList searchPath_;
    QStringList pending_;     // lower case
    QStringList documented_;  // lower case
};

struct TDocWrite {
    bool Done = false;
    int Made = 0;
    QString FailedSource;  // the file whose topic could not be written
    bool TooLarge = false;  // its text passed the topic's limit
};
// The message of a failed write, in the words the window shows.
QString DocWriteFailure(const TDocWrite& result);

// The planned topics below the parent, its family's next ids, private when
// the parent is, each marked unread for the other users, in one
// transaction; the parent is read again inside it.
TDocWrite WriteDocTopics(TKbaFiles& files, const QByteArray& parentId, const QByteArray& owner,
                         const std::vector<TDocTopic>& topics);

// The old tree's texts carried into the new one: the tops' texts, then
// each child of the new topic takes the text of the old child of the same
// caption (without regard to case), descending. "Other units" folders are
// looked through: on the old side at every level, on the new side among
// the new top's children. A topic without a match keeps its text. Rich
// text is written; a plain one is converted. False when a write failed,
// and nothing changed.
bool CarryTexts(TKbaFiles& files, const QByteArray& newTop, const QByteArray& oldTop, int* copied = nullptr);

// The file quick view shows for the topic: the attachment of the topic
// (icons 39, 40) or of its nearest ancestor with one of those icons
// (33 to 38, 41, 42), preferring the stored name given, else the first.
// selectText gets the caption for the names' icons (33 to 38). Empty when
// the topic is no generated one or has no such file.
QString QuickViewFile(TKbaFiles& files, const QByteArray& id, const QString& preferredStoredName,
                      QString& selectText);

} // namespace kbas
