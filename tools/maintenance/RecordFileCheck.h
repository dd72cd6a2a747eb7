// bdtcheck's record-file check: every table of the dictionary file against
// the company year's file, a missing file made from its empty template, a
// mismatching empty one replaced by it, one lacking only later keys given
// them, and one with records rebuilt on a copy (RewriteRecordFile) when
// copy repair is allowed.
#pragma once

#include "engine/FileSpec.h"
#include "tools/maintenance/TMaintenanceForm.h"

#include <QSet>
#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace maintenance {

// One table as the dictionary file describes it.
struct TDictTable {
    QString fileName;  // "BIZFEJ.BDT"
    engine::FileSpec spec;
    bool perYear = false;
    int checkClass = 0;
};

// The tables of a dictionary file of 10089-byte entries; false when it
// cannot be read whole.
bool ReadDictionaryTables(const QString& file, std::vector<TDictTable>& tables);

// A path as the engine takes it.
std::string NativePath(const QString& path);

// folder + "/" + the file name, the year before the file name's extension.
QString YearFilePath(const QString& folder, const QString& fileName, const QString& year);

struct TCheckOptions {
    QString templateFolder;  // the empty tables
    bool copyRepair = false;
    bool alwaysCopy = false;
};

class TRecordFileCheck {
public:
    using TLog = std::function<void(const QString& text, TMark mark)>;
    TRecordFileCheck(std::vector<TDictTable> tables, TCheckOptions options, TLog log,
                     std::function<void(const QString& path)> held);
    // Every table of class `pass` in the folder for the year ("" for none).
    void CheckRecordFiles(const QString& folder, const QString& year, int pass);
    // Set by every red row.
    bool Unrepaired() const { return unrepaired_; }
    // The payroll kind's scope folders take their templates from a folder of their own.
    void SetTemplateFolder(const QString& folder) { options_.templateFolder = folder; }
    QString TemplateFolder() const { return options_.templateFolder; }

private:
    // 0 when compared, 12 when the file is missing (no row), otherwise the
    // status of a failure it logged.
    int16_t CompareFileSpec(const QString& path, const engine::FileSpec& expected, bool& mismatch,
                            engine::FileSpec& found, long& records);
    // makeMissing: a missing file is made from its template first.
    void CheckOne(const QString& path, const TDictTable& table, bool makeMissing);
    bool CopyTemplateFile(const QString& templatePath, const QString& path, const char* done);
    void RepairByCopy(const QString& path, const QString& templatePath, const engine::FileSpec& found,
                      const engine::FileSpec& expected);
    void Red(const QString& text);

    std::vector<TDictTable> tables_;
    TCheckOptions options_;
    TLog log_;
    std::function<void(const QString&)> held_;
    bool unrepaired_ = false;
    bool folderSound_ = false;
    QSet<QString> soundFolders_;
};

} // namespace maintenance
