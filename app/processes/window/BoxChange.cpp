/*
 * Works on a fresh copy from PROFEJ, found by the azon of the node's record, and touches the node
 * only after SaveBox has returned.
 */
#include "app/processes/window/BoxChange.h"

#include "app/processes/ProcessTree.h"
#include "app/processes/window/TPrmBoxes.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/records/TTopFile.h"

#include <QTreeWidgetItem>
#include <QVariant>

namespace processes {
namespace {

constexpr int kRecordNotFound = 4;

} // namespace

std::optional<schema::PROFEJ_Record> ChangeStoredBox(TTopFile* profej, QTreeWidgetItem* node,
                                                     const std::function<void(schema::PROFEJ_Record&)>& change)
{
    schema::PROFEJ_Record shown{};
    // A node that yields no record ends here with no message box, unlike the failures below.
    if (!NodeRecord(node, shown))
        return std::nullopt;
    schema::PROFEJ_Record stored{};
    try {
        // A box another workstation deleted is not made again.
        if (!FindProcess(profej, shown.azon, stored))
            throw EBorvikaException(TTopFile::StatusText(kRecordNotFound));
        // If change raises, SaveBox is skipped: nothing is written and the node keeps the record
        // it had.
        change(stored);
        SaveBox(profej, stored);
    } catch (const Exception& error) {
        PrfStd().MessageBox(error.Message(), mtError, mbOK, 0);
        return std::nullopt;
    }
    node->setData(0, Qt::UserRole, QVariant::fromValue(TPrmAdat{stored}));
    return stored;
}

} // namespace processes
