// The area, event and message types that nearly every KOVA row names, kept in
// memory after their first use, and the maintenance of their three tables and
// of the event types an area type allows. A type's image is an IMAGES ID; its
// icon position comes from the image pairs, or the kind's default icon when
// the type has none.
//
// The window thread and KOVA's worker threads read the caches at once: a
// cache fills under the caches' lock and hands out copies. After a change of
// a type table the maintenance window resets that cache, so that its next use
// reads it again.
#pragma once

#include "base/helpers/ListHelpers.h"
#include "tools/kova/data/TKovaQuery.h"

#include <QMetaType>
#include <QString>

#include <mutex>
#include <optional>
#include <vector>

namespace kova::data {

class TKovaDM;
class TKovaImages;

struct TAreaType {
    int ID = -1;
    QString Caption;
    int ImgIndex = -1;
};

struct TReportType {
    int ID = -1;
    QString Name;
    int ImgIndex = -1;
    int FormID = -1;
    int WType = 0;  // work time with its events: 0 not required, 1 advised, 2 required
};

struct TMessageType {
    int ID = -1;
    QString Caption;
    int ImgIndex = -1;
};

// One row of GetReportType.
struct TReportTypeRecord {
    QString Name;
    QString Notes;
    int ImgIndex = -1;
    int FormID = -1;
    int WType = 0;
};

// The text every type list shows first and every lookup gives for no type.
inline const QString NoneCaption = QStringLiteral("(Nincs)");

class TKovaTypeCaches {
public:
    TKovaTypeCaches(TKovaDM& dm, TKovaImages& images, std::mutex& cacheLock);

    // Area types, sorted by caption.
    std::vector<TAreaType> AreaTypes();
    void ResetAreaTypes();
    int AreaTypeIndex(int typeId);
    int GetAreaTypeImageID(int typeId);
    int GetAreaTypeImageIndex(int typeId);
    // "(Nincs)" for 0 or less; raises "Nem található a(z) %d kódú
    // területtípus rekord." for an absent type.
    QString GetAreaTypeName(int typeId);
    // "(Nincs)" (-1), then every type from the table with its ID.
    void FillAreaTypes(TStringObjects& list);
    KovaQueryPtr OpenAreaTypeList();
    KovaQueryPtr OpenAreaTypesWithNotes();
    int InsertAreaType(const QString& caption, const QString& notes, int imageId);
    void UpdateAreaType(int typeId, const QString& caption, const QString& notes, int imageId);
    // Its areas are left without a type (-1), then the type goes.
    void DeleteAreaType(int typeId);

    // Event types, in the order of their names.
    std::vector<TReportType> ReportTypes();
    void ResetReportTypes();
    int ReportTypeIndex(int typeId);
    int GetReportTypeImageID(int typeId);
    int GetReportTypeImageIndex(int typeId);
    // "(Nincs)" for -1 and for an absent type.
    QString GetReportTypeName(int typeId);
    int GetReportTypeFormID(int typeId);
    int GetReportTypeWType(int typeId);
    // "(Nincs)" (a type of ID -1), then the cached types.
    void FillReportTypes(TStringObjects& list);
    // Raises "Nem található a(z) %d kódú eseménytípus rekord." for an absent
    // type.
    TReportTypeRecord GetReportType(int typeId);
    QString GetReportTypeNameChecked(int typeId);
    KovaQueryPtr OpenReportTypeList();
    KovaQueryPtr OpenReportTypesWithForms();
    int InsertReportType(const QString& name, const QString& notes, int imageId, int formId, int workTimeRule);
    void UpdateReportType(int typeId, const QString& name, const QString& notes, int imageId, int formId,
                          int workTimeRule);
    void SetReportTypeForm(int typeId, int formId);
    // The type goes, then its events are left without a type (-1).
    void DeleteReportType(int typeId);

    // The event types an area type allows (ARREPTYP names types on both
    // sides). The whole assignment is saved by ClearAreaTypeReportTypes and
    // one AddAreaTypeReportType per pair inside the caller's transaction.
    KovaQueryPtr OpenAreaTypeReportTypes(int areaTypeId);
    // "(Nincs)" (a type of ID -1), then the allowed types in name order.
    void FillAreaReportTypes(int areaTypeId, TStringObjects& list);
    // Whether the area's type allows the event type.
    bool IsReportTypeAllowed(int areaId, int reportTypeId);
    KovaQueryPtr OpenAreaTypeReportTypeLinks();
    void ClearAreaTypeReportTypes();
    void AddAreaTypeReportType(int areaTypeId, int reportTypeId);

    // Message types, in the order the store returns them; read once (none
    // too) until reset, which an insert does itself.
    std::vector<TMessageType> MessageTypes();
    void ResetMessageTypes();
    int MsgTypeIndex(int typeId);
    int GetMsgTypeImageID(int typeId);
    int GetMsgTypeImageIndex(int typeId);
    // The caption, "(Nincs)" for an absent type.
    QString GetMsgTypeName(int typeId);
    void FillMessageTypes(TStringObjects& list);
    int InsertMessageType(const QString& caption, int imageId);

private:
    // Each fills its cache when empty; the lock is held.
    const std::vector<TAreaType>& AreaTypesLocked();
    const std::vector<TReportType>& ReportTypesLocked();
    const std::vector<TMessageType>& MessageTypesLocked();
    std::optional<TAreaType> FindAreaType(int typeId);
    std::optional<TReportType> FindReportType(int typeId);
    std::optional<TMessageType> FindMessageType(int typeId);

    TKovaDM& dm_;
    TKovaImages& images_;
    std::mutex& lock_;
    std::vector<TAreaType> areaTypes_;
    std::vector<TReportType> reportTypes_;
    std::vector<TMessageType> messageTypes_;
    // Read once even when a table is empty, so that a lookup does not read it
    // again on every row.
    bool areaTypesRead_ = false;
    bool reportTypesRead_ = false;
    bool messageTypesRead_ = false;
};

} // namespace kova::data

Q_DECLARE_METATYPE(kova::data::TAreaType)
Q_DECLARE_METATYPE(kova::data::TReportType)
Q_DECLARE_METATYPE(kova::data::TMessageType)
