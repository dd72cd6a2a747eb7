/*
 * Copies each record file of a folder tree to the same relative folder under a second root and
 * compares each copy with its source before the next file starts. The work goes in passes: list
 * the source folders, refuse a target that already holds record files in them, then copy and
 * compare. One status runs through the whole copy pass, so the first failure ends it and the list
 * of copies made so far is deleted again.
 */
#include "engine/CopyInstallation.h"

#include "engine/InstallationBackend.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"

#include <filesystem>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Deletes by path what the copy pass noted. The results are ignored, since the caller already
// returns the failure that led here.
void RemoveCopies(const std::vector<std::string>& copied) {
    for (const std::string& path : copied)
        DeleteRecordFile(path);
}

} // namespace

int CopyInstallation(const std::string& fromRoot, const std::string& toRoot, std::string& report) {
    std::error_code error;
    if (!fs::is_directory(fromRoot, error) || !fs::is_directory(toRoot, error)) {
        report = "Nem létező mappa: " + (fs::is_directory(fromRoot, error) ? toRoot : fromRoot);
        return status::kFileNotFound;
    }
    NameInstallationRoot(fromRoot);
    NameInstallationRoot(toRoot);
    // The empty entry stands for the root itself, because the recursive walk yields only what lies
    // below it.
    std::vector<std::string> folders{""};
    for (auto it = fs::recursive_directory_iterator(fromRoot, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error))
        if (it->is_directory(error))
            folders.push_back(fs::relative(it->path(), fromRoot, error).string());
    // The target must hold no record file: a failed copy then leaves it empty.
    for (const std::string& folder : folders) {
        std::vector<std::string> names;
        const fs::path target = fs::path(toRoot) / folder;
        if (fs::is_directory(target, error) && ListRecordFiles(target.string(), "*", names) == status::kOk &&
            !names.empty()) {
            report = "A cél már tartalmaz adatállományokat: " + target.string();
            return status::kFileExists;
        }
    }
    std::vector<std::string> copied;
    long files = 0, records = 0;
    for (const std::string& folder : folders) {
        const fs::path source = fs::path(fromRoot) / folder, target = fs::path(toRoot) / folder;
        std::vector<std::string> names;
        int16_t result = ListRecordFiles(source.string(), "*", names);
        // A target folder is made only for a source folder that holds record files, so empty ones
        // are not carried over.
        if (result == status::kOk && !names.empty())
            fs::create_directories(target, error);
        for (const std::string& name : names) {
            if (result != status::kOk)
                break;
            const std::string from = (source / name).string(), to = (target / name).string();
            result = CopyRecordFile(from, to);
            // Noted before the comparison, so that a copy that turns out to differ is removed with
            // the others.
            if (result == status::kOk)
                copied.push_back(to);
            long same = 0;
            std::string difference;
            if (result == status::kOk &&
                (result = CompareRecordFiles(from, to, same, difference)) != status::kOk) {
                report = "A másolat eltér az eredetitől: " + to + " (" + difference + ", " + std::to_string(result) + ")";
            } else if (result != status::kOk) {
                report = "Az állomány nem másolható: " + from + " (" + std::to_string(result) + ")";
            }
            ++files;
            records += same;
        }
        if (result != status::kOk) {
            // A failed copy or comparison has set its own reason above, so an empty report here
            // means that listing the folder failed.
            if (report.empty())
                report = "A mappa nem olvasható: " + source.string() + " (" + std::to_string(result) + ")";
            RemoveCopies(copied);
            return result;
        }
    }
    report = "Átmásolva: " + std::to_string(files) + " adatállomány, " + std::to_string(records) + " rekord.";
    return status::kOk;
}

} // namespace engine
