/*
 * Runs a user list over one company and year and writes it to a sheet, one row for each record
 * that passes the column conditions. The constructor prepares bounds and print widths; Run then
 * opens the files, walks the main file and ends with the totals. The files form a tree of nodes:
 * node 0 is the main file, and node i + 1 belongs to column i. WriteRecord goes through the
 * columns from left to right, filling linked buffers as it goes, so a parent column has to stand
 * before its children. Run can be called again for the next target on the same book.
 */
#include "app/userlists/rules/UserListRun.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/grids/GridFields.h"
#include "base/records/FilterCompiler.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/userfields/TCtkiegx.h"
#include "app/userlists/rules/ListFields.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cstring>

namespace userlists {

namespace {

namespace op = engine::op;

constexpr int kBufferLength = 2049;
constexpr int kLinkedKeyLength = 129;

bool IsTextType(char type) { return type == 'c' || type == 's'; }

bool IsDate3(const TListColumn& column) { return column.Type == 'b' && column.Length == 3; }

// The text compared: right-aligned at the type's width for numbers, in the
// record code page, as the stored values order.
QByteArray ComparedText(const TListColumn& column, const QString& text)
{
    // Padding numbers on the left makes a plain byte comparison order them by size: " 9" sorts
    // before "10", while unpadded "9" would sort after it. Text is compared without padding.
    QString compared = text.trimmed();
    if (!IsTextType(column.Type))
        compared = compared.rightJustified(TPrfStdFields::TextWidthOfType(column.Type, column.Length), u' ');
    return ToCp1250(compared);
}

// For a three-byte date the first two characters of the bound are dropped, so "2004.05.06" is
// compared as "04.05.06". The record's value does not pass through here and is compared as it was
// read.
QString BoundOf(const TListColumn& column, const QString& bound)
{
    const QString trimmed = bound.trimmed();
    return IsDate3(column) ? trimmed.mid(2) : trimmed;
}

bool FileExists(const QString& path) { return engine::RecordFileExists(QFile::encodeName(path).toStdString()); }

} // namespace

QString MissingJoinText() { return QStringLiteral("Nincs kapcsolódó adat"); }

QString ColumnLetters(int column)
{
    QString letters;
    // Letters have no zero digit, hence the n - 1 in both places: 26 gives "Z", 27 gives "AA" and
    // 52 gives "AZ". Column 0 gives an empty string.
    for (int n = column; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

// Converts the bounds once per column, so that a run does not repeat it for each record. The flags
// tell a blank bound, which limits nothing, from one to compare with.
TPreparedBounds PrepareBounds(const TListColumn& column)
{
    TPreparedBounds bounds;
    const QString lower = BoundOf(column, column.Lower);
    const QString upper = BoundOf(column, column.Upper);
    bounds.HasLower = !lower.isEmpty();
    bounds.HasUpper = !upper.isEmpty();
    if (bounds.HasLower)
        bounds.Lower = ComparedText(column, lower);
    if (bounds.HasUpper)
        bounds.Upper = ComparedText(column, upper);
    return bounds;
}

// Both bounds are inclusive, and a value has to pass them before the value list is looked at.
bool ValuePasses(const TListColumn& column, const TPreparedBounds& bounds, const QString& value)
{
    if (bounds.HasLower || bounds.HasUpper) {
        const QByteArray compared = ComparedText(column, value);
        if (bounds.HasLower && compared < bounds.Lower)
            return false;
        if (bounds.HasUpper && compared > bounds.Upper)
            return false;
    }
    if (column.Values.isEmpty())
        return true;
    // With the list {A, B}, A passes and C fails; with Exclude set it is the other way round. An
    // empty list has already let everything through, whatever Exclude says.
    return column.Values.contains(value.trimmed()) != column.Exclude;
}

// Prepares the bounds anew at each call; the record loop uses the other overload with the stored
// ones.
bool ValuePasses(const TListColumn& column, const QString& value)
{
    return ValuePasses(column, PrepareBounds(column), value);
}

// Narrows what the engine returns, while WriteRecord still decides on each record. Only bounds on
// the main file's own fields can go in; value lists and the columns of linked files are left to
// that later check. Bounds "10" and "20" on a field X give "(X>=" and "(X<=" conditions joined by
// AND, and no usable bound gives an empty filter.
QString MainFileFilter(const QList<TListColumn>& columns, const TTopFile& mainFile)
{
    QStringList conditions;
    for (const TListColumn& column : columns) {
        if (column.Level != 1 || column.Kind != ckField)
            continue;
        QString name;
        // The column knows its field by a 0-based offset, the field list by a 1-based position.
        // Without a match the column adds no condition.
        for (int f = 0; f < mainFile.Fields.Count; ++f)
            if (mainFile.Fields.Items[static_cast<size_t>(f)].Position == column.Offset + 1)
                name = mainFile.Fields.Items[static_cast<size_t>(f)].Name;
        if (name.isEmpty())
            continue;
        // A bound that cannot stand quoted is left to the check of every
        // record, which applies every bound anyway.
        for (const auto& [bound, comparison] : {std::pair{column.Lower.trimmed(), ">="}, std::pair{column.Upper.trimmed(), "<="}}) {
            QString quoted;
            if (!bound.isEmpty() && QuoteFilterValue(bound, quoted))
                conditions << u'(' + name + QLatin1String(comparison) + quoted + u')';
        }
    }
    return conditions.join(QStringLiteral(" AND "));
}

QString YearFileName(const QString& folder, const QString& fileName, int year)
{
    // Year 5 turns "BIZFEJ.BDT" into "BIZFEJ05.BDT". The year has to come in as two digits, as
    // RunTargets delivers it, because nothing is cut off here. Where no such file exists the plain
    // name is kept.
    const QString withYear = fileName.left(6) + QStringLiteral("%1").arg(year, 2, 10, QChar(u'0')) + fileName.mid(6);
    return FileExists(folder + withYear) ? withYear : fileName;
}

// Gives the pairs of company and year whose voucher-header file exists, company by company and
// with the years in the order given. The folder is joined to the name as it stands, so it must end
// in a separator.
QList<TRunTarget> RunTargets(const QStringList& companyDirs, const QList<int>& years)
{
    QList<TRunTarget> targets;
    for (const QString& folder : companyDirs)
        for (int year : years)
            if (FileExists(folder + QStringLiteral("BIZFEJ%1.BDT").arg(year % 100, 2, 10, QChar(u'0'))))
                targets << TRunTarget{folder, year % 100};
    return targets;
}

// One file of the run with the record last read from it. File stays null for a column that needs
// no file of its own and for a linked file that could not be opened.
struct TUserListRun::TNode {
    std::unique_ptr<TTopFile> File;
    // The user-defined fields of an article, partner or voucher-header file.
    std::unique_ptr<TTopFile> ExtensionFile;
    // Declared after ExtensionFile so that it is destroyed first: it was built on a pointer to
    // that file.
    std::unique_ptr<TCtkiegx> Extension;
    QByteArray Buffer = QByteArray(kBufferLength, '\0');
    bool HasChildren = false;
};

// bounds_ and parents_ run parallel to columns_, so the column list must not change afterwards.
TUserListRun::TUserListRun(const QString& title, const QString& mainFile, const QList<TListColumn>& columns,
                           TF1Book6& book, bool pageFeed)
    : title_(title), mainFile_(mainFile), columns_(columns), parents_(ColumnParents(columns)), pageFeed_(pageFeed)
{
    for (const TListColumn& column : columns_)
        bounds_ << PrepareBounds(column);
    QStringList widths;
    for (const TListColumn& column : columns_)
        widths << QString::number(std::max(1, column.Width));
    // The callback holds this and goes through pri_, so the object must stay where it is, and the
    // head can be written only once pri_ is set. A width below 1 has been raised to 1.
    pri_ = std::make_unique<TF1Pri>(book, [this] { WriteHead(); }, widths.join(u','), pageFeed_);
}

// Defined here because destroying the nodes needs the complete TNode, which the header does not
// have.
TUserListRun::~TUserListRun() = default;

void TUserListRun::WriteHead()
{
    TF1Pri& pri = *pri_;
    // Without page feed the head appears only at the top of the book; a later page or a second Run
    // adds no other.
    if (pri.Book->Row() > 1 && !pageFeed_)
        return;
    pri.WritePageHeader(title_, QStringLiteral("TLIST"));
    const int firstInfo = pri.Book->Row();
    for (int i = 0; i < columns_.size(); ++i) {
        const TListColumn& column = columns_[i];
        const QString lower = column.Lower.trimmed(), upper = column.Upper.trimmed();
        // Only columns with a bound get an information row, with an open side left blank, as in
        // "10 .. ".
        if (lower.isEmpty() && upper.isEmpty())
            continue;
        pri.WriteCell(1, column.Caption, 6);
        pri.WriteCell(2, lower + QStringLiteral(" .. ") + upper, 6);
        pri.NewLine();
    }
    // At least one column is styled, even for a list without columns.
    const int count = std::max(1, static_cast<int>(columns_.size()));
    if (pri.Book->Row() > firstInfo)
        pri.StyleInfoRows(1, count, firstInfo, pri.Book->Row() - firstInfo);
    pri.StyleColumnHeader(1, count, pri.Book->Row(), 1);
    QStringList captions;
    for (const TListColumn& column : columns_)
        captions << column.Caption;
    pri.WriteRow(1, captions.join(u'|'), QString(columns_.size(), u'c'));
    pri.NewLine();
}

// Returns false when stopped, and then writes no totals. A main file that cannot be opened raises
// an exception, whereas a linked one only makes its records count as missing.
bool TUserListRun::Run(const QString& companyDir, int year, const std::function<bool()>& stopRequested)
{
    nodes_.clear();
    auto open = [&](const QString& fileName) {
        auto file = std::make_unique<TTopFile>();
        file->ErrorMsg = false;
        // Files whose name begins with DEVIZA belong to the program, not to a company: they are
        // opened from the program folder and never get a year.
        const bool program = fileName.startsWith(QLatin1String("DEVIZA"), Qt::CaseInsensitive);
        const QString folder = program ? PrgIni().ProgramDir : companyDir;
        file->Open(folder, program ? fileName : YearFileName(companyDir, fileName, year), QString(), -2);
        // The filter and the joins name fields by the dictionary's list.
        file->TableName = fileName;
        if (file->Status == 0)
            file->LoadFieldList();
        return file;
    };
    nodes_.push_back(std::make_unique<TNode>());
    nodes_[0]->File = open(mainFile_);
    if (nodes_[0]->File->Status != 0)
        throw TopFileException(mainFile_ + nodes_[0]->File->StatusText());
    // All nodes come first, because the next loop needs the final HasChildren. The parent's node
    // is looked up here already, so a parent listed after its child would not be there yet.
    for (int i = 0; i < columns_.size(); ++i) {
        nodes_.push_back(std::make_unique<TNode>());
        if (parents_[i] >= 0)
            nodes_[static_cast<size_t>(parents_[i] + 1)]->HasChildren = true;
    }
    for (int i = 0; i < columns_.size(); ++i) {
        TNode& node = *nodes_[static_cast<size_t>(i + 1)];
        const TListColumn& column = columns_[i];
        // A column that merely names a linked file shows its own field from the parent record; the
        // file is opened only if other columns read from it. A join always needs its file.
        if (column.LinkedFile.isEmpty() || (column.Kind != ckJoin && !node.HasChildren))
            continue;
        node.File = open(column.LinkedFile);
        // A linked file this company lacks reads as missing records.
        if (node.File->Status != 0)
            node.File.reset();
    }

    for (size_t n = 0; n < nodes_.size(); ++n) {
        TNode& node = *nodes_[n];
        const QString stem = ExtensionFileStem(n == 0 ? mainFile_ : columns_[static_cast<int>(n) - 1].LinkedFile);
        // Only a node with extension columns reads the definitions.
        bool extended = false;
        for (int child = 0; child < columns_.size(); ++child)
            extended = extended || (parents_[child] + 1 == static_cast<int>(n) && columns_[child].Kind == ckExtension);
        if (stem.isEmpty() || !node.File || !extended)
            continue;
        // For year 5 and stem "CTKIEG" this is "CTKIEG05.BDT". Without that file the node has no
        // Extension, and its extension columns stay empty.
        const QString name = stem + QStringLiteral("%1.BDT").arg(year, 2, 10, QChar(u'0'));
        if (!FileExists(companyDir + name))
            continue;
        node.ExtensionFile = std::make_unique<TTopFile>(companyDir, name, -2, nullptr);
        node.Extension = std::make_unique<TCtkiegx>(node.ExtensionFile.get(), nullptr);
    }

    pri_->NewPage(false);
    TTopFile& main = *nodes_[0]->File;
    main.SetWhere(MainFileFilter(columns_, main));
    // Asks the file for its filter rather than the text passed in, and this answer picks the pair
    // of read operations for the whole walk.
    const bool filtered = !main.Where().isEmpty();
    uint8_t key[255] = {};
    const uint16_t length = static_cast<uint16_t>(std::min(main.RecordLength(), kBufferLength));
    bool stopped = false;
    bool lastSkipped = false;
    // Uses buffers of its own, so the walk's record and key stay untouched; the walk then sets its
    // position again with its own first read. The range spans the whole file, not the filtered
    // part, and an empty file reports none.
    if (OnRange) {
        QByteArray record(kBufferLength, '\0');
        uint8_t first[255] = {};
        uint8_t last[255] = {};
        main.DataLen = length;
        const bool any = main.btrv(op::kGetFirst, record.data(), 0, first);
        main.DataLen = length;
        if (any && main.btrv(op::kGetLast, record.data(), 0, last))
            OnRange(main.FindPercentage(first, 0), main.FindPercentage(last, 0));
    }
    // A find-percentage is an engine call: the bar moves every so many records.
    constexpr int kProgressEvery = 256;
    int walked = 0;
    main.DataLen = length;
    for (bool found = main.btrv(filtered ? filtered_op::kGetFirst : op::kGetFirst, nodes_[0]->Buffer.data(), 0, key);
         found; found = main.btrv(filtered ? op::kGetNextExtended : op::kGetNext, nodes_[0]->Buffer.data(), 0, key)) {
        // A rejected record does not move to a new line, so the next one overwrites the cells it
        // had already written.
        lastSkipped = !WriteRecord(stopRequested, stopped);
        if (stopped)
            return false;
        if (!lastSkipped)
            pri_->NewLine();
        // Rejected records count as well. The first report comes at record 256, the next at 512,
        // and a shorter file makes none.
        if (OnProgress && ++walked % kProgressEvery == 0)
            OnProgress(main.FindPercentage(key, 0));
        main.DataLen = length;
    }
    // The loop ends at any read that fails; 0, 4 and 9 are accepted as a normal end, and any other
    // status is raised as an error.
    if (main.Status != 0 && main.Status != 4 && main.Status != 9)
        throw TopFileException(main.OpenedName + main.StatusText());
    // If the last record was rejected, no record follows to overwrite its cells, so they are
    // blanked before the totals take over the line.
    if (lastSkipped)
        for (int col = 1; col <= columns_.size(); ++col)
            pri_->WriteCell(col, QString(), 6);
    WriteTotals();
    nodes_.clear();
    return true;
}

// Returns false both for a rejected record and for a stop; only stopped tells them apart, so the
// caller has to test it first. A stop is asked for before each column, since one column may cost a
// file read.
bool TUserListRun::WriteRecord(const std::function<bool()>& stopRequested, bool& stopped)
{
    for (int i = 0; i < columns_.size(); ++i) {
        if (stopRequested && stopRequested()) {
            stopped = true;
            return false;
        }
        const TListColumn& column = columns_[i];
        const QByteArray& parent = nodes_[static_cast<size_t>(parents_[i] + 1)]->Buffer;
        const QByteArray* source = &parent;
        bool empty = false;
        if (column.Kind == ckJoin) {
            // A found record leaves the join column empty; a missing one
            // shows its text from the node's own buffer.
            empty = ReadJoin(i);
            source = &nodes_[static_cast<size_t>(i + 1)]->Buffer;
        } else if (!column.LinkedFile.isEmpty() && nodes_[static_cast<size_t>(i + 1)]->HasChildren) {
            // Fetches the linked record for the child columns only. This column's own value still
            // comes from the parent, as source was left alone.
            ReadLinked(i);
        }
        QString value;
        TNode& parentNode = *nodes_[static_cast<size_t>(parents_[i] + 1)];
        if (column.Kind == ckExtension) {
            if (parentNode.Extension)
                value = parentNode.Extension->GetFieldText(parent.constData(), column.Offset).trimmed();
        } else if (!empty) {
            const int size = TPrfStdFields::FieldSize(column.Type, column.Length);
            // A field reaching past the buffer gives an empty value instead of a read beyond its
            // end: in 2049 bytes, offset 2040 with size 9 just fits and size 10 does not.
            if (column.Offset + size <= source->size()) {
                const auto* bytes = reinterpret_cast<const uint8_t*>(source->constData());
                value = column.Style == 11
                            ? QString::fromLatin1(TPrfStdFields::BytesToHex(bytes + column.Offset, size)).trimmed()
                            : ReadFieldText(bytes, {column.Offset + 1, size, column.Length, column.Type, column.Decimals});
            }
        }
        // The test comes before zeros are hidden, so a hidden "0" still counts against bounds and
        // value lists.
        if (!ValuePasses(column, bounds_[i], value))
            return false;
        // A hidden zero still writes its cell, so that nothing of a skipped
        // record stays on the line.
        if (column.HideZero && value == QLatin1String("0"))
            pri_->WriteCell(i + 1, QString(), 6);
        else
            pri_->WriteCell(i + 1, value, column.Style);
    }
    return true;
}

void TUserListRun::ReadLinked(int index)
{
    const TListColumn& column = columns_[index];
    TNode& node = *nodes_[static_cast<size_t>(index + 1)];
    const QByteArray& parent = nodes_[static_cast<size_t>(parents_[index] + 1)]->Buffer;
    // The key is a padded copy, so the engine call has a full 255-byte buffer and cannot change
    // the parent's record.
    QByteArray key = parent.mid(column.Offset, kLinkedKeyLength).leftJustified(255, '\0');
    bool found = false;
    if (node.File) {
        node.File->DataLen = kBufferLength;
        node.Buffer.fill('\0');
        found = node.File->btrv(op::kGetEqual, node.Buffer.data(), 0, key.data());
    }
    // Question marks replace the previous record's data, so child columns do not show values that
    // belong to another parent.
    if (!found)
        node.Buffer.fill('?');
}

// Returns true if the joined record was read; the join column itself then stays empty. Otherwise
// the node's buffer holds the message for that column to show.
bool TUserListRun::ReadJoin(int index)
{
    const TListColumn& column = columns_[index];
    TNode& node = *nodes_[static_cast<size_t>(index + 1)];
    const int parentIndex = parents_[index] + 1;
    const QByteArray& parent = nodes_[static_cast<size_t>(parentIndex)]->Buffer;
    const TTopFile* parentFile = nodes_[static_cast<size_t>(parentIndex)]->File.get();
    // Only the field layout falls back to the main file; the key bytes still come from the
    // parent's buffer.
    if (!parentFile)
        parentFile = nodes_[0]->File.get();
    QByteArray key;
    for (uint8_t segment : column.Segments) {
        // Zero marks an unused segment, and a number beyond the field list is skipped. The other
        // fields are joined as raw bytes in the order of the segments, without separators.
        if (segment == 0 || segment > parentFile->Fields.Count)
            continue;
        const TColumnRecord& field = parentFile->Fields.Items[static_cast<size_t>(segment - 1)];
        key += parent.mid(field.Position - 1, field.Size);
    }
    key = key.leftJustified(255, '\0');
    bool found = false;
    node.Buffer.fill('\0');
    if (node.File) {
        node.File->DataLen = kBufferLength;
        found = node.File->btrv(op::kGetEqual, node.Buffer.data(), static_cast<uint8_t>(column.JoinKey), key.data());
    }
    if (found)
        return true;
    // Cleared again because the failed read may have left something in the buffer.
    node.Buffer.fill('\0');
    const QByteArray text = ToCp1250(MissingJoinText());
    // The length byte comes first, then the text, in the form in which the column reads its field
    // at offset 0.
    node.Buffer[0] = static_cast<char>(text.size());
    std::memcpy(node.Buffer.data() + 1, text.constData(), static_cast<size_t>(text.size()));
    return false;
}

void TUserListRun::WriteTotals()
{
    // The current row is the free line below the records. If that is row 12, a sum in the third
    // column becomes "sum(C1:C11)" and is written in row 12.
    const int lastRow = pri_->Book->Row() - 1;
    bool any = false;
    for (int i = 0; i < columns_.size(); ++i) {
        if (!columns_[i].Sum)
            continue;
        const QString letters = ColumnLetters(i + 1);
        pri_->WriteCell(i + 1, QStringLiteral("sum(%1%2:%1%3)").arg(letters).arg(1).arg(lastRow),
                        columns_[i].Style + 100);
        any = true;
    }
    if (!any)
        return;
    // The row number is taken before NewLine moves on, as the style belongs to the line just
    // filled. Without a summed column the method has already returned and no line is used up.
    const int totalRow = pri_->Book->Row();
    pri_->NewLine();
    pri_->StyleTotalRow(1, static_cast<int>(columns_.size()), totalRow, 1);
}

} // namespace userlists
