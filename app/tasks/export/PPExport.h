// The word-processor documents of the task manager: the project export (a
// title page, a contents field, a numbered heading and a data table for each
// exported task, page numbers) and the acceptance certificate (a copy of the
// user's .docx template with one task's values and its project's name). Each
// document is built in memory by a worker under the task manager's progress
// form and saved only when the job completed, through a file beside the
// target that replaces it: a stopped or failed job leaves the former file.
#pragma once

#include "app/tasks/data/TPPCom.h"
#include "base/containers/TXThread.h"
#include "base/report/TWordDocument.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TMemTable;

namespace tasks {

struct TExportSettings {
    QString FileName;
    QString NormalStyle = QStringLiteral("Normál");
    QString HeadingBase = QStringLiteral("Címsor");
    bool ShowDescription = true;
    bool ShowNotes = false;
};

class TExportThread : public TXThread {
public:
    // An empty selection exports every live task at its depth.
    TExportThread(TPPCom& com, int32_t treeId, const TExportSettings& settings, std::vector<int32_t> taskIds);
    ~TExportThread() override;

    bool Completed = false;

protected:
    void DoWork() override;

private:
    bool Stopped() const { return Terminated() || Cancelled(); }
    void WalkTasks(int32_t parentId, int depth, const QString& path);
    void WriteTask(const schema::PPNODE_Record& task, int depth);
    TWordDocument::TCell NotesCell(int32_t taskId);
    void WriteTitlePage();

    TPPCom& com_;
    int32_t treeId_;
    TExportSettings settings_;
    std::vector<int32_t> taskIds_;  // sorted
    std::unique_ptr<TMemTable> table_;
    TWordDocument document_;
};

class TExportTaskThread : public TXThread {
public:
    // The template already opened and checked by TKXRTExport.
    TExportTaskThread(TPPCom& com, int32_t taskId, const QString& fileName, TWordDocument document);

    bool Completed = false;

protected:
    void DoWork() override;

private:
    TPPCom& com_;
    int32_t taskId_;
    QString fileName_;
    TWordDocument document_;
};

class TKXRTExport {
public:
    int32_t ProjectID = -1;
    int32_t TaskID = -1;
    QString TemplateName;
    TExportSettings Settings;

    // True when the document was written whole.
    bool ExportProject(const std::vector<int32_t>& taskIds);
    // A .doc template or output, or a template whose first table has fewer
    // than 4 columns or 4 rows, is refused naming the file before any job.
    bool ExportAcceptance();
};

// Refuses an empty file name, and one of the old .doc format naming it.
void RefuseOldWordFile(const QString& fileName);

} // namespace tasks
