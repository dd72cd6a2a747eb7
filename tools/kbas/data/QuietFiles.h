// The record files' own error boxes kept quiet while a run may abort: the
// run says its failure once.
#pragma once

#include "base/records/TTopFile.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace kbas {

class TQuietFiles {
public:
    explicit TQuietFiles(std::initializer_list<TTopFile*> files)
    {
        for (TTopFile* file : files) {
            saved_.emplace_back(file, file->ErrorMsg);
            file->ErrorMsg = false;
        }
    }
    ~TQuietFiles()
    {
        for (const auto& [file, shown] : saved_)
            file->ErrorMsg = shown;
    }
    TQuietFiles(const TQuietFiles&) = delete;
    TQuietFiles& operator=(const TQuietFiles&) = delete;

private:
    std::vector<std::pair<TTopFile*, bool>> saved_;
};

} // namespace kbas
