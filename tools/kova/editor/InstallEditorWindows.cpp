/*
 * Fills the service object's window callbacks with functions that create, prepare and show event
 * editors. All of them start from NewEditor, which sets the save relay, the lists and the mode in
 * that order; the ones for stored events go on through LoadedEditor. Editors that are shown free
 * themselves on closing, while the modal task editor is owned by its callback. The action, picker
 * and template installers run at the end, so one call sets up the whole group.
 */
#include "tools/kova/editor/InstallEditorWindows.h"

#include "base/core/CodePage.h"
#include "tools/kova/actions/InstallActionWindows.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/editor/TfrmNewReport.h"
#include "tools/kova/helpers/KovaRichTransfer.h"
#include "tools/kova/helpers/TfrmWorking.h"
#include "tools/kova/pickers/InstallPickerWindows.h"
#include "tools/kova/templates/InstallTemplateWindows.h"

#include <memory>

namespace kova::editor {

namespace {

// A new editor as every opener makes it: under the form owner, telling the
// services of each save, its lists ready.
TfrmNewReport* NewEditor(common::TKovaCom& com, bool newMode)
{
    auto* editor = new TfrmNewReport(com, com.FormOwner());
    editor->OnSaved = [&com](TfrmNewReport* saved, int projectId, bool wasNew, int reportId, int version) {
        com.RelayReportSaved(saved, projectId, wasNew, reportId, version);
    };
    // Setup comes before any value is set: the setters look their values up in the lists it fills.
    editor->Setup();
    editor->SetNewMode(newMode);
    return editor;
}

// An editor on the stored event; a failure to load raises, the editor freed.
TfrmNewReport* LoadedEditor(common::TKovaCom& com, int reportId)
{
    const helpers::TKovaWorking working(helpers::WorkingLoadingText);
    TfrmNewReport* editor = NewEditor(com, false);
    try {
        editor->LoadReport(reportId);
    } catch (...) {
        // The editor was not shown yet, so no close would free it.
        delete editor;
        throw;
    }
    return editor;
}

} // namespace

void InstallEditorWindows(common::TKovaCom& com)
{
    com.Windows.ShowNewReportEditor = [&com](const common::TKovaNewReport& values) {
        const helpers::TKovaWorking working(helpers::WorkingLoadingText);
        TfrmNewReport* editor = NewEditor(com, true);
        editor->SetProject(values.ProjectID);
        editor->SetArea(values.AreaID);
        // After SetArea on purpose: SetArea may put in the area's contact as responsible, an
        // AssignID given here replaces it, and -1 leaves it in place.
        if (values.AssignID != -1)
            editor->SetAssign(values.AssignID);
        editor->SetSubject(values.Subject);
        if (!values.RichNotes.isEmpty())
            editor->LoadNotes(ToCp1250(values.RichNotes));
        editor->SetMessageID(values.SourceMessageID);
        editor->show();
    };
    com.Windows.RunNewTaskReport = [&com](const common::TKovaNewReport& values, int taskId, const QString& notes,
                                          int& reportId) {
        // Declared outside the block so that the editor outlives the working window, which must be
        // gone before the modal run. ExecuteModal turns off deletion on close, which leaves this
        // pointer as the one owner.
        std::unique_ptr<TfrmNewReport> editor;
        {
            const helpers::TKovaWorking working(helpers::WorkingLoadingText);
            editor.reset(NewEditor(com, true));
            editor->SetProject(values.ProjectID);
            editor->SetArea(values.AreaID);
            if (values.AssignID != -1)
                editor->SetAssign(values.AssignID);
            editor->SetSubject(values.Subject);
            editor->SetNotesText(notes);
            editor->SetTaskID(taskId);
        }
        return editor->ExecuteModal(reportId);
    };
    com.Windows.EditReport = [&com](int reportId) { LoadedEditor(com, reportId)->show(); };
    com.Windows.EditReportOnPage = [&com](int reportId, int page) {
        TfrmNewReport* editor = LoadedEditor(com, reportId);
        // Pages 0 and 1 are two lists on the same tab and differ in the focus. Another number
        // leaves the first tab, which the load has selected.
        switch (page) {
        case 0:
            editor->ShowFilesPage();
            break;
        case 1:
            editor->ShowLinksPage();
            break;
        case 2:
            editor->ShowNotifyPage();
            break;
        }
        editor->show();
    };
    com.Windows.ShowTemplateEditor = [&com](const QString& templateName, int projectId) {
        TfrmNewReport* editor = NewEditor(com, true);
        try {
            editor->ApplyTemplate(templateName);
        } catch (...) {
            delete editor;
            throw;
        }
        // The template's own project wins. With project 3 in the template and projectId 7 the
        // editor stays on 3; with none in the template it takes 7.
        if (editor->ProjectID() < 0 && projectId >= 0)
            editor->SetProject(projectId);
        editor->show();
    };
    actions::InstallActionWindows(com);
    pickers::InstallPickerWindows(com);
    templates::InstallTemplateWindows(com);
}

} // namespace kova::editor
