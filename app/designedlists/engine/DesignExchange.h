// The exchange file of designed lists: the list headers, their workbooks
// and, when asked, their templates with the cell parameters, one list after
// the other (little-endian, no gaps):
//   count (4, written last), version (4: 2), templates flag (1);
//   per list: the LISFEJ record (156), the workbook's length (4) and image;
//   with templates: per template tag 1 (4) and the LISTMP record (200), per
//   cell tag 2 (4), the LISTET fixed part (168), the text's length (4) and
//   the text, then tag 4; after the list's last template tag 3.
// Version 1 carries the cell fixed part alone. Every length read is bounded
// by what the file still holds (a text also by kMaxGeneralText), so a
// damaged file is told, never read out of line.
#pragma once

#include "app/designedlists/engine/TDM.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace designedlists {

constexpr int32_t kExchangeVersion = 2;

// What the file work asks of its caller: the workbook work runs where the
// workbook may be used (the window thread), the progress and the stop test
// come from the worker that runs it. Unset members do nothing.
struct TExchangeHooks {
    std::function<void(const std::function<void()>&)> OnWindowThread;
    std::function<bool()> Stopped;
    std::function<void(int percent, const QString& action)> Progress;
};

struct TExportItem {
    QString Caption;
    int32_t ListId = 0;
    bool Ticked = false;
};

// Writes the ticked items' lists into the file at path (replaced); a list
// that fails is taken out of the file again and named in messages
// ("Hiba a(z) %s lista exportálása közben"). Returns the lists written.
int WriteExchangeFile(TDM& dm, const std::vector<TExportItem>& items, const QString& path, bool withTemplates,
                      const TExchangeHooks& hooks, QStringList& messages);

// Reads the file at path into the store: a list whose id is taken gets the
// next one, every list a new workbook file, a colliding name its first 35
// characters and a number; templates only with withTemplates. Each list is
// stored in one transaction; the first that fails stops the import with its
// message ("Hiba az import közben (%s)"), the lists before it stay. Returns
// the lists imported.
int ReadExchangeFile(TDM& dm, const QString& path, bool withTemplates, const TExchangeHooks& hooks,
                     QStringList& messages);

// name while exists() refuses it, else its first 35 characters followed by
// 2, 3, ... up to 99999.
QString UniqueExchangeName(const QString& name, const std::function<bool(const QString&)>& exists);

} // namespace designedlists
