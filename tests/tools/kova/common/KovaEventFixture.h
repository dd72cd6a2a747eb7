// User 1 in session over KOVA's store with a project "Iroda", its area
// "Szerviz" and an event there, and the action dialogs as a test answers
// them: the KOVA windows that fill these interfaces come later.
#pragma once

#include "tests/tools/kova/common/KovaComFixture.h"
#include "tools/kova/common/KovaActions.h"

#include <QString>
#include <QStringList>

#include <optional>

// Records what the services asked of it; OK with the answer set, else
// cancelled.
class TScriptedActionDialog : public kova::common::TKovaActionDialog {
public:
    void SetActionKind(int kind) override { Kind = kind; }
    void SetReport(int reportId) override { ReportID = reportId; }
    void SetPrefillText(const QString& text) override { Prefill = text; }
    bool Execute() override
    {
        ++Shown;
        ShownPrefill = Prefill;
        Prefill.clear();
        return Answered.has_value();
    }
    // Cancelled unless told otherwise: a save that failed is not retried.
    bool Reopen() override
    {
        ++Reopened;
        return false;
    }
    kova::common::TReportActionInput Answer() const override { return *Answered; }

    int Reopened = 0;
    int Kind = 0;
    int ReportID = -1;
    QString Prefill;
    QString ShownPrefill;
    int Shown = 0;
    std::optional<kova::common::TReportActionInput> Answered;
};

class TScriptedMessageDialog : public kova::common::TKovaMessageActionDialog {
public:
    void SetSubject(const QString& subject) override { Subject = subject; }
    void SetAssign(int userId) override { Assign = userId; }
    void SetAssignMode(bool canChange) override { CanChange = canChange; }
    bool Execute() override
    {
        ++Shown;
        return Answered.has_value();
    }
    kova::common::TMessageActionInput Answer() const override { return *Answered; }

    QString Subject;
    int Assign = -1;
    bool CanChange = false;
    int Shown = 0;
    std::optional<kova::common::TMessageActionInput> Answered;
};

class KovaEventTest : public KovaComTest {
protected:
    void SetUp() override;

    // A new event in the area (the fixture's when -1): created by user 1
    // with the responsible, its first version current.
    int NewReport(const QString& subject, int assignId = 2, int areaId = -1);
    // The version's kind, minutes, responsible and level.
    struct TVersionRow {
        int ActType = 0;
        int Minute = 0;
        int AssignID = -1;
        int Level = 0;
        QString Notes;
    };
    TVersionRow Version(int reportId, int versionId);
    int Int(const QString& sql, const std::vector<int>& values);

    int project_ = -1;
    int area_ = -1;
    int report_ = -1;
    TScriptedActionDialog actionDialog_;
    TScriptedMessageDialog messageDialog_;
};
