// The ".area" file: a project's areas with their rights and notifications,
// saved to be made again under another project. Little-endian throughout:
// a 16-byte header (version 1, the saving user, the time as a day number),
// then per area tag 1 and its 313-byte record, tag 2 and three integers per
// right, tag 3 and two integers per notification.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace kova::common {
class TKovaCom;
}

namespace kova::setup {

inline const QString AreaFileFilter = QStringLiteral("Területek (*.area)");
inline constexpr int AreaFileVersion = 1;
inline constexpr int AreaRecordSize = 313;
inline constexpr int AreaNameLength = 40;
inline constexpr int AreaNotesLength = 255;

struct TAreaFileRight {
    int UserID = -1;
    int Rights = 0;
    int Privilege = 0;
    bool operator==(const TAreaFileRight&) const = default;
};

struct TAreaFileNotify {
    int UserID = -1;
    int NotType = 0;
    bool operator==(const TAreaFileNotify&) const = default;
};

struct TAreaFileArea {
    QString Name;
    QString Notes;
    QDateTime DueDate;  // data::NoDate() for none
    int AreaTypeID = -1;
    int Contact = -1;
    std::vector<TAreaFileRight> Rights;
    std::vector<TAreaFileNotify> Notifies;
};

struct TAreaFile {
    int UserID = -1;
    QDateTime Saved;
    std::vector<TAreaFileArea> Areas;
};

// The file's bytes; the names of the areas whose notes were longer than the
// record holds go to notesCut (their notes are written cut).
QByteArray WriteAreaFile(const TAreaFile& file, QStringList* notesCut = nullptr);
// The whole file read before anything is made of it. A version other than 1
// raises "Érvénytelen a mentett állomány verziószáma (%d)"; a first tag other
// than 1, an unknown tag or an entry cut by the end "Hibás a feldolgozandó
// állomány szerkezete".
TAreaFile ReadAreaFile(const QByteArray& bytes);

// The areas (in this order) of the project with their rights and
// notifications, as the current user saves them now.
TAreaFile ReadProjectAreas(common::TKovaCom& com, const std::vector<int>& areaIds);
// The file's areas made under the project, with their rights and
// notifications, in one transaction: an error leaves none of them.
void InsertAreaFile(common::TKovaCom& com, int projectId, const TAreaFile& file);

// The default-area file the setting names; a relative name lies in the
// program's folder (beside kova.ini). Empty for an empty setting.
QString DefaultAreaFileName(const QString& setting);

// The file saved whole or not at all; its read or write failure raises
// EKovaException with the file's name.
void SaveAreaFile(const QString& fileName, const QByteArray& bytes);
QByteArray LoadAreaFileBytes(const QString& fileName);

}  // namespace kova::setup
