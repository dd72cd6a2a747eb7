/*
 * Drives the paging of TLstd from a record file: its moves become btrv() calls that read into
 * Buffer, with KeyNumber naming the index and KeyBuffer carrying the key from one call to the
 * next. Search, filter and selection go through the same file and order and then show a page
 * again. AssignTopFile() has to bind a file first: without one the list's reads fail, and the
 * walks b_First() to b_prev(), which move CurrentPos from record to record, need it bound.
 */
#include "base/lists/TBlstd.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdBasics.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "base/controls/TSuperIO.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/WindowOps.h"
#include "base/lists/KeySearch.h"
#include "base/lists/TSzuroForm.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kIndexRecord = 37;
constexpr int kStatusEndOfFile = 9;

// The record file's own error box is off for the time of a walk.
class TErrorBoxOff {
public:
    explicit TErrorBoxOff(TTopFile& file) : file_(file), saved_(file.ErrorMsg) { file.ErrorMsg = false; }
    ~TErrorBoxOff() { file_.ErrorMsg = saved_; }

private:
    TTopFile& file_;
    bool saved_;
};

} // namespace

TBlstd::TBlstd(QWidget* parent)
    : TLstd(parent)
{
}

TBlstd::~TBlstd()
{
    // file_ turns null by itself when the file is destroyed first; a file that outlives the list
    // must lose the callback, which captures this.
    if (file_ != nullptr)
        file_->OnRejectCount = nullptr;
}

// The callback answers true outside a fill without polling. PollScan() would otherwise create the
// interrupt object with no EndFill() to release it, and the input it holds back would stay
// blocked.
void TBlstd::AssignTopFile(TTopFile* file)
{
    if (file_ != nullptr)
        file_->OnRejectCount = nullptr;
    file_ = file;
    if (file_ == nullptr)
        return;
    // A search through a large file that matches little can be stopped with Esc.
    file_->OnRejectCount = [this] { return !Filling() || PollScan(); };
    RestoreFilterText(*file_, FilterValueName());
}

void TBlstd::Loaded()
{
    TLstd::Loaded();
    if (BoxSorrend) {
        connect(BoxSorrend, &QComboBox::activated, this, [this](int index) { BSorrendChange(index); });
        sorrendfill(BoxSorrend);
    }
}

void TBlstd::Execute(void* buffer)
{
    // KeyNumber can change after Loaded() filled the box, for example through SetPlacementByte()
    // from LoadFromReg(), so the first Execute() brings the box in line.
    if (!boxSynchronised_ && BoxSorrend) {
        const QSignalBlocker blocker(BoxSorrend);
        BoxSorrend->setCurrentIndex(KeyNumber);
    }
    boxSynchronised_ = true;
    TLstd::Execute(buffer);
}

int TBlstd::RecordLength() const
{
    return file_ != nullptr ? file_->RecordLength() : TLstd::RecordLength();
}

int TBlstd::GetMaxRecords()
{
    // A scale, not a count: GetScrollPos() and SetByPercent() work in 0 to 10000, and Execute()
    // ends the scroll bar at 9999.
    return 10000;
}

// Moves from where the engine stands, so for next and prior a read must have set the place before.
uint8_t TBlstd::GetRecDat(int mode, int32_t)
{
    if (file_ == nullptr)
        return 255;
    file_->SetBrowseFlag(true);
    // Indexed by mode. With Ascending false, mode 0 yields 37, the operation of b_prev(), so the
    // next row down is the record before in key order.
    static constexpr uint16_t kAscending[] = {36, 37, filtered_op::kGetFirst, filtered_op::kGetLast};
    static constexpr uint16_t kDescending[] = {37, 36, filtered_op::kGetLast, filtered_op::kGetFirst};
    const uint16_t op = mode >= 0 && mode <= 3 ? (Ascending ? kAscending : kDescending)[mode] : 255;
    file_->DataLen = static_cast<uint16_t>(file_->RecordLength());
    file_->btrv(op, Buffer, KeyNumber, KeyBuffer.data());
    // Status 22 counts as a read record like 0. The 2 for status 9 tells GetRec() that the data
    // ended; 255 is a failure.
    if (file_->Status == 0 || file_->Status == 22)
        return 0;
    return file_->Status == kStatusEndOfFile ? 2 : 255;
}

int32_t TBlstd::GetPos()
{
    int32_t position = 0;
    if (file_ == nullptr || !file_->GetPosition(position))
        return 0;
    return position;
}

// Position 0 stands for the first record that passes the file's filter, and pos then receives its
// real position. The read also sets the place from which a following GetRecDat() goes on.
bool TBlstd::GetDirect(int32_t& pos)
{
    if (file_ == nullptr)
        return false;
    file_->DataLen = static_cast<uint16_t>(file_->RecordLength());
    if (pos == 0) {
        file_->btrv(filtered_op::kGetFirst, Buffer, KeyNumber, KeyBuffer.data());
        if (file_->Status == kStatusEndOfFile)
            return false;
        pos = GetPos();
        return true;
    }
    file_->SetBrowseFlag(true);
    return file_->GetDirect(pos, Buffer, KeyNumber, KeyBuffer.data());
}

int TBlstd::GetScrollPos(int)
{
    if (file_ == nullptr || Buffer == nullptr)
        return 5000;
    file_->LoadKeyLayout(KeyNumber);
    std::array<uint8_t, 256> key{};
    int length = 0;
    const auto* record = static_cast<const uint8_t*>(Buffer);
    // Joins the key segments from the record; Position counts from 1. Segments at 1 with length 4
    // and at 11 with length 6 fill key bytes 0 to 3 and 4 to 9.
    for (int s = 0; s < file_->KeyLayout.SegmentCount; ++s) {
        const TKeyLayout::Segment& segment = file_->KeyLayout.Segments[static_cast<size_t>(s)];
        if (length + segment.Length > 255)
            break;
        std::memcpy(key.data() + length, record + segment.Position - 1, segment.Length);
        length += segment.Length;
    }
    const int percent = file_->FindPercentage(key.data(), KeyNumber);
    // Descending order mirrors the scale: 2500 becomes 7500.
    return Ascending ? percent : 10000 - percent;
}

int32_t TBlstd::SetByPercent(int value)
{
    if (file_ == nullptr)
        return 0;
    const int32_t percent = Ascending ? value : 10000 - value;
    // The percentage goes in through the first four bytes of Buffer, which then receives the
    // record, so Buffer must hold at least four.
    std::memcpy(Buffer, &percent, 4);
    file_->DataLen = static_cast<uint16_t>(file_->RecordLength());
    file_->btrv(44, Buffer, KeyNumber, KeyBuffer.data());
    return GetPos();
}

void TBlstd::Rendben(QObject* sender)
{
    TLstd::Rendben(sender);
    CurrentPos = RowPosition(HighlightedRow());
}

// --- order ---

void TBlstd::Sorrend(QObject*)
{
    if (!BoxSorrend)
        return;
    BoxSorrend->setFocus();
    BoxSorrend->showPopup();
}

void TBlstd::BSorrendChange(int index)
{
    if (index < 0)
        return;
    KeyNumber = static_cast<uint8_t>(index);
    if (Buffer != nullptr)
        FirstPage();
}

void TBlstd::sorrendfill(QComboBox* box)
{
    QFile file(FindFileNoCase(PrgIni().ProgramDir, QStringLiteral("index.fil")));
    if (!file.open(QIODevice::ReadOnly)) {
        PrfStd().Alert(QStringLiteral("rsNoFieldName=Hiányoznak a mezőnevek"));
        return;
    }
    const QSignalBlocker blocker(box);
    box->clear();
    // Each record has 6 bytes of table name, 30 of caption and one byte not used here; the name is
    // compared with the first six characters of FileName.
    const QByteArray table = ToCp1250(FileName.left(6));
    bool matched = false;
    for (;;) {
        const QByteArray record = file.read(kIndexRecord);
        if (record.size() < kIndexRecord)
            break;
        if (record.left(6) == table) {
            box->addItem(PrfStd().FromDbText(record.mid(6, 30)));
            matched = true;
        } else if (matched) {
            // Records of one table stand together, so the first foreign one after a match ends the
            // reading.
            break;
        }
    }
    box->setCurrentIndex(KeyNumber);
}

// --- search ---

void TBlstd::Keres(QWidget* form, QChar ch)
{
    if (file_ == nullptr || Buffer == nullptr)
        return;
    const QString savedName = SIOLastName();
    file_->LoadKeyLayout(KeyNumber);
    // A copy, because SelectRow() below reaches LoadKeyLayout() through GetScrollPos() while this
    // layout is still needed for the comparison.
    const TKeyLayout layout = file_->KeyLayout;
    QStringList captions;
    if (!ReadKeyCaptions(FileName, KeyNumber, layout.SegmentCount, captions)) {
        SIOLastName() = savedName;
        return;
    }
    int result = 0;
    QStringList values;
    {
        TKeresWin window(captions, true, ch.isNull() ? QString() : QString(ch), form);
        if (form != nullptr)
            window.move(form->geometry().topLeft() + QPoint(20, 20));
        result = ShowModalScripted(&window);
        values = window.Values();
    }
    if (result == mrOk) {
        KeyBuffer.fill(0);
        BuildKeyImage(layout, values, KeyBuffer.data());
        file_->DataLen = static_cast<uint16_t>(file_->RecordLength());
        // Marks the search as a fill, so the file's reject callback polls for Esc; EndFill()
        // releases the held input before the page is shown.
        BeginFill();
        const bool found = file_->btrv(filtered_op::kGetGreaterOrEqual, Buffer, KeyNumber, KeyBuffer.data());
        EndFill();
        if (found) {
            ShowFrom(GetPos(), fmBuffer);
            // SelectRow() returns early for the record at CurrentPos; 0 makes it read the record
            // and move the scroll bar.
            CurrentPos = 0;
            SelectRow(1, true);
            if (OnNotIdenticalFound
                && !KeyMatchesValues(layout, static_cast<const uint8_t*>(Buffer), values))
                OnNotIdenticalFound(this);
        }
    } else if (result == mrYes) {
        Szuro(this);
    }
    SIOLastName() = savedName;
    Grid()->setFocus();
}

// --- filter ---

QString TBlstd::FilterValueName() const
{
    return FilterValueNameOf(window());
}

TSzuroForm* TBlstd::FilterForm()
{
    if (filterForm_ == nullptr && file_ != nullptr) {
        filterForm_ = new TSzuroForm(QStringLiteral("Szurok megadása"), FilterFieldsOf(*file_), this);
        filterForm_->Apply = [this](const QString& text) {
            return ApplyFilterText(*file_, FilterValueName(), text);
        };
    }
    return filterForm_;
}

void TBlstd::Szuro(QObject*)
{
    TSzuroForm* form = FilterForm();
    if (form == nullptr)
        return;
    form->CbSelect->setVisible(MultiSelect);
    if (form->ShowFilter(file_->Where()) != QDialog::Accepted)
        return;
    if (MultiSelect && form->CbSelect->isChecked())
        SelectFiltered();
    if (Buffer != nullptr)
        FirstPage();
}

void TBlstd::SelectFiltered()
{
    TWaitCursor wait;
    Selection.clear();
    // A record of its own leaves Buffer untouched, and the minimum of 1 keeps data() valid to
    // pass.
    std::vector<uint8_t> record(static_cast<size_t>(std::max(file_->RecordLength(), 1)));
    file_->DataLen = static_cast<uint16_t>(record.size());
    BeginFill();
    for (bool ok = file_->btrv(filtered_op::kGetFirst, record.data(), KeyNumber, KeyBuffer.data()); ok;
         ok = file_->btrv(36, record.data(), KeyNumber, KeyBuffer.data())) {
        int32_t position = 0;
        if (file_->GetPosition(position))
            Selection.insert(position);
    }
    EndFill();
    if (OnChangeSelection)
        OnChangeSelection(this);
}

// --- walks for other windows ---

bool TBlstd::b_First(void* buffer, void* keyBuffer)
{
    file_->DataLen = static_cast<uint16_t>(file_->RecordLength());
    if (!file_->btrv(filtered_op::kGetGreaterOrEqual, buffer, KeyNumber, keyBuffer) || file_->Status != 0)
        return false;
    CurrentPos = GetPos();
    return true;
}

bool TBlstd::b_Last(void* buffer, void* keyBuffer)
{
    file_->DataLen = static_cast<uint16_t>(file_->RecordLength());
    if (!file_->btrv(11, buffer, KeyNumber, keyBuffer) || file_->Status != 0)
        return false;
    CurrentPos = GetPos();
    return true;
}

bool TBlstd::PositionAt(TTopFile& file, uint8_t keyNumber, const uint8_t* key, int keyLength, void* record,
                        uint16_t recordLength)
{
    std::array<uint8_t, engine::kMaxKeyLength> keyBuffer{};
    std::memcpy(keyBuffer.data(), key, size_t(std::clamp(keyLength, 0, int(keyBuffer.size()))));
    TErrorBoxOff errorBoxOff(file);
    file.DataLen = recordLength;
    int32_t position = 0;
    if (!file.btrv(engine::op::kGetGreaterOrEqual, record, keyNumber, keyBuffer.data()) || !file.GetPosition(position))
        return false;
    CurrentPos = position;
    return true;
}

bool TBlstd::b_next(void* buffer, const TFilterEvent& filter)
{
    return Step(36, buffer, filter);
}

bool TBlstd::b_prev(void* buffer, const TFilterEvent& filter)
{
    return Step(37, buffer, filter);
}

bool TBlstd::Step(uint16_t op, void* buffer, const TFilterEvent& filter)
{
    TErrorBoxOff errorBoxOff(*file_);
    file_->SetBrowseFlag(true);
    // GetDirect() and a filter callback work on Buffer, so the caller's buffer stands in for it
    // until the end.
    void* const saved = Buffer;
    Buffer = buffer;
    int32_t pos = CurrentPos;
    bool found = GetDirect(pos);
    if (found) {
        file_->DataLen = static_cast<uint16_t>(file_->RecordLength());
        found = file_->btrv(op, buffer, KeyNumber, KeyBuffer.data());
        while (found && filter && !filter(this, lsData))
            found = file_->btrv(op, buffer, KeyNumber, KeyBuffer.data());
    }
    // At the end of the file CurrentPos stays, so the opposite step still starts from the last
    // record found.
    if (found)
        CurrentPos = GetPos();
    Buffer = saved;
    return found;
}
