// The code the job-number tree (the post-calculation units of UTKALK)
// assigns to an article for a job number and a site: the cost movement
// code of the on-line cost posting and of the cost allocations.
#pragma once

#include <QByteArray>

#include <cstdint>

class TTopFile;

namespace schema {
struct CTORZS_Record;
}

namespace vouchers {

// The result code (agkltg) of the first unit of the site (node; blank when
// empty) whose job number matches the pattern ("*" and "_" stand for one
// character; a blank pattern matches every job number), tried for the
// article, then its groups 1, 2 and 3, then the general entry of eight
// blanks, each first with the kind and then with kind 0. A pattern that
// finds nothing is tried again as blank. 0 when none is found.
uint16_t FindArticleMuszam(const QByteArray& node, const QByteArray& pattern, const schema::CTORZS_Record& article,
                           TTopFile* utkalk, uint16_t kind);

} // namespace vouchers
