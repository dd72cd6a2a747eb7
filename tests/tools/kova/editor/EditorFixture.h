// User 1 in session with the event editor's windows installed: a form of
// every field type on the event type "Hiba", which the area "Műhely" allows.
#pragma once

#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/tools/kova/common/KovaEventFixture.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kova::editor {
class TfrmNewReport;
}

class KovaEditorTest : public KovaEventTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The editors the openers showed, the newest last.
    static std::vector<kova::editor::TfrmNewReport*> Editors();
    // The editor the opener made.
    kova::editor::TfrmNewReport* NewestEditor(const std::function<void()>& open);
    kova::editor::TfrmNewReport* OpenNew(int projectId, int areaId);
    kova::editor::TfrmNewReport* OpenEdit(int reportId);
    // Type "Hiba" chosen, the subject and responsible given, every field
    // filled (the required ones too).
    void FillNew(kova::editor::TfrmNewReport* editor, const QString& subject, int assignId);
    static void ChooseType(kova::editor::TfrmNewReport* editor, int typeId);
    static void ChooseAssign(kova::editor::TfrmNewReport* editor, int userId);
    static void SetField(kova::editor::TfrmNewReport* editor, int fieldId, const QString& text);
    static QString FieldText(kova::editor::TfrmNewReport* editor, int fieldId);
    static void Trigger(kova::editor::TfrmNewReport* editor, const char* action);
    // Every KOVA table's rows as text, in ID order.
    QStringList StoreExport();

    int form_ = -1;
    int type_ = -1;
    int areaType_ = -1;
    int workshop_ = -1;  // the area "Műhely"
    // Field IDs by type 0 to 7.
    std::vector<int> fields_;
    TMessageBoxAnswerer boxes_;
};
