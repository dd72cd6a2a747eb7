// The verbs the system performs on whole record files. Record files live as
// tables in their folder's store, so nothing may touch them with file-system
// calls: whoever checks, copies, deletes, zips or backs up a record file
// uses these. A record file is named by its path, folder and file name
// ("…/Null/BIZFEJ.BDT"; '/' or '\'; the name in any case). Every function
// answers the engine's status: 0, 11 bad name, 12 not found, 59 exists,
// 85 open in this process or locked by another, ...
#pragma once

#include "engine/FileSpec.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

bool RecordFileExists(const std::string& path);

// A new file at `path` with the definition (and owner) of the template,
// replacing one that exists; with rows, the template's records come along
// with their positions.
int16_t CreateFromTemplate(const std::string& templatePath, const std::string& path, bool withRows = false);
// As CreateFromTemplate for a file about to be filled record by record: its
// keys that allow duplicates are made by BuildKeys once it is filled (built
// over the records, they cost less than their inserts). Its unique keys are
// there from the start, so that an insert of a duplicate is refused.
int16_t CreateForFill(const std::string& templatePath, const std::string& path);
// Makes the keys of the file's definition that its store lacks.
int16_t BuildKeys(const std::string& path);
int16_t CopyRecordFile(const std::string& from, const std::string& to);
// Within a folder or into another one; 59 when `to` exists.
int16_t RenameRecordFile(const std::string& from, const std::string& to);
int16_t DeleteRecordFile(const std::string& path);
// Puts `replacement` in the place of the record file at `path` in one step
// of their store, so that a failure or a kill leaves both as they were: the
// original takes the name `backup` (dropped when `backup` is empty) and the
// replacement its name (just that when there is no original). All three in
// one folder (11 otherwise); 12 without the replacement, 59 when the backup
// exists, 85 while another process or another handle has one of them open.
// This process's exclusive open of `path` is taken over and ends with the
// verb, so that nobody may slip in between the caller's last read and the
// swap. Not inside a transaction (37).
int16_t ReplaceRecordFiles(const std::string& path, const std::string& replacement, const std::string& backup);
// Several such replacements of one folder in one step of its store: a
// refusal of any, a failure or a kill leaves every file as it was. Each
// name appears once among all of them (11 otherwise).
struct RecordFileSwap {
    std::string path, replacement, backup;
};
int16_t ReplaceRecordFiles(const std::vector<RecordFileSwap>& swaps);
// Upper-case names of the record files of a folder matching a "??" and "*" pattern.
int16_t ListRecordFiles(const std::string& folder, const std::string& pattern, std::vector<std::string>& names);

// A standalone file holding one record file (for zip packages and backups).
// Export replaces `file`; import replaces the record file at `path`.
// Neither runs inside a transaction (37).
int16_t ExportRecordFile(const std::string& path, const std::string& file);
int16_t ImportRecordFile(const std::string& file, const std::string& path);
// Exports each record file of `paths` to the standalone file of the same
// index in `files`, all as they stood at one moment: they are first copied
// in one read transaction into a private store in the folder "#snapshot"
// beside the first file, which is removed at the end. The folder of the
// files must be this process's own (a temporary folder). Not inside a
// transaction (37); 1 when the two lists differ in length.
int16_t ExportRecordFiles(const std::vector<std::string>& paths, const std::vector<std::string>& files);

// Whether two record files (of any backends) have the same definition and
// owner and the same records at the same positions with the same bytes;
// 0 and the number of records when they do, 2 with where they part in
// `difference` when they do not.
int16_t CompareRecordFiles(const std::string& a, const std::string& b, long& records, std::string& difference);

// Store integrity and every record against its definition (length, key
// images); 0 when sound, 2 with the findings in `problems` otherwise.
int16_t CheckRecordFile(const std::string& path, std::vector<std::string>& problems);
int16_t CheckFolder(const std::string& folder, std::vector<std::string>& problems);

// Gives the record file the keys of `spec` it lacks: those a later version
// of its table added, which the file holds without segments or not at all.
// Its definition must otherwise be that of `spec`. The records keep their
// bytes and positions, the file its owner; the whole change is one step of
// its store, so a failure leaves the file as it was. 0 when done (`added`)
// or when no key was missing, 1 when the definitions differ otherwise, 85
// while any process has the file open.
int16_t AddMissingKeys(const std::string& path, const FileSpec& spec, bool& added);

// How long a store that another process is writing is waited for before
// the lock status (85). The default is three seconds.
void SetBusyTimeout(int milliseconds);

} // namespace engine
