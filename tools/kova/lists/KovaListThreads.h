// The list generator's workers, one per list kind: each builds its kind's
// statement, runs it on its own thread's statements and writes the rows
// into a list sheet: the heading row, with a grouping a group row, the
// heading and the group's rows after an empty row, per-row counts of the
// events by status or the events' form values read first. The sheet is
// written on the window thread, a batch of rows a call.
#pragma once

#include "tools/kova/controls/TXThread.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace kova::common {
class TKovaListSheet;
}

namespace kova::data {
class TKovaCaches;
class TKovaDM;
class TKovaQuery;
}

namespace kova::lists {

// Sheet styles of a list: the heading and a group's row.
enum TListStyle { HeadingStyle = 1, GroupStyle = 3 };
// Rows written to the sheet per call on the window thread.
constexpr int SheetBatchRows = 200;

class TListThread : public kova::TXThread {
    Q_OBJECT
public:
    explicit TListThread(kova::TfrmKovaThread* progress);

    QString Title;
    data::TKovaDM* KovaDM = nullptr;
    data::TKovaCaches* Caches = nullptr;
    common::TKovaListSheet* Book = nullptr;
    QStringList Captions;
    std::vector<uint8_t> Visible;
    std::vector<int32_t> Widths;
    int32_t GroupIndex = 0;
    int32_t SortIndex = 0;
    bool FixWidths = false;

    // The kind's statement for the grouping and ordering.
    virtual QString BuildSQL() const = 0;
    // Whether the column goes to the sheet: within the captions, not the
    // column the kind groups by, and its flag set.
    virtual bool ColumnShown(int column) const = 0;

protected:
    void Work() override;
    // What the kind reads before the rows.
    virtual void Prepare() {}
    virtual QString ColumnText(const data::TKovaQuery& row, int column) = 0;
    virtual QString GroupText(const data::TKovaQuery& row) = 0;
    virtual bool AcceptRow(const data::TKovaQuery&) { return true; }

    // The flag of the column; "Érvénytelen index" outside the flags.
    bool IsColumnVisible(int column) const;
    bool WithinCaptions(int column) const { return column >= 0 && column < Captions.size(); }
    // A user column: "(Nincs)" for -1, "#<id>" for a user no longer known.
    QString UserText(int userId) const;
    // The table names with the store's schema and the partner view.
    QString PartnerView() const;
    void SetQueryAction(const QString& action, int row);

private:
    struct TSheetOp {
        enum Kind { Cell, NextRow, FormattedRow, Width, Active } kind;
        int a = 0;
        int b = 0;
        int c = 0;
        QString text;
    };

    void WriteHeadingRow();
    void WriteRow(const data::TKovaQuery& row);
    void Flush();

    int shownCount_ = 0;
    QString lastGroup_;
    int batchRows_ = 0;
    std::vector<TSheetOp> ops_;
};

// The counts of events by (object, status) of the project, area and type
// lists.
class TProjectAreaThread : public TListThread {
    Q_OBJECT
public:
    using TListThread::TListThread;

    struct TStatusCount {
        int32_t ID = 0;
        uint8_t Status = 0;
        int32_t Count = 0;
    };
    // The events of the object whose status is in the set.
    int CountOf(int id, std::initializer_list<int> statuses) const;

protected:
    void Prepare() override;
    virtual const char* CountsStatement() const = 0;
    // The counts of active (0, 4, 5), resolved (3) and closed (2) events.
    QString CountColumn(int id, int which) const;

    std::vector<TStatusCount> StatusCounts;
};

class TProjectThread : public TProjectAreaThread {
    Q_OBJECT
public:
    using TProjectAreaThread::TProjectAreaThread;
    QString BuildSQL() const override;
    bool ColumnShown(int column) const override;

protected:
    const char* CountsStatement() const override;
    QString ColumnText(const data::TKovaQuery& row, int column) override;
    QString GroupText(const data::TKovaQuery& row) override;
};

class TAreaThread : public TProjectAreaThread {
    Q_OBJECT
public:
    using TProjectAreaThread::TProjectAreaThread;
    QString BuildSQL() const override;
    bool ColumnShown(int column) const override;

protected:
    const char* CountsStatement() const override;
    QString ColumnText(const data::TKovaQuery& row, int column) override;
    QString GroupText(const data::TKovaQuery& row) override;
};

class TReportTypeThread : public TProjectAreaThread {
    Q_OBJECT
public:
    using TProjectAreaThread::TProjectAreaThread;
    QString BuildSQL() const override;
    bool ColumnShown(int column) const override;

protected:
    const char* CountsStatement() const override;
    QString ColumnText(const data::TKovaQuery& row, int column) override;
    QString GroupText(const data::TKovaQuery& row) override;
};

class TAreaTypeThread : public TProjectAreaThread {
    Q_OBJECT
public:
    using TProjectAreaThread::TProjectAreaThread;
    QString BuildSQL() const override;
    bool ColumnShown(int column) const override;

protected:
    const char* CountsStatement() const override;
    QString ColumnText(const data::TKovaQuery& row, int column) override;
    QString GroupText(const data::TKovaQuery&) override { return {}; }
};

// Event lists; columns past the 15 fixed ones are form fields by caption.
class TReportThread : public TListThread {
    Q_OBJECT
public:
    using TListThread::TListThread;
    static constexpr int FixedColumns = 15;

    struct TFieldValue {
        int32_t ReportID = 0;
        QString Caption;
        uint8_t Type = 0;
        int32_t IntValue = 0;
        double FloatValue = 0;
        QDateTime DateValue;
        QString TextValue;
    };

    QString BuildSQL() const override;
    bool ColumnShown(int column) const override;
    // The event's value of the field caption as the cell shows it.
    QString FieldText(int reportId, const QString& caption) const;

protected:
    void Prepare() override;
    QString ColumnText(const data::TKovaQuery& row, int column) override;
    QString GroupText(const data::TKovaQuery& row) override;

    std::vector<TFieldValue> FieldValues;
};

// The thread of a list kind (0 project ... 4 area type); a user list or any
// other kind raises "Érvénytelen listatípus".
TListThread* NewListThread(int kind, kova::TfrmKovaThread* progress);

}  // namespace kova::lists
