/*
 * Builds the demo's attachment stores from a tab-separated list, read from top to bottom. A
 * "folder" row picks the target folder, a "store" row makes a store there and writes its name into
 * the item's record, and every other row adds one file to a store made earlier. The order of the
 * rows therefore matters: folder, store, then the store's files. The settings point at the demo
 * company for the whole run, because the kept names are relative to its data folder.
 */
#include "app/startup/DemoStores.h"

#include "app/processes/ProcessTree.h"
#include "app/processes/rules/ItemRecords.h"
#include "app/processes/store/TBORVIKASFSManager.h"
#include "app/records/users/TUsersNames.h"
#include "app/startup/DemoSeed.h"
#include "app/vouchers/ProcessFiling.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "base/settings/InstallationNo.h"
#include "base/sfs/TllSFS.h"
#include "base/sfsview/TfrmSFSManager.h"
#include "base/tables/TTopMan.h"
#include "schema/records/PROFEJ.h"

#include <QDir>
#include <QFile>

#include <map>
#include <memory>

namespace {

// The demo's stores are the demo user's work.
constexpr int32_t kDemoStoreUser = 1;

QString DemoBoxFolder(const schema::PROFEJ_Record& box)
{
    // The field is passed with its full width, so a path that fills it without a closing zero is
    // still read whole.
    const QString folder = processes::ItemStorePath(
        FromCp1250(QByteArrayView(box.celkonyvtar, sizeof box.celkonyvtar)));
    if (folder.isEmpty())
        throw EBorvikaException(QStringLiteral("A doboznak nincs célkönyvtára: ") + QString::number(box.azon));
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

schema::PROFEJ_Record DemoBox(TTopFile* profej, int32_t id)
{
    schema::PROFEJ_Record box{};
    if (!processes::FindProcess(profej, id, box))
        throw EBorvikaException(QStringLiteral("A doboz nem található: ") + QString::number(id));
    return box;
}

// An item and its store.
struct TDemoStore {
    processes::TItemImage item;
    std::unique_ptr<TllSFS> store;
};

} // namespace

void WriteItemStores(const QString& seedFolder, const TNewCompany& request)
{
    const QDir seed(QDir(seedFolder).filePath(QStringLiteral("stores")));
    QFile list(seed.filePath(QStringLiteral("stores.txt")));
    if (!list.open(QIODevice::ReadOnly))
        throw EBorvikaException(QStringLiteral("Az állomány nem olvasható: ") + list.fileName());
    // Declared before the table manager and the stores, so it is destroyed after them: they close
    // while the settings still name the demo company.
    const TDemoCompanySettings settings(request);
    TTopMan man;
    QString folder;
    std::map<int32_t, TDemoStore> stores;
    for (const QString& line : QString::fromUtf8(list.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u'#') || line.trimmed().isEmpty())
            continue;
        const QStringList parts = line.trimmed().split(u'\t');
        if (parts.size() == 2 && parts[0] == QLatin1String("folder")) {
            folder = DemoBoxFolder(DemoBox(man.Profej(), parts[1].toInt()));
            if (!QDir().mkpath(folder))
                throw EBorvikaException(QStringLiteral("A mappa nem hozható létre: ") + folder);
            continue;
        }
        // A "store" row ahead of the first "folder" row fails this test, falls through to the file
        // rows and is refused there as a bad row.
        if (parts.size() == 3 && parts[0] == QLatin1String("store") && !folder.isEmpty()) {
            const int32_t id = parts[1].toInt();
            TDemoStore& entry = stores[id];
            if (!processes::ReadItem(man.Protet(), id, entry.item))
                throw EBorvikaException(QStringLiteral("A tétel nem található: ") + parts[1]);
            const schema::PROFEJ_Record box = DemoBox(man.Profej(), entry.item.Head().folyamat);
            const QString name = NewStoreFileName(folder, parts[2], 1);
            // The kind of store comes from the box the item itself belongs to, not from the box of
            // the last "folder" row, which only gives the place.
            entry.store = std::make_unique<TllSFS>(name, box.verzio == 1 ? SFSVersionControl : SFSLogged,
                                                   InstallationNo(), box.azon, kDemoStoreUser,
                                                   UsersNames().GetLongName(kDemoStoreUser).trimmed());
            entry.store->ShowProgress = false;
            // The item keeps the name under the company folder: the demo
            // holds no path of its own root.
            const QString kept = QDir(PrgIni().DataDir).relativeFilePath(name);
            if (!vouchers::SetItemFileName(entry.item.bytes.data(), entry.item.length, ToCp1250(kept)))
                throw EBorvikaException(QStringLiteral("Az állomány neve túl hosszú: ") + name);
            processes::UpdateItem(man.Protet(), entry.item);
            continue;
        }
        // A file row is: item number, file name, approval flag, text. Trimming the line also
        // removes a trailing tab, so a row with an empty text has three parts and is refused.
        const auto entry = stores.find(parts[0].toInt());
        if (parts.size() != 4 || entry == stores.end())
            throw EBorvikaException(QStringLiteral("Hibás sor: ") + list.fileName() + QStringLiteral(": ") + line);
        TllSFS& store = *entry->second.store;
        store.AddFile(seed.filePath(parts[1]), QStringLiteral("\\"), QString(), 0, parts[3]);
        // Only a version-controlled store approves; in a logged one the flag has no effect. The
        // entry just added is looked up as pending because Approve needs its date.
        if (parts[2] == QLatin1String("1") && store.Kind() == SFSVersionControl) {
            const int pending = store.FindEntry(SFSFileEntry, QStringLiteral("\\"), parts[1], SFSPending);
            store.Approve(QStringLiteral("\\"), parts[1], store.GetEntry(pending).Date, parts[3]);
        }
    }
}
