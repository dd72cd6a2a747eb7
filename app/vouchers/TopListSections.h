// The lists of the partner top lists, kept in the PARAM sections
// "[PTOPLISTA 1]" (revenue accounts), "[PTOPLISTA 2]" (cost accounts) and
// "[PTOPLISTA 3]" (movement codes): one entry a line, the text before a "|"
// comment. A line that gives no entry is left out and handed back, so that
// the caller names it once instead of every run passing it over unseen.
#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <cstdint>

class TTopFile;

namespace vouchers {

// The section's name as the PARAM file's reader knows it: "PTOPLISTA " + tag.
QString TopListSection(int tag);

// The accounts of the section, 8 characters blank-padded, in file order; a
// line that is no account of szamla (key 0) goes into skipped.
QList<QByteArray> LoadAccountPrefixList(int tag, TTopFile& szamla, QStringList& skipped);
// The movement codes of the section in file order; a line that is no
// number of 0 to 65535 goes into skipped.
QList<uint16_t> LoadMovementCodeList(int tag, QStringList& skipped);

} // namespace vouchers
