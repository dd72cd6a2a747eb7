// Every rewrite of a record file by the maintenance tools: the file is held
// exclusively from the first read to the swap, its records go into a fresh
// copy "NAME.~NEW" of a template (committed every 20 000 records; its keys
// that allow duplicates built once it holds them all), and only
// a copy that took every record takes the file's place, the original kept as
// "NAME.~00" (the first free of 00-99, then 100). A kill at any point leaves the file as it was; the
// leftover copy goes at the next rewrite.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace maintenance {

// Makes the copy's record from the original's bytes in place; false refuses
// the record, which counts as failed.
using TRecordMap = std::function<bool(std::vector<uint8_t>& record)>;

struct TRewriteResult {
    enum class Step { Done, Open, Template, Read, Write, Count, Replace };
    Step step = Step::Done;
    int16_t status = 0;  // the engine's status of the failed step; 85 another program holds the file
    long copied = 0;
    long failed = 0;
    std::string backup;  // the original's name once the copy took its place
    bool Ok() const { return step == Step::Done; }
};

std::string RewriteCopyName(const std::string& path);
// The first free backup name of `path`: without its extension, ".~00" to ".~99", else ".~100".
std::string FreeBackupName(const std::string& path);

// `templatePath` gives the copy's definition (the file itself when empty);
// `progress` hears the copied count after every 1000th record; `backup`
// names the original's backup instead of the first free one.
TRewriteResult RewriteRecordFile(const std::string& path, const std::string& templatePath, const TRecordMap& map,
                                 const std::function<void(long copied)>& progress = {},
                                 const std::string& backup = {});

} // namespace maintenance
