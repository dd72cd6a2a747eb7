/*
 * Copies a voucher into another company as a mirror voucher when a transport rule exists for its
 * type and partner. TransferVoucher finds the rule and opens the target's tables; within one
 * transaction SaveMirror then numbers and saves the copy, and the source header is marked with the
 * mirror's identity. The source is updated only after the mirror is saved, because its LBszam text
 * is built from the mirror's final header.
 */
#include "app/vouchers/VoucherTransfer.h"

#include "app/vouchers/RecordOps.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherNumbering.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdBasics.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/RecordTransaction.h"
#include "base/settings/SystemParameters.h"
#include "base/settings/TParamIni.h"
#include "base/tables/TTopMan.h"
#include "schema/records/MOZGAS.h"

#include <QDir>

#include <cstring>
#include <optional>

namespace vouchers {
namespace {

// The company folder of a rule's target: a folder name of the root, never
// a path that leads elsewhere.
QString TargetFolder(const QByteArray& company)
{
    const QString name = FromCp1250(company).trimmed();
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.contains(QStringLiteral("..")))
        return QString();
    const QString folder = FindFileNoCase(PrgIni().RootDir, name);
    return QDir(folder).exists() ? folder + u'/' : QString();
}

// The settings of the mirror's save, numbered by the target company's own
// system parameters and cash desks. These are read with the program's data
// folder switched to the target for the read alone.
TVoucherSettings TargetSettings(const TVoucherSettings& settings, const QString& folder)
{
    // Restores the folder in its destructor, so the program returns to its own company even when
    // reading the parameters throws.
    struct TDataFolderSwitch {
        explicit TDataFolderSwitch(const QString& folder) : saved(PrgIni().DataDir) { PrgIni().DataDir = folder; }
        ~TDataFolderSwitch() { PrgIni().DataDir = saved; }
        const QString saved;
    };
    TSysr sysr;
    {
        TDataFolderSwitch inTarget(folder);
        LoadSystemParameters(sysr);
    }
    TVoucherSettings target = settings;
    target.TakeNumbering(sysr, folder);
    // The mirror starts with the source's number; with numbering off, AssignNextVoucherNumber
    // would leave that number in place.
    target.autoNumbering = true;
    return target;
}

bool SaveMirror(TTopMan& target, const TVoucherSettings& settings, const TParamIni::TTransportRule& rule,
                const THeader& header, const TItems& items, int count, THeader& mirror)
{
    // The rule's movement code must exist in the target company; its record also supplies the fk
    // fields of the rows below.
    schema::MOZGAS_Record movement{};
    if (!ops::ReadEqual(target.Mozgas(), 0, &rule.Word, 2, movement))
        return false;
    // Starts as a full copy. The type has to be changed before numbering, since it selects the
    // series, and the source's filing number must not be carried over.
    mirror = header;
    mirror.btip = rule.Flag;
    std::memcpy(mirror.ugyf, ops::FixedCode(rule.Code1, 6).constData(), 6);
    std::memcpy(mirror.kulso_rakt, ops::FixedCode(rule.Code2, 6).constData(), 6);
    mirror.stat = 2;
    mirror.iktszam = 0;
    mirror.extazon = 0;
    std::memset(mirror.LBszam, ' ', sizeof mirror.LBszam);
    const TVoucherSettings targetSettings = TargetSettings(settings, target.Folder);
    AssignNextVoucherNumber(targetSettings, target.Bizfej(), mirror);
    TItems mirrored = items;
    // Only the movement code and its four fk fields change; everything else in the rows is kept.
    // The array must hold at least count items.
    for (int i = 0; i < count; ++i) {
        TItemImage& item = mirrored[size_t(i)];
        item.kod = movement.kod;
        std::memcpy(item.fk1, movement.fk1, sizeof item.fk1);
        std::memcpy(item.fk2, movement.fk2, sizeof item.fk2);
        std::memcpy(item.fk3, movement.fk3, sizeof item.fk3);
        std::memcpy(item.fk4, movement.fk4, sizeof item.fk4);
    }
    TTetelSave saver(targetSettings);
    saver.BindTables(&target);
    int32_t pos = 0;
    THeader copy;
    bool stopped = false;
    return saver.SaveNew(pos, copy, 1, false, false, 0, stopped, mirrored, count, mirror);
}

} // namespace

// True means transferred or no rule to apply; false means that a rule exists but the transfer
// failed. The caller's header changes only on a completed transfer.
bool TransferVoucher(TTopMan& source, const TVoucherSettings& settings, THeader& header, const TItems& items,
                     int count)
{
    std::optional<TParamIni::TTransportRule> rule;
    try {
        rule = ParamIni().FindTransportRule(header.btip, QByteArray(header.ugyf, sizeof header.ugyf));
    } catch (const EBorvikaException&) {
        return true;  // without a PARAM file there are no rules
    }
    if (!rule)
        return true;
    const QString folder = TargetFolder(rule->Target);
    if (folder.isEmpty())
        return false;
    // Declared before the transaction, so the tables object outlives it on every way out of the
    // block.
    TTopMan target;
    target.DefaultFolder = folder;
    target.Folder = folder;
    try {
        TRecordTransaction transaction(true);
        if (!transaction.Started())
            return false;
        THeader mirror;
        if (!SaveMirror(target, settings, *rule, header, items, count, mirror))
            return false;
        // Read again by key, so that the update starts from the stored record and not from the
        // caller's image. The key is taken from the first bytes of header.
        THeader stored;
        if (!ops::ReadEqual(source.Bizfej(), 0, &header, kVoucherKeyLength, stored))
            return false;
        stored.stat = 2;
        // Cut to the field size before it is stored, as the identity text may be longer.
        SetText(stored.LBszam, ToCp1250(BizIdText(&mirror, u'b')).left(int(sizeof stored.LBszam)).constData());
        ops::Update(source.Bizfej(), stored);
        if (!transaction.Commit())
            return false;
        // Only after the commit, so that a failed one leaves the caller's header as it was.
        header = stored;
        return true;
    } catch (const Exception&) {
        return false;
    }
}

} // namespace vouchers
